#pragma once
// The local game server: speaks the game's HTTP API on 127.0.0.1 for tests and local play.
//
// POST origin + "/Android/Orvessa/" + endpoint; form fields or one MessagePack record in, one
// record out. Tests start it in-process on a free port and steer it with switches (maintenance,
// delay, HTTP error, cut body, garbage) and may ask it to keep the newest requests it receives.
//
// Every connection has read and write time-outs and the server has workers enough that idle or
// slow peers cannot keep it from answering the others.

#include "testserver/ServerState.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testserver {

// A refusal the server answers with an HTTP error status (never with a record whose `error`
// says something else: the client would take that record as a success).
struct HttpRefusal : std::runtime_error {
  HttpRefusal(int statusCode, const std::string& reason)
      : std::runtime_error(reason), status(statusCode) {}
  int status;
};

// One request as the server received it; the fields keep their order on the wire.
struct ReceivedRequest {
  std::string endpoint;
  std::string path;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> fields;
};

// What an endpoint handler sees.
class Call {
public:
  explicit Call(const ReceivedRequest& request) : m_Request(request) {}
  const ReceivedRequest& Request() const { return m_Request; }
  std::optional<std::string> Field(const std::string& name) const;
  std::string Require(const std::string& name) const;  // refuses with 400 when missing
  // A number in plain decimal digits, as the client writes it: no sign, no leading zero.
  int RequireInt(const std::string& name) const;
  // The same, or its negation with a leading '-' (for the few fields the client sends negative).
  int RequireSignedInt(const std::string& name) const;
  bool RequireBool(const std::string& name) const;  // "True" or "False"
  const std::string& Body() const { return m_Request.body; }

private:
  const ReceivedRequest& m_Request;
};

struct Endpoint {
  std::function<std::string(const Call&)> handle;  // returns the encoded reply record
  std::function<std::string()> maintenanceReply;   // the reply record with `error` "maintenance"
};

class TestServer {
public:
  struct Options {
    std::string dbPath = ":memory:";
    bool isMaintenance = false;
    std::size_t keptRequests = 0;       // how many of the newest requests Requests() keeps (tests)
    std::chrono::seconds ioTimeout{3};  // a read or write that stalls longer ends its connection
    std::chrono::seconds keepAliveTimeout{5};  // an idle connection is closed after this
    NewAccountShape newAccount{};              // what a registration starts with beyond the usual
    bool isWithoutItems = false;               // see ServerState::isWithoutItems
    std::string slowEndpoint{};                // an endpoint answered kSlowReply late; empty: none
    // The store version that the login replies ask the app to update to, and whether that
    // update is forced; none: the replies ask for no update.
    std::optional<std::string> appUpdateVersion = std::nullopt;
    bool isAppUpdateForced = false;
    std::string receiptKey{};  // shared with the store that signs receipts; empty: none is taken
  };

  static constexpr int kWorkers = 64;  // connections served at once
  // How late Options::slowEndpoint answers: long enough for a screen that waits on it to be seen.
  static constexpr std::chrono::seconds kSlowReply{5};
  // Connections that may wait to be accepted: room for every worker's, with more queued behind.
  static constexpr int kListenBacklog = 4 * kWorkers;

  TestServer();
  explicit TestServer(Options options);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own.
  void Start(int port = 0);
  void Stop();
  int Port() const { return m_Port; }
  std::string Origin() const;  // "http://127.0.0.1:<port>"

  // Test switches, effective from the next request. The server-wide ones below, or one
  // endpoint's own (SetEndpointSwitches), which replace the server-wide ones for its requests.
  struct Switches {
    bool isMaintenance = false;
    std::chrono::milliseconds delay{0};
    int httpError = 0;         // 0 answers normally
    bool isTruncated = false;  // the handler runs, then half the reply is sent
    bool isGarbage = false;    // bytes that are no record
  };
  void SetEndpointSwitches(const std::string& endpoint, const Switches& switches);
  void SetMaintenance(bool isOn);
  void SetDelay(std::chrono::milliseconds delay);
  void SetHttpError(int status);
  void SetTruncatedBody(bool isOn);
  void SetGarbage(bool isOn);
  void ResetSwitches();  // every endpoint's and the server-wide ones
  // Ends the delays of requests waiting now (they then answer as the switches say).
  void ReleaseDelayed();

  // The requests kept (see Options::keptRequests), oldest first.
  std::vector<ReceivedRequest> Requests() const;
  // The received requests to one endpoint (its name, as "UserLogin"), oldest first.
  std::vector<ReceivedRequest> RequestsTo(std::string_view endpoint) const;
  std::optional<ReceivedRequest> LastRequest() const;
  void ClearRequests();

  AccountStore& Accounts() { return m_State.accounts; }
  // Runs `work` with the server's state locked (handlers are serialised the same way); `work`
  // takes the whole ServerState, or only its AccountStore.
  template <class Work>
  auto WithState(Work&& work) {
    std::lock_guard lock(m_StateMutex);
    if constexpr (std::is_invocable_v<Work, AccountStore&>)
      return work(m_State.accounts);
    else
      return work(m_State);
  }

  // Serves `name` with `endpoint` in place of its own handler (tests use it to stage replies).
  void AddEndpoint(const std::string& name, Endpoint endpoint);
  // Every endpoint served by its own handler again, as at the start.
  void RestoreEndpoints();

private:
  void Serve(const std::string& endpoint, const std::string& path, const std::string& contentType,
             const std::string& body, int& status, std::string& reply, bool& isTruncated);
  bool WaitDelay(std::chrono::milliseconds delay);
  Switches SwitchesFor(const std::string& endpoint) const;

  std::unique_ptr<httplib::Server> m_Http;
  std::thread m_Thread;
  int m_Port = 0;

  mutable std::mutex m_SwitchMutex;
  Switches m_Switches;
  std::map<std::string, Switches, std::less<>> m_EndpointSwitches;
  std::condition_variable m_StopSignal;
  bool m_IsStopping = false;
  std::uint64_t m_ReleaseCount = 0;

  mutable std::mutex m_LogMutex;
  std::size_t m_KeptRequests = 0;
  std::chrono::seconds m_IoTimeout;
  std::chrono::seconds m_KeepAliveTimeout;
  std::deque<ReceivedRequest> m_Requests;

  std::mutex m_StateMutex;
  ServerState m_State;
  std::map<std::string, Endpoint> m_Endpoints;
};

}  // namespace testserver
