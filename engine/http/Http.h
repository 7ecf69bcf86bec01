#pragma once
// The awaitable face of the HTTP client: one exchange as a task of the frame loop.

#include "engine/http/HttpClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine::http {

// Starts the exchange on the installed client and resumes on the main thread, at the tasks step
// of the frame in which it ended (reply, failure or time-out). A cancelled wait stops the transfer.
Task<Response> Send(Request request, CancellationToken token = {});

// The failure as one text for logs: its kind and the client's message ("Timeout: ...").
std::string FailureText(const Response& response);

}  // namespace engine::http
