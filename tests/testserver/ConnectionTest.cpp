// The server's connections on a real loopback socket: players connecting at once find room in
// its listen backlog, slow peers do not keep it from answering others, and it keeps only as many
// requests as a test asked for.

#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testserver {
namespace {

// A plain TCP connection to the server, with a receive time-out so no test waits forever.
class Connection {
public:
  explicit Connection(int port) : m_Fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{10, 0};
    setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    m_IsOpen = connect(m_Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { close(m_Fd); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool IsOpen() const { return m_IsOpen; }
  bool Send(const std::string& bytes) {
    return send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // Everything until the server closes the connection (or the time-out).
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = recv(m_Fd, buffer, sizeof buffer, 0)) > 0;)
      all.append(buffer, static_cast<std::size_t>(n));
    return all;
  }

private:
  int m_Fd;
  bool m_IsOpen = false;
};

std::string GeneralListRequest() {
  const std::string body = "legal_ver=1";
  return "POST /Android/Orvessa/GetGeneralList HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nConnection: "
         "close\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The backlog of the TCP socket listening on 127.0.0.1:port, as the kernel's socket diagnostics
// report it (what `ss -l` shows as Send-Q); none when no such socket is found.
std::optional<std::uint32_t> ListenBacklog(int port) {
  const int diag = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (diag < 0) return std::nullopt;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } query{};
  query.header.nlmsg_len = sizeof query;
  query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  query.request.sdiag_family = AF_INET;
  query.request.sdiag_protocol = IPPROTO_TCP;
  query.request.idiag_states = 1u << TCP_LISTEN;
  std::optional<std::uint32_t> backlog;
  if (send(diag, &query, sizeof query, 0) == static_cast<ssize_t>(sizeof query)) {
    alignas(nlmsghdr) char buffer[16384];
    for (bool isDone = false; !isDone;) {
      ssize_t length = recv(diag, buffer, sizeof buffer, 0);
      if (length <= 0) break;
      for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, length);
           message = NLMSG_NEXT(message, length)) {
        if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
          isDone = true;
          break;
        }
        const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
        if (ntohs(found->id.idiag_sport) == port &&
            found->id.idiag_src[0] == htonl(INADDR_LOOPBACK))
          backlog = found->idiag_wqueue;
      }
    }
  }
  close(diag);
  return backlog;
}

TEST(Listening, TheBacklogHasRoomForEveryWorkersConnection) {
  TestServer server;
  server.Start();
  const std::optional<std::uint32_t> backlog = ListenBacklog(server.Port());
  ASSERT_TRUE(backlog) << "no listening socket on 127.0.0.1:" << server.Port();
  EXPECT_EQ(*backlog, static_cast<std::uint32_t>(TestServer::kListenBacklog));
}

TEST(SlowClients, AnOrdinaryRequestIsAnsweredBesideTwentySlowConnections) {
  TestServer server;
  server.Start();
  // Twenty peers that send their request head one line a second and never finish it.
  std::vector<std::unique_ptr<Connection>> slow;
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<Connection>(server.Port()));
    ASSERT_TRUE(slow.back()->IsOpen());
    slow.back()->Send("POST /Android/Orvessa/GetGeneralList HTTP/1.1\r\n");
  }
  std::atomic<bool> isDone = false;
  std::thread trickle([&] {
    for (int line = 0; !isDone; ++line) {
      for (auto& connection : slow) connection->Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
      for (int i = 0; i < 10 && !isDone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });

  const auto start = std::chrono::steady_clock::now();
  Connection ordinary(server.Port());
  ASSERT_TRUE(ordinary.IsOpen());
  ASSERT_TRUE(ordinary.Send(GeneralListRequest()));
  const std::string reply = ordinary.ReadAll();
  const auto waited = std::chrono::steady_clock::now() - start;
  isDone = true;
  trickle.join();
  slow.clear();

  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply.substr(0, 80);
  EXPECT_LT(waited, std::chrono::seconds(3))
      << std::chrono::duration<double>(waited).count() << " s";
}

TEST(SlowClients, APeerThatStopsSendingIsCutOff) {
  const TestServer::Options options{.ioTimeout = std::chrono::seconds(1),
                                    .keepAliveTimeout = std::chrono::seconds(1)};
  TestServer server(options);
  server.Start();
  Connection stalled(server.Port());
  ASSERT_TRUE(stalled.IsOpen());
  stalled.Send("POST /Android/Orvessa/GetGeneralList HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  const auto start = std::chrono::steady_clock::now();
  stalled.ReadAll();  // returns when the server closes the connection
  const auto waited = std::chrono::steady_clock::now() - start;
  // The head's read time-out, then the idle wait the library adds after it.
  EXPECT_LT(waited, options.ioTimeout + options.keepAliveTimeout + std::chrono::seconds(1));
}

void PostGeneralList(int port) {
  Connection connection(port);
  ASSERT_TRUE(connection.Send(GeneralListRequest()));
  ASSERT_TRUE(connection.ReadAll().starts_with("HTTP/1.1 200"));
}

TEST(RequestLog, KeepsNothingUnlessAskedAndThenOnlyTheNewest) {
  TestServer quiet;
  quiet.Start();
  PostGeneralList(quiet.Port());
  EXPECT_TRUE(quiet.Requests().empty());

  TestServer kept{TestServer::Options{.keptRequests = 3}};
  kept.Start();
  for (int i = 0; i < 5; ++i) PostGeneralList(kept.Port());
  EXPECT_EQ(kept.Requests().size(), 3u);
  EXPECT_EQ(kept.RequestsTo("GetGeneralList").size(), 3u);
}

}  // namespace
}  // namespace testserver
