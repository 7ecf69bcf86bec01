#pragma once
// libcurl backend of the HTTP client: every transfer runs on one worker thread through a curl
// multi handle; the main thread only starts exchanges and polls their state.
//
// Hardened for a game client that talks to one API: only http and https, no redirects followed,
// certificate and host checks left on, reply bodies capped at 16 MiB. No cookies, credentials
// or extra headers are ever sent.

#include "engine/http/HttpClient.h"

#include <atomic>
#include <functional>
#include <memory>

namespace engine::http {

class CurlHttpClient final : public HttpClient {
public:
  struct Options {
    Clock clock = SteadySeconds;  // time-outs are measured on this clock
    std::size_t maxReplyBytes = kMaxReplyBytes;
    // Called on the worker thread when an exchange has ended, so that a loop that sleeps
    // between frames (the headless harness) can wake at once. Must be thread-safe.
    std::function<void()> onExchangeEnded;
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<Exchange> Start(Request request) override;
  bool IsReachable() const override { return m_IsReachable.load(); }

  // The desktop has no carrier state to ask; the switch lets tests and offline play say
  // "no network".
  void SetReachable(bool isReachable) { m_IsReachable.store(isReachable); }

private:
  class Worker;
  std::atomic<bool> m_IsReachable{true};
  std::unique_ptr<Worker> m_Worker;
};

}  // namespace engine::http
