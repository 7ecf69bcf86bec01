/*
 * Runs an HTTP server on a thread of its own and passes each POST through Serve, which logs it,
 * waits out a delay, applies the failure switches and then calls the endpoint's handler. Handlers
 * throw to refuse; Serve turns that into a status and a plain text reason. Three mutexes split the
 * shared state: one for switches and stopping, one for the request log, one for the game state and
 * endpoint table. Serve takes them one after another and never nested, so a delayed request holds
 * up neither the handlers nor the tests that change switches.
 */
#include "testserver/TestServer.h"

#include <httplib.h>

#include "testserver/AccountEndpoints.h"
#include "testserver/EndpointTable.h"

#include <sys/socket.h>

#include <algorithm>
#include <charconv>

namespace testserver {
namespace {

constexpr const char* kReplyType = "application/x-msgpack";
constexpr std::size_t kMaxRequestBytes = 1u << 20;

// The form body in wire order (httplib's own parse keeps only a multimap).
std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  httplib::detail::split(
      body.data(), body.data() + body.size(), '&', [&](const char* b, const char* e) {
        const std::string pair(b, e);
        // Only the first '=' separates, so "a=b=c" gives the value "b=c", and a pair without one
        // becomes a name with an empty value. Decoding comes after the splitting, so an escaped
        // '&' or '=' stays inside its field.
        const std::size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        fields.emplace_back(httplib::detail::decode_url(name, true),
                            httplib::detail::decode_url(value, true));
      });
  return fields;
}

// Plain decimal digits as the client writes a number: no sign, no leading zero.
std::optional<int> PlainNumber(std::string_view text) {
  // "0" passes, while "", "+5" and "007" do not. Digits beyond the range of int, such as
  // "2147483648", are turned away by from_chars below.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  if (text[0] == '0' && text.size() > 1) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> Call::Field(const std::string& name) const {
  // When a name is sent twice, the first one on the wire wins.
  for (const auto& [key, value] : m_Request.fields)
    if (key == name) return value;
  return std::nullopt;
}

std::string Call::Require(const std::string& name) const {
  std::optional<std::string> value = Field(name);
  // Only an absent field is refused here; one sent empty is returned as an empty string.
  if (!value) throw HttpRefusal(400, "missing field " + name);
  return *value;
}

int Call::RequireInt(const std::string& name) const {
  const std::optional<int> value = PlainNumber(Require(name));
  if (!value) throw HttpRefusal(400, "bad number in " + name);
  return *value;
}

int Call::RequireSignedInt(const std::string& name) const {
  const std::string text = Require(name);
  // The sign is cut off and the rest must pass as a plain number, so "-" and "--5" fail. "-0" is
  // refused too, leaving zero one spelling. The lowest value accepted is -2147483647, because the
  // digits are read as a positive int first.
  const bool isNegative = text.starts_with('-');
  const std::optional<int> value =
      PlainNumber(isNegative ? std::string_view(text).substr(1) : text);
  if (!value || (isNegative && *value == 0)) throw HttpRefusal(400, "bad number in " + name);
  return isNegative ? -*value : *value;
}

bool Call::RequireBool(const std::string& name) const {
  const std::string text = Require(name);
  if (text == "True") return true;
  if (text == "False") return false;
  throw HttpRefusal(400, "bad bool in " + name);
}

TestServer::TestServer() : TestServer(Options{}) {}

TestServer::TestServer(Options options)
    : m_KeptRequests(options.keptRequests),
      m_IoTimeout(options.ioTimeout),
      m_KeepAliveTimeout(options.keepAliveTimeout),
      m_State(options.dbPath, options.receiptKey) {
  m_State.newAccount = options.newAccount;
  m_State.isWithoutItems = options.isWithoutItems;
  m_Switches.isMaintenance = options.isMaintenance;
  if (options.appUpdateVersion) {
    Orvessa::AppUpdateDto update;
    update.store_ver = *options.appUpdateVersion;
    update.force = options.isAppUpdateForced;
    SetAppUpdate(m_State.accounts, update);
  }
  // An endpoint's own switches replace the server-wide ones completely, so the maintenance setting
  // has to be copied in here. Without that the slow endpoint would answer normally during
  // maintenance.
  if (!options.slowEndpoint.empty())
    m_EndpointSwitches[options.slowEndpoint] =
        Switches{.isMaintenance = options.isMaintenance, .delay = kSlowReply};
  RestoreEndpoints();
}

// The serving thread and its workers use the members, so they must have ended before those are
// destroyed.
TestServer::~TestServer() { Stop(); }

// Takes the mutex that handlers run under, so an endpoint is never swapped in the middle of a
// call. A handler must not call this itself: the mutex is not recursive and it would lock up.
void TestServer::AddEndpoint(const std::string& name, Endpoint endpoint) {
  std::lock_guard lock(m_StateMutex);
  m_Endpoints[name] = std::move(endpoint);
}

void TestServer::RestoreEndpoints() {
  std::lock_guard lock(m_StateMutex);
  // Overwrites the names in the table; an endpoint added under another name stays.
  for (const EndpointEntry& entry : EndpointTable())
    m_Endpoints[std::string(entry.name)] = entry.bind(m_State);
}

void TestServer::Start(int port) {
  if (m_Http) throw std::logic_error("server already started");
  m_Http = std::make_unique<httplib::Server>();
  // httplib takes ownership of the queue returned here.
  m_Http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  m_Http->set_payload_max_length(kMaxRequestBytes);
  m_Http->set_read_timeout(m_IoTimeout);
  m_Http->set_write_timeout(m_IoTimeout);
  m_Http->set_keep_alive_timeout(m_KeepAliveTimeout.count());
  m_Http->set_keep_alive_max_count(100000);
  // Headers and body go out in separate writes; without this Nagle holds the body for the
  // client's delayed ACK (40 ms a reply on loopback).
  m_Http->set_tcp_nodelay(true);
  m_Http->Post(R"(/Android/Orvessa/([A-Za-z]+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 int status = 200;
                 std::string reply;
                 bool isTruncated = false;
                 // Serve changes the status only on a failure and sets the truncation flag only
                 // after a handler has succeeded, so error replies always go out whole.
                 Serve(request.matches[1], request.path, request.get_header_value("Content-Type"),
                       request.body, status, reply, isTruncated);
                 response.status = status;
                 if (!isTruncated) {
                   response.set_content(reply, status == 200 ? kReplyType : "text/plain");
                   return;
                 }
                 // Announce the whole length, send half, then drop the connection.
                 auto bytes = std::make_shared<std::string>(std::move(reply));
                 // The provider runs after this handler has returned, which is why it shares
                 // ownership of the bytes. A reply of 101 bytes sends 50; the next call comes with
                 // offset 50 and returns false, which ends the connection short of the announced
                 // length. At least one byte is sent, since the offset would otherwise stay at 0
                 // and the call would repeat.
                 response.set_content_provider(
                     bytes->size(), kReplyType,
                     [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                       if (offset > 0) return false;
                       sink.write(bytes->data(), std::max<std::size_t>(1, bytes->size() / 2));
                       return true;
                     });
               });
  // cpp-httplib, as Debian builds it, listens with a backlog of 5 (fixed inside its compiled
  // library): players connecting at once beyond that see their SYN dropped, wait a second for it
  // to go again, or lose the connection. The listening socket passes through the socket-options
  // hook before it is bound (the hook sees each address tried, and the last is the one bound);
  // listen() again on it after the bind only widens its backlog.
  int listenSocket = -1;
  m_Http->set_socket_options([&listenSocket](socket_t socket) {
    httplib::default_socket_options(socket);
    listenSocket = socket;
  });
  // With port 0 the system picks the port and the result is stored at once; a failed bind gives a
  // negative number.
  const bool isBound = port == 0 ? (m_Port = m_Http->bind_to_any_port("127.0.0.1")) > 0
                                 : m_Http->bind_to_port("127.0.0.1", port);
  if (!isBound) {
    // Dropping the server object lets Start be called again after a failed bind.
    m_Http.reset();
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  if (port != 0) m_Port = port;
  // The earlier hook refers to a local variable of this function, so it must not outlive the call.
  m_Http->set_socket_options(httplib::default_socket_options);
  if (listenSocket >= 0) ::listen(listenSocket, kListenBacklog);
  {
    std::lock_guard lock(m_SwitchMutex);
    // An earlier Stop leaves this set, and delayed requests would then be answered 503 after a
    // restart.
    m_IsStopping = false;
  }
  m_Thread = std::thread([this] { m_Http->listen_after_bind(); });
  // stop() only takes effect once the loop runs, so Start returns when it does.
  for (int i = 0; i < 5000 && !m_Http->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestServer::Stop() {
  if (!m_Http) return;
  {
    // The flag is set under the lock so that a waiting request cannot miss it between checking its
    // condition and going to sleep. Waking the delayed requests comes before the join, which would
    // otherwise last until their delays ran out.
    std::lock_guard lock(m_SwitchMutex);
    m_IsStopping = true;
  }
  m_StopSignal.notify_all();
  m_Http->stop();
  m_Thread.join();
  m_Http.reset();
}

std::string TestServer::Origin() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

// This and the other server-wide setters do not reach an endpoint that has switches of its own.
void TestServer::SetMaintenance(bool isOn) {
  std::lock_guard lock(m_SwitchMutex);
  m_Switches.isMaintenance = isOn;
}
void TestServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(m_SwitchMutex);
  m_Switches.delay = delay;
}
void TestServer::SetHttpError(int status) {
  std::lock_guard lock(m_SwitchMutex);
  m_Switches.httpError = status;
}
void TestServer::SetTruncatedBody(bool isOn) {
  std::lock_guard lock(m_SwitchMutex);
  m_Switches.isTruncated = isOn;
}
void TestServer::SetGarbage(bool isOn) {
  std::lock_guard lock(m_SwitchMutex);
  m_Switches.isGarbage = isOn;
}
void TestServer::SetEndpointSwitches(const std::string& endpoint, const Switches& switches) {
  std::lock_guard lock(m_SwitchMutex);
  m_EndpointSwitches[endpoint] = switches;
}
void TestServer::ResetSwitches() {
  std::lock_guard lock(m_SwitchMutex);
  // This also drops what the constructor took from its options: maintenance and the slow
  // endpoint's delay.
  m_Switches = Switches{};
  m_EndpointSwitches.clear();
}

TestServer::Switches TestServer::SwitchesFor(const std::string& endpoint) const {
  std::lock_guard lock(m_SwitchMutex);
  const auto own = m_EndpointSwitches.find(endpoint);
  // Returned as a copy, so the caller works with one consistent set after the lock is gone. The
  // sets are not merged: an endpoint whose own switches hold just a delay ignores a server-wide
  // HTTP error.
  return own == m_EndpointSwitches.end() ? m_Switches : own->second;
}

std::vector<ReceivedRequest> TestServer::Requests() const {
  std::lock_guard lock(m_LogMutex);
  return {m_Requests.begin(), m_Requests.end()};
}

std::vector<ReceivedRequest> TestServer::RequestsTo(std::string_view endpoint) const {
  std::lock_guard lock(m_LogMutex);
  std::vector<ReceivedRequest> found;
  for (const ReceivedRequest& request : m_Requests) {
    if (request.endpoint == endpoint) found.push_back(request);
  }
  return found;
}

std::optional<ReceivedRequest> TestServer::LastRequest() const {
  std::lock_guard lock(m_LogMutex);
  if (m_Requests.empty()) return std::nullopt;
  return m_Requests.back();
}

void TestServer::ClearRequests() {
  std::lock_guard lock(m_LogMutex);
  m_Requests.clear();
}

bool TestServer::WaitDelay(std::chrono::milliseconds delay) {
  std::unique_lock lock(m_SwitchMutex);
  // Remembering the count lets a release end only the waits already begun; a request arriving
  // later sees the new count and waits its full delay. The mutex is free while waiting, so
  // switches can still be changed.
  const std::uint64_t release = m_ReleaseCount;
  m_StopSignal.wait_for(lock, delay, [&] { return m_IsStopping || m_ReleaseCount != release; });
  return !m_IsStopping;
}

void TestServer::ReleaseDelayed() {
  {
    std::lock_guard lock(m_SwitchMutex);
    ++m_ReleaseCount;
  }
  m_StopSignal.notify_all();
}

void TestServer::Serve(const std::string& endpoint, const std::string& path,
                       const std::string& contentType, const std::string& body, int& status,
                       std::string& reply, bool& isTruncated) {
  // Logged before any switch is applied, so requests that are delayed, failed or answered with
  // garbage are kept too.
  ReceivedRequest received{endpoint, path, contentType, body, {}};
  // Matches the start only, because a charset may follow the type. For other bodies the field list
  // stays empty, and a handler that requires a field refuses with 400.
  if (contentType.starts_with("application/x-www-form-urlencoded"))
    received.fields = ParseForm(body);
  if (m_KeptRequests > 0) {
    std::lock_guard lock(m_LogMutex);
    m_Requests.push_back(received);
    if (m_Requests.size() > m_KeptRequests) m_Requests.pop_front();
  }
  const std::chrono::milliseconds delay = SwitchesFor(endpoint).delay;
  if (delay.count() > 0 && !WaitDelay(delay)) {
    status = 503;
    reply = "server stopping";
    return;
  }
  // Read after the delay: a test may change them while a request waits.
  const Switches switches = SwitchesFor(endpoint);
  if (switches.httpError != 0) {
    status = switches.httpError;
    reply = "switched to fail";
    return;
  }
  if (switches.isGarbage) {
    // The status stays 200, so the client meets the fault when it decodes the record and not as an
    // HTTP error. The handler does not run.
    reply = "\xc1 this is not a record";  // 0xc1 is never used by MessagePack
    return;
  }
  try {
    // Held through the handler, which makes all state changes one at a time.
    std::lock_guard lock(m_StateMutex);
    const auto found = m_Endpoints.find(endpoint);
    if (found == m_Endpoints.end()) throw HttpRefusal(404, "no endpoint " + endpoint);
    // During maintenance the handler is skipped; an unknown endpoint has already been answered
    // with 404.
    reply = switches.isMaintenance ? found->second.maintenanceReply()
                                   : found->second.handle(Call(received));
  } catch (const HttpRefusal& refusal) {
    // This catch must stay ahead of the general one: a refusal is also a std::exception and would
    // otherwise be answered as 500.
    status = refusal.status;
    reply = refusal.what();
    return;
  } catch (const std::exception& error) {
    status = 500;
    reply = error.what();
    return;
  }
  // The handler has run by now, so its changes stand although the client gets only part of the
  // reply.
  isTruncated = switches.isTruncated;
}

}  // namespace testserver
