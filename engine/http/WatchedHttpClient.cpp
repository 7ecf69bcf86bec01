/*
 * Wraps each exchange of the inner client so that a shared counter rises when it starts and falls
 * when it ends. The wrapper forwards the calls and watches their outcome; a finished exchange is
 * noticed only when its IsDone is polled.
 */
#include "engine/http/WatchedHttpClient.h"

#include <utility>

namespace engine::http {

// Counts itself out once: when the reply is done, when it is given up, or when it is dropped.
class WatchedHttpClient::Watched final : public Exchange {
public:
  Watched(std::shared_ptr<Exchange> inner, std::shared_ptr<std::size_t> inFlight)
      : m_Inner(std::move(inner)), m_InFlight(std::move(inFlight)) {
    ++*m_InFlight;
  }
  ~Watched() override { CountOut(); }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  bool IsDone() override {
    const bool isDone = m_Inner->IsDone();
    if (isDone) CountOut();
    return isDone;
  }
  Response TakeResponse() override { return m_Inner->TakeResponse(); }
  void Cancel() override {
    m_Inner->Cancel();
    CountOut();
  }

private:
  void CountOut() {
    // Polling again after the end, or destroying a finished exchange, comes back here; a second
    // decrement would take an unsigned count of 0 round to its maximum.
    if (m_IsCounted) return;
    m_IsCounted = true;
    --*m_InFlight;
  }

  std::shared_ptr<Exchange> m_Inner;
  std::shared_ptr<std::size_t> m_InFlight;
  bool m_IsCounted = false;
};

std::shared_ptr<Exchange> WatchedHttpClient::Start(Request request) {
  // The inner Start runs before the wrapper exists, so a start that throws is never counted.
  return std::make_shared<Watched>(m_Inner.Start(std::move(request)), m_InFlight);
}

}  // namespace engine::http
