#pragma once
// An HTTP client that passes every exchange on to another client and knows how many of them are
// still running. A headless run of the program goes through game time far faster than a reply
// comes back, so whatever measures waits in game time (the scripted player) asks it whether the
// game is waiting on the network, and does not count those frames.

#include "engine/http/HttpClient.h"

#include <cstddef>
#include <memory>

namespace engine::http {

class WatchedHttpClient final : public HttpClient {
public:
  // `inner` must outlive this client and every exchange started through it.
  explicit WatchedHttpClient(HttpClient& inner) : m_Inner(inner) {}

  std::shared_ptr<Exchange> Start(Request request) override;
  bool IsReachable() const override { return m_Inner.IsReachable(); }

  // Exchanges started and not yet done, given up or dropped. Main thread only, like Start.
  std::size_t InFlight() const { return *m_InFlight; }
  bool IsWaiting() const { return InFlight() > 0; }

private:
  class Watched;

  HttpClient& m_Inner;
  // Shared with the exchanges, so an exchange that outlives the client still counts down safely.
  std::shared_ptr<std::size_t> m_InFlight = std::make_shared<std::size_t>(0);
};

}  // namespace engine::http
