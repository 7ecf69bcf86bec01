/*
 * Posts one form and keeps the whole exchange in the object itself: the response, the error text
 * and both timestamps, from which ToString renders the log text. SendWebRequest records an
 * unreachable network or an unsuccessful response in Error, so Error has to be tested before the
 * response is read; after an unreachable network there is no response at all. ToString works at
 * any stage, because it leaves out or leaves blank what has not been recorded yet.
 */
#include "server/legacy/WebRequestExtensions.h"

#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <stdexcept>

namespace Talvix::MVC {

WebRequestExtensions::WebRequestExtensions(std::string url) : Url(std::move(url)) {}

WebRequestExtensions::WebRequestExtensions(std::string url, QV4::Network::FormFields form)
    : Url(std::move(url)), Form(std::move(form)) {}

WebRequestExtensions::WebRequestExtensions(std::string url,
                                           const std::vector<std::string>& namesAndValues)
    : Url(std::move(url)) {
  // Tested before the loop, which reads entry i + 1: with three strings the second round would
  // read index 3, past the end.
  if (namesAndValues.size() % 2 != 0) throw std::invalid_argument("変数名と値の個数が違います");
  for (std::size_t i = 0; i < namesAndValues.size(); i += 2)
    Form.emplace_back(namesAndValues[i], namesAndValues[i + 1]);
}

engine::TimeSpan WebRequestExtensions::CommunicationTime() const {
  // A default DateTime means "not recorded". An exchange that was never sent or has not ended
  // gives a zero span, and ToString then drops its Time line.
  if (StartTime == engine::DateTime() || EndTime == engine::DateTime()) return {};
  return EndTime - StartTime;
}

void WebRequestExtensions::Run(const char* what, const std::function<void()>& callback) {
  // A throwing callback must not take the request's frame down with it; it is logged.
  try {
    callback();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("WebRequestExtensions: the ") + what +
                       " callback failed: " + error.what());
  }
}

engine::Task<> WebRequestExtensions::SendWebRequest(int timeout) {
  // The count is tested before the wait, so checks 1 to 10 are each followed by one frame and the
  // eleventh failure gives up. Both timestamps stay unset in that case.
  for (int check = 1; !engine::http::HttpClient::Current().IsReachable(); ++check) {
    if (check == kReachabilityChecks) {
      Error = "インターネットに接続していません";
      engine::Log::Error(ToString());
      co_return;
    }
    co_await engine::NextFrame();
  }
  engine::http::FormFields fields;
  // An entry without a value is not sent but stays in Form, so ToString still lists its name.
  for (const auto& [name, value] : Form)
    if (value) fields.push_back({name, *value});
  StartTime = engine::DateTime::Now();
  m_Response = co_await engine::http::Send(engine::http::Request::Form(
      Url, fields, timeout > 0 ? timeout : QV4::Network::WebRequest::kDefaultTimeout));
  EndTime = engine::DateTime::Now();
  if (!m_Response->IsSuccess()) {
    Error = m_Response->error;
    engine::Log::Error(ToString());
  } else {
    engine::Log::Debug(ToString());
  }
}

std::string WebRequestExtensions::ToString() const {
  std::string text = Url;
  text += "\nResponseCode:";
  if (m_Response) text += std::to_string(m_Response->status);
  for (const auto& [name, value] : Form) {
    text += "\n" + name + ":";
    if (QV4::Network::WebRequest::IsSecretField(name))
      text += wire::kMaskedSecret;
    else if (value)
      text += *value;
  }
  if (Error && !Error->empty()) text += "\nError:" + *Error;
  if (const engine::TimeSpan time = CommunicationTime(); time != engine::TimeSpan())
    text += "\nTime:" + std::to_string(time.TotalSeconds());
  if (StartTime != engine::DateTime()) text += "\nStart:" + StartTime.ToString();
  if (EndTime != engine::DateTime()) text += "\nEnd:" + EndTime.ToString();
  if (!m_ReplyJson.empty()) text += "\nJson:" + m_ReplyJson;
  return text;
}

}  // namespace Talvix::MVC
