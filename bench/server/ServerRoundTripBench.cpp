// One request through the game's client against the local server on loopback (form encoding,
// POST on the worker thread, hand-back to the frame loop, decoding, the exchange log line),
// beside a bare libcurl POST of the same bytes to the same server in the same run.
// Targets: the client's round trip at most 1.1 times its floor, the bare POST plus the worker's
// two hand-offs plus the decoding and the log line (BM_ClientOverBare's "over_floor").
//
// Like with like: both roads keep one connection alive across requests and reuse their easy
// handles (the bare one its single handle, the client its pool). What the client adds is the
// form encoding, the wake-up of its worker thread, the hand-back to the frame loop, and the
// decoding with the log line; BM_ReplyDecodeAndLog measures the last part alone.

#include "engine/http/CurlHttpClient.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "records/wire/Codec.h"
#include "server/OrvessaController.h"
#include "server/Url.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/TestServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

struct LoopbackServer {
  LoopbackServer() {
    server.Start();
    Url::OverrideOrigin(server.Origin());
    generateId = server.WithState([](testserver::AccountStore& store) {
      return testserver::RegisterAccount(store,
                                         {"USER100001", "Japanese", "1.0.0", "Pixel 8", false})
          .generateId;
    });
  }
  ~LoopbackServer() { Url::OverrideOrigin(std::nullopt); }

  testserver::TestServer server;
  std::string generateId;
};

LoopbackServer& Server() {
  static LoopbackServer instance;  // one server for the whole run
  return instance;
}

engine::Task<> FetchUserData(std::string generateId, bool* isDone) {
  wire::Ptr<Orvessa::UserDataMpo> reply =
      co_await Orvessa::OrvessaController::GetUserData(generateId);
  benchmark::DoNotOptimize(reply);
  *isDone = true;
}

// The game's road: OrvessaController over the installed client, resumed by the frame loop.
class ClientRoad {
public:
  ClientRoad()
      : m_Client({engine::http::SteadySeconds, engine::http::kMaxReplyBytes,
                  [] { engine::Scheduler::Main().Post([] {}); }}),
        m_Installation(m_Client) {
    engine::Log::SetStderrEnabled(false);
  }
  void RoundTrip(const std::string& generateId) {
    bool isDone = false;
    engine::Forget(FetchUserData(generateId, &isDone));
    while (!isDone) {
      m_Headless.RunFrames(1);
      if (!isDone) engine::Scheduler::Main().WaitForPostedWork(100);  // woken when the reply is in
    }
    m_Headless.Log().Clear();
  }

private:
  engine::testing::Headless m_Headless;
  engine::http::CurlHttpClient m_Client;
  engine::http::HttpClient::Installation m_Installation;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The same bytes to the same URL with one reused easy handle, on the calling thread.
class BareCurl {
public:
  explicit BareCurl(const std::string& generateId)
      : m_Url(Orvessa::OrvessaController::CreateUrl("GetUserData")),
        m_Body(engine::http::EncodeForm({{"generate_id", generateId}})),
        m_Easy(curl_easy_init()),
        m_Headers(curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded")) {
    curl_easy_setopt(m_Easy, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDS, m_Body.c_str());
    curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_Body.size()));
    curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_Headers);
    curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, &m_Reply);
    curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
  }
  ~BareCurl() {
    curl_slist_free_all(m_Headers);
    curl_easy_cleanup(m_Easy);
  }
  BareCurl(const BareCurl&) = delete;
  BareCurl& operator=(const BareCurl&) = delete;
  bool Post() {
    m_Reply.clear();
    return curl_easy_perform(m_Easy) == CURLE_OK;
  }
  const std::string& Reply() const { return m_Reply; }

private:
  std::string m_Url, m_Body, m_Reply;
  CURL* m_Easy;
  curl_slist* m_Headers;
};

