#include "engine/http/Http.h"

#include "engine/tasks/Awaitables.h"

namespace engine::http {

Task<Response> Send(Request request, CancellationToken token) {
  std::shared_ptr<Exchange> exchange = HttpClient::Current().Start(std::move(request));
  try {
    co_await WaitUntil([exchange] { return exchange->IsDone(); }, token);
  } catch (const TaskCanceled&) {
    exchange->Cancel();
    throw;
  }
  co_return exchange->TakeResponse();
}

std::string FailureText(const Response& response) {
  const char* kind = "None";
  switch (response.failure) {
    case Failure::None: kind = "None"; break;
    case Failure::Transport: kind = "Transport"; break;
    case Failure::HttpStatus: kind = "HttpStatus"; break;
    case Failure::Timeout: kind = "Timeout"; break;
    case Failure::Canceled: kind = "Canceled"; break;
  }
  return std::string(kind) + ": " + response.error;
}

}  // namespace engine::http
