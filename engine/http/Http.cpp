#include "engine/http/Http.h"

#include "engine/tasks/Awaitables.h"

namespace engine::http {

namespace {

// Stops the transfer when the waiting task ends early (its wait cancelled, its frame destroyed).
struct CancelUnlessDone {
  std::shared_ptr<Exchange> exchange;
  ~CancelUnlessDone() {
    if (!exchange->IsDone()) exchange->Cancel();
  }
};

}  // namespace

Task<Response> Send(Request request, CancellationToken token) {
  const CancelUnlessDone guard{HttpClient::Current().Start(std::move(request))};
  std::shared_ptr<Exchange> exchange = guard.exchange;
  // Named, not a temporary: GCC 12 destroys the captures of a lambda temporary inside a co_await
  // operand twice.
  const auto isDone = [exchange] { return exchange->IsDone(); };
  co_await WaitUntil(isDone, std::move(token));
  co_return exchange->TakeResponse();
}

std::string FailureText(const Response& response) {
  const char* kind = "None";
  switch (response.failure) {
    case Failure::None:
      kind = "None";
      break;
    case Failure::Transport:
      kind = "Transport";
      break;
    case Failure::HttpStatus:
      kind = "HttpStatus";
      break;
    case Failure::Timeout:
      kind = "Timeout";
      break;
    case Failure::Canceled:
      kind = "Canceled";
      break;
  }
  return std::string(kind) + ": " + response.error;
}

}  // namespace engine::http
