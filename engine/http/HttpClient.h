#pragma once
// The engine's HTTP client service: starts POST exchanges and tells whether the network is there.
//
// An exchange is started on the main thread and watched from it: the game's task polls
// `IsDone()` once per frame (see Http.h), so the reply is always picked up on the main loop
// whatever thread the transfer ran on. Time-outs are measured on the client's clock, which is
// the wall clock in the game and a clock the test moves in tests.

#include "engine/http/HttpRequest.h"

#include <functional>
#include <memory>

namespace engine::http {

// One running exchange, shared between the caller and the backend that performs it.
class Exchange {
public:
  virtual ~Exchange() = default;
  // True once the reply is complete, the exchange failed, or its time-out has passed
  // (which ends the transfer). Call on the main thread.
  virtual bool IsDone() = 0;
  // The result; valid once IsDone() is true. Moves the response out.
  virtual Response TakeResponse() = 0;
  // Gives up the exchange: the transfer is stopped and the response reads Canceled.
  virtual void Cancel() = 0;
};

class HttpClient {
public:
  using Clock = std::function<double()>;  // seconds, any origin, never going back

  virtual ~HttpClient() = default;
  virtual std::shared_ptr<Exchange> Start(Request request) = 0;
  // Whether the device has a network to use. Asked before a request is built.
  virtual bool IsReachable() const = 0;

  // The client the game's requests go through: one at a time, installed by the program's main
  // or by a test for the scope of an Installation (a named static holder, like the engine).
  static HttpClient& Current();
  static bool HasCurrent();

  class Installation {
  public:
    explicit Installation(HttpClient& client);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

  private:
    HttpClient* m_Previous;
  };
};

// The wall clock in seconds, the default clock of the backends.
double SteadySeconds();

}  // namespace engine::http