void BM_ClientRoundTrip(benchmark::State& state) {
  LoopbackServer& server = Server();
  ClientRoad road;
  for (auto _ : state) road.RoundTrip(server.generateId);
}
BENCHMARK(BM_ClientRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareCurlPost(benchmark::State& state) {
  LoopbackServer& server = Server();
  BareCurl bare(server.generateId);
  for (auto _ : state)
    if (!bare.Post()) state.SkipWithError("POST failed");
}
BENCHMARK(BM_BareCurlPost)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The main thread's share of the client's round trip once the reply is in: decoding the record
// and writing the exchange's log line with its JSON.
void DecodeAndLog(std::span<const std::uint8_t> bytes) {
  const wire::Ptr<Orvessa::UserDataMpo> record = wire::Decode<Orvessa::UserDataMpo>(bytes);
  engine::Log::Debug("Url:" + Orvessa::OrvessaController::CreateUrl("GetUserData") +
                     ", Json:" + wire::ToJsonText(record));
  benchmark::DoNotOptimize(record);
}

std::string ReplyBody(const std::string& generateId) {
  BareCurl bare(generateId);
  return bare.Post() ? bare.Reply() : std::string{};
}

std::span<const std::uint8_t> BytesOf(const std::string& body) {
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

void BM_ReplyDecodeAndLog(benchmark::State& state) {
  const std::string body = ReplyBody(Server().generateId);
  if (body.empty()) state.SkipWithError("POST failed");
  engine::testing::Headless headless;
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    DecodeAndLog(BytesOf(body));
    headless.Log().Clear();
  }
}
BENCHMARK(BM_ReplyDecodeAndLog)->Unit(benchmark::kMicrosecond);

// The two hand-offs alone: work handed to a thread that sleeps on a condition variable (as the
// HTTP worker does between requests), and its answer handed back to a thread that sleeps on
// another (as the frame loop in ClientRoad waits for posted work). This is the floor that the
// worker thread puts under the client's round trip, whatever the client does.
class HandOffs {
public:
  HandOffs() : m_Thread([this] { Serve(); }) {}
  ~HandOffs() {
    {
      std::lock_guard lock(m_Mutex);
      m_IsStopping = true;
    }
    m_ToWorker.notify_one();
    m_Thread.join();
  }
  HandOffs(const HandOffs&) = delete;
  HandOffs& operator=(const HandOffs&) = delete;

  void RoundTrip() {
    std::unique_lock lock(m_Mutex);
    m_IsRequested = true;
    m_ToWorker.notify_one();
    m_ToMain.wait(lock, [this] { return !m_IsRequested; });
  }

private:
  void Serve() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
      m_ToWorker.wait(lock, [this] { return m_IsRequested || m_IsStopping; });
      if (m_IsStopping) return;
      m_IsRequested = false;
      m_ToMain.notify_one();
    }
  }

  std::mutex m_Mutex;
  std::condition_variable m_ToWorker, m_ToMain;
  bool m_IsRequested = false;
  bool m_IsStopping = false;
  std::thread m_Thread;
};

void BM_TwoHandOffs(benchmark::State& state) {
  HandOffs handOffs;
  for (auto _ : state) handOffs.RoundTrip();
}
BENCHMARK(BM_TwoHandOffs)->UseRealTime()->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Both roads in turn within each iteration, so that a change of machine load hits both alike.
// "ratio" is the client's total time over the bare POST's; "median_ratio" is the median of the
// per-iteration ratios, which a burst of load on a shared machine moves less. "floor_ratio" is,
// in the same iterations, the bare POST plus what no client with a worker thread can leave out
// (the two hand-offs, the decoding and the log line) over the bare POST, and "over_floor" the
// client's total time over that floor's.
void BM_ClientOverBare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  LoopbackServer& server = Server();
  ClientRoad road;
  BareCurl bare(server.generateId);
  HandOffs handOffs;
  const std::string body = ReplyBody(server.generateId);
  Clock::duration client{}, plain{}, floor{};
  std::vector<double> ratios, floorRatios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    road.RoundTrip(server.generateId);
    const auto t1 = Clock::now();
    if (!bare.Post()) state.SkipWithError("POST failed");
    const auto t2 = Clock::now();
    handOffs.RoundTrip();
    DecodeAndLog(BytesOf(body));
    const auto t3 = Clock::now();
    client += t1 - t0;
    plain += t2 - t1;
    floor += t3 - t2;
    ratios.push_back(Seconds(t1 - t0) / Seconds(t2 - t1));
    floorRatios.push_back(1 + Seconds(t3 - t2) / Seconds(t2 - t1));
  }
  state.counters["ratio"] = Seconds(client) / Seconds(plain);
  state.counters["median_ratio"] = Median(std::move(ratios));
  state.counters["floor_ratio"] = 1 + Seconds(floor) / Seconds(plain);
  state.counters["median_floor_ratio"] = Median(std::move(floorRatios));
  state.counters["over_floor"] = Seconds(client) / Seconds(plain + floor);
}
BENCHMARK(BM_ClientOverBare)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
