#pragma once
// The older, callback-based request kept beside the network layer: posts a form, waits a few
// frames for the network, logs the exchange, decodes the reply and calls success or failure.
// Nothing in the game uses it; new code goes through QV4::Network::WebRequest.
//
// Unlike its first form it looks at the exchange's error before decoding, reports maintenance
// to the failure callback (instead of calling nothing), and logs a callback that throws. The
// byte-body PUT of the first form is not kept (the engine's client posts only).

#include "engine/http/Http.h"
#include "engine/log/Log.h"
#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "records/MessagePackObjectBase.h"
#include "records/wire/Codec.h"
#include "server/network/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Talvix::MVC {

class WebRequestExtensions {
public:
  using Failure = std::function<void(const WebRequestExtensions&)>;
  static constexpr int kReachabilityChecks = 11;

  explicit WebRequestExtensions(std::string url);
  WebRequestExtensions(std::string url, QV4::Network::FormFields form);
  // Name/value pairs in turn; an odd count throws "変数名と値の個数が違います".
  WebRequestExtensions(std::string url, const std::vector<std::string>& namesAndValues);

  // Runs the exchange and its callbacks on the frame loop without waiting for them.
  template <class T>
  static void Post(std::string url, QV4::Network::FormFields fields,
                   std::function<void(const T&)> success, Failure failure, int timeout);

  // One exchange: waits up to 11 frames for the network, posts, records times and error.
  engine::Task<> SendWebRequest(int timeout);
  // The exchange, then decoding and the callbacks.
  template <class T>
  static engine::Task<> SendWebRequestAndDecode(std::shared_ptr<WebRequestExtensions> request,
                                                std::function<void(const T&)> success,
                                                Failure failure, int timeout);

  // Url, response code, the fields (secrets masked), error, time, start, end and, once decoded,
  // the reply's JSON.
  std::string ToString() const;

  const std::string Url;
  QV4::Network::FormFields Form;
  std::optional<std::string> Error;
  engine::DateTime StartTime;
  engine::DateTime EndTime;
  engine::TimeSpan CommunicationTime() const;
  const std::optional<engine::http::Response>& Response() const { return m_Response; }

private:
  static void Run(const char* what, const std::function<void()>& callback);
  std::string m_ReplyJson;  // filled after decoding, for the log text
  std::optional<engine::http::Response> m_Response;
};

template <class T>
void WebRequestExtensions::Post(std::string url, QV4::Network::FormFields fields,
                                std::function<void(const T&)> success, Failure failure,
                                int timeout) {
  auto request = std::make_shared<WebRequestExtensions>(std::move(url), std::move(fields));
  engine::Forget(SendWebRequestAndDecode<T>(std::move(request), std::move(success),
                                            std::move(failure), timeout));
}

template <class T>
engine::Task<> WebRequestExtensions::SendWebRequestAndDecode(
    std::shared_ptr<WebRequestExtensions> request, std::function<void(const T&)> success,
    Failure failure, int timeout) {
  co_await request->SendWebRequest(timeout);
  const auto fail = [&] {
    if (failure) Run("failure", [&] { failure(*request); });
  };
  if (request->Error) {
    fail();
    co_return;
  }
  wire::Ptr<T> record;
  try {
    const std::string& body = request->m_Response->body;
    record =
        wire::Decode<T>(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (!record) throw wire::DecodeError("the reply is nil");
  } catch (const std::exception& error) {
    engine::Log::Error(request->ToString() + "\nError:" + error.what());
    fail();
    co_return;
  }
  request->m_ReplyJson = QV4::Network::WebRequest::LogJson(record);
  if (!record->error || record->error->empty()) {
    if (success) Run("success", [&] { success(*record); });
  } else {
    engine::Log::Error(request->ToString() + "\nError:" + *record->error);
    fail();
  }
}

}  // namespace Talvix::MVC
