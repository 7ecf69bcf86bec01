/*
 * Sends a form POST and prepares the text that describes it in the log. The form overload of
 * PostAsync checks the network, moves to the main thread, drops entries without a value and sends
 * the rest; it then returns the response or logs the failure and throws. The decoding form
 * overload in the header builds on it and uses the same masking for its own messages.
 */
#include "server/network/WebRequest.h"

#include "server/network/ControllerBase.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace QV4::Network {
namespace {

constexpr const char* kUnreachable = "ネットワークに繋がっていません。";

}  // namespace

std::string ServiceName(std::string_view typeName) {
  // Without a dot the whole name is kept; "Game.ShopController" is first cut to "ShopController"
  // and then becomes "Shop".
  const std::size_t dot = typeName.rfind('.');
  std::string name(dot == std::string_view::npos ? typeName : typeName.substr(dot + 1));
  constexpr std::string_view kController = "Controller";
  // Each search starts again at the front, so an occurrence that an erasure has just joined
  // together is removed as well.
  for (std::size_t at = name.find(kController); at != std::string::npos;
       at = name.find(kController))
    name.erase(at, kController.size());
  return name;
}

bool WebRequest::IsSecretField(const std::string& name) {
  // "password" matches anywhere in the name, as in "new_password", while the other three must be
  // the whole name. Case matters.
  return name.find("password") != std::string::npos || name == "generate_id" ||
         name == "takeover_id" || name == "receipt";
}

bool WebRequest::HasPasswordField(const FormFields* formFields) {
  return formFields && std::any_of(formFields->begin(), formFields->end(), [](const auto& field) {
           return field.first.find("password") != std::string::npos;
         });
}

std::string WebRequest::ToString(const FormFields* formFields) {
  std::string text;
  if (!formFields) return text;
  for (const auto& [name, value] : *formFields) {
    text += ", ";
    text += name;
    text += ':';
    if (IsSecretField(name))
      text += wire::kMaskedSecret;
    else if (value)
      text += *value;
  }
  return text;
}

void WebRequest::ThrowIfUnreachable() {
  if (!engine::http::HttpClient::Current().IsReachable()) throw WebRequestException(kUnreachable);
}

void WebRequest::LogExchange(const std::string& url, const std::string& sentText,
                             const std::optional<std::string>& replyJson) {
  // A form that carried a password is logged without the reply, which may echo it.
  if (!replyJson) {
    engine::Log::Debug("Url:" + url + sentText);
    return;
  }
  engine::Log::Debug("Url:" + url + sentText + ", Json:" + *replyJson);
}

engine::Task<engine::http::Response> WebRequest::PostAsync(std::string url, FormFields* formFields,
                                                           int timeout) {
  ThrowIfUnreachable();
  co_await engine::ToMainThread();
  FormFields empty;
  // `fields` refers to the caller's own form and is read again after the send, so that form must
  // stay alive until the task has finished.
  FormFields& fields = formFields ? *formFields : empty;
  // This has to come before the copy below, which dereferences each value without a test.
  std::erase_if(fields, [](const auto& field) { return !field.second.has_value(); });
  engine::http::FormFields wire;
  wire.reserve(fields.size());
  for (const auto& [name, value] : fields) wire.push_back({name, *value});
  engine::http::Response response =
      co_await engine::http::Send(engine::http::Request::Form(url, wire, timeout));
  if (!response.IsSuccess()) {
    engine::Log::Error(ErrorMessage(url, engine::http::FailureText(response), ToString(&fields)));
    throw WebRequestException();
  }
  co_return response;
}

}  // namespace QV4::Network
