// orvessa-testserver-load: the local game server under load. Starts the server in-process on
// a loopback port (state in an SQLite file, as a long-running server keeps it) and runs
// simulated players at once, each over its own keep-alive connection: it registers, arrives at
// Home, then plays games (rivals, start, report) until the time is up, and at the end reads its
// account back.
//
// Every grant is checked against a ledger the player keeps from the replies: each start takes
// the price of its cards, each report adds exactly the reward it announced, a report sent again
// (as a client does after a lost answer) is answered with the same reward and grants nothing,
// and the stored account at the end is the one the last reply showed. Any HTTP error, undecodable
// reply or difference is an error; the program exits 1 when there was one.
//
//   orvessa-testserver-load [--players N] [--seconds N] [--db FILE]   (default 64 players, 60 s)
// Prints the number of calls, the errors, and per endpoint the p50, p99 and highest latency.

#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/home/HomeMpo.h"
#include "records/item/ItemConfig.h"
#include "records/testing/MasterData.h"
#include "records/wire/Codec.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Orvessa;
using Clock = std::chrono::steady_clock;

constexpr int kCardSlots = 4;
constexpr std::int32_t kStartingCoins = 1000000;
constexpr int kMaxErrorsShown = 10;

// Latencies in milliseconds per endpoint, and the errors, of all players.
class Tally {
public:
  void Add(const std::map<std::string, std::vector<double>>& latencies) {
    std::lock_guard lock(m_Mutex);
    for (const auto& [endpoint, times] : latencies) {
      auto& all = m_Latencies[endpoint];
      all.insert(all.end(), times.begin(), times.end());
    }
  }
  void Error(const std::string& what) {
    std::lock_guard lock(m_Mutex);
    if (++m_Errors <= kMaxErrorsShown) std::cerr << "error: " << what << "\n";
  }
  int Errors() const {
    std::lock_guard lock(m_Mutex);
    return m_Errors;
  }
  void Print(double seconds, int players, int games) {
    std::lock_guard lock(m_Mutex);
    std::size_t calls = 0;
    for (const auto& [endpoint, times] : m_Latencies) calls += times.size();
    std::cout << "orvessa-testserver-load: " << players << " players for " << seconds
              << " s: " << calls << " calls (" << std::fixed << std::setprecision(0)
              << static_cast<double>(calls) / seconds << " a second), " << games
              << " games reported, " << m_Errors << " errors\n";
    std::cout << std::left << std::setw(20) << "endpoint" << std::right << std::setw(9) << "calls"
              << std::setw(11) << "p50 ms" << std::setw(11) << "p99 ms" << std::setw(11) << "max ms"
              << "\n";
    std::cout << std::setprecision(2);
    for (auto& [endpoint, times] : m_Latencies) {
      std::sort(times.begin(), times.end());
      const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
      };
      std::cout << std::left << std::setw(20) << endpoint << std::right << std::setw(9)
                << times.size() << std::setw(11) << at(0.50) << std::setw(11) << at(0.99)
                << std::setw(11) << times.back() << "\n";
    }
  }

private:
  mutable std::mutex m_Mutex;
  std::map<std::string, std::vector<double>> m_Latencies;
  int m_Errors = 0;
};

// The fault of one player, which ends its run.
struct PlayerFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::int32_t Sum(const auto& rows) {
  std::int32_t sum = 0;
  if (rows)
    for (const auto& row : *rows) sum += row->num;
  return sum;
}

// What one report grants, as its reward announces it.
struct Grant {
  std::int32_t tickets = 0;
  std::int32_t coins = 0;
  std::int32_t exp = 0;
  std::int32_t plays = 0;
};

Grant GrantOf(const ResultRewardDto& reward) {
  Grant grant;
  if (reward.get_tickets)
    for (const auto& [place, tickets] : *reward.get_tickets) grant.tickets += tickets;
  if (reward.expLevelUpRewardDtos)
    for (const auto& level : *reward.expLevelUpRewardDtos) grant.tickets += level->get_ticekt;
  grant.coins = Sum(reward.getCoinDtos);
  if (reward.collectionRewardDtos)
    for (const auto& won : *reward.collectionRewardDtos)
      for (const auto& piece : *won->collectionRewardDetailDtos) grant.coins += piece->return_coin;
  grant.exp = Sum(reward.getExpDtos);
  grant.plays = 1;
  return grant;
}

class Player {
public:
  Player(const std::string& origin, int index, Tally& tally)
      : m_Client(origin),
        m_Index(index),
        m_Random(static_cast<unsigned>(index) * 7919u + 1u),
        m_Tally(tally) {
    m_Client.set_keep_alive(true);
    m_Client.set_connection_timeout(std::chrono::seconds(30));
    m_Client.set_read_timeout(std::chrono::seconds(30));
    m_Client.set_write_timeout(std::chrono::seconds(30));
  }

  // Plays until `end`; the number of games it reported.
  int Play(Clock::time_point end) {
    try {
      Register();
      Call<HomeMpo>("LoadHome", {{"generate_id", m_GenerateId}});
      while (Clock::now() < end) PlayOneGame();
      CheckStoredAccount();
    } catch (const PlayerFault& fault) {
      m_Tally.Error("player " + std::to_string(m_Index) + ": " + fault.what());
    }
    m_Tally.Add(m_Latencies);
    return m_Games;
  }

private:
  template <class Reply>
  wire::Ptr<Reply> Post(const std::string& endpoint, const std::string& body,
                        const std::string& contentType) {
    const auto start = Clock::now();
    const httplib::Result result = m_Client.Post("/Android/Orvessa/" + endpoint, body, contentType);
    m_Latencies[endpoint].push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!result) throw PlayerFault(endpoint + ": " + httplib::to_string(result.error()));
    if (result->status != 200)
      throw PlayerFault(endpoint + ": HTTP " + std::to_string(result->status) + " " + result->body);
    wire::Ptr<Reply> reply;
    try {
      reply = testserver::Decode<Reply>(result->body);
    } catch (const std::exception& error) {
      throw PlayerFault(endpoint + ": undecodable reply: " + error.what());
    }
    if (!reply) throw PlayerFault(endpoint + ": nil reply");
    if (reply->error) throw PlayerFault(endpoint + ": error " + *reply->error);
    return reply;
  }
  template <class Reply>
  wire::Ptr<Reply> Call(const std::string& endpoint, const httplib::Params& fields) {
    return Post<Reply>(endpoint, httplib::detail::params_to_query_str(fields),
                       "application/x-www-form-urlencoded");
  }
  template <class Reply>
  wire::Ptr<Reply> Send(const std::string& endpoint, const GameDataMpo& report) {
    return Post<Reply>(endpoint, testserver::Encode(report), "application/x-msgpack");
  }

  static const UserDto& Account(const wire::Ptr<UserDto>& user, const std::string& endpoint) {
    if (!user) throw PlayerFault(endpoint + ": no account in the reply");
    return *user;
  }

  void Register() {
    const auto reply = Call<LoginMpo>("UserRegister", {{"name", "LOAD" + std::to_string(m_Index)},
                                                       {"language", "Japanese"},
                                                       {"app_ver", "1.0.0"},
                                                       {"model", "load"},
                                                       {"level_tester", "False"}});
    m_User = Account(reply->userDto, "UserRegister");
    if (!m_User.generate_id) throw PlayerFault("UserRegister: no generate_id");
    m_GenerateId = *m_User.generate_id;
  }

  void PlayOneGame() {
    const std::int32_t cards = 1 + static_cast<std::int32_t>(m_Random() % kCardSlots);
    Call<RivalMpo>("GetRival",
                   {{"generate_id", m_GenerateId}, {"card_num", std::to_string(cards)}});
    const auto started = Call<GamePlayHstMpo>("StartGame", {{"generate_id", m_GenerateId},
                                                            {"card_num", std::to_string(cards)},
                                                            {"movie", "0"},
                                                            {"daub_alert", "0"},
                                                            {"unlimited_bingo_coin", "0"},
                                                            {"unlimited_item_grade", "0"}});
    const UserDto& afterStart = Account(started->userDto, "StartGame");
    const std::int32_t price = StagePrice(m_User.current_stage) * cards;
    if (afterStart.GetTotalTicket() != m_User.GetTotalTicket() - price)
      throw PlayerFault("StartGame took " +
                        std::to_string(m_User.GetTotalTicket() - afterStart.GetTotalTicket()) +
                        " bingo coins for a price of " + std::to_string(price));
    m_User = afterStart;

    GameDataMpo report = ReportOf(started->id, cards);
    const auto rewarded = Send<GameResultMpo>("GetResultReward", report);
    if (!rewarded->rewardDto) throw PlayerFault("GetResultReward: no reward");
    CheckGranted(Account(rewarded->userdata, "GetResultReward"), GrantOf(*rewarded->rewardDto));
    ++m_Games;
    m_User = *rewarded->userdata;

    // One report in five is sent again, as after an answer lost on the way: the same reward
    // comes back and nothing more is granted.
    if (m_Random() % 5 == 0) {
      report.retry = 1;
      const auto again = Send<GameResultMpo>("GetResultReward", report);
      if (!again->rewardDto || !wire::WireEqual(*again->rewardDto, *rewarded->rewardDto))
        throw PlayerFault("a report sent again was answered with another reward");
      CheckGranted(Account(again->userdata, "GetResultReward"), Grant{});
    }
  }

  // The account after a report must be the one before it plus exactly `grant`.
  void CheckGranted(const UserDto& after, const Grant& grant) const {
    const auto check = [](const char* what, std::int64_t before, std::int64_t added,
                          std::int64_t now) {
      if (now != before + added)
        throw PlayerFault(std::string("report granted ") + std::to_string(now - before) + " " +
                          what + " where its reward says " + std::to_string(added));
    };
    check("bingo coins", m_User.GetTotalTicket(), grant.tickets, after.GetTotalTicket());
    check("coins", m_User.coin, grant.coins, after.coin);
    check("experience", m_User.current_exp, grant.exp, after.current_exp);
    check("plays", m_User.play_count, grant.plays, after.play_count);
  }

  void CheckStoredAccount() {
    const auto stored = Call<UserDataMpo>("GetUserData", {{"generate_id", m_GenerateId}});
    const UserDto& user = Account(stored->userdata, "GetUserData");
    if (!wire::WireEqual(user, m_User))
      throw PlayerFault("the stored account differs from the one the last reply showed");
    if (user.play_count != m_Games)
      throw PlayerFault("stored plays " + std::to_string(user.play_count) + " for " +
                        std::to_string(m_Games) + " games reported");
  }

  // A report the server takes: the played cards daubed, some with a bingo in distinct places.
  GameDataMpo ReportOf(std::int32_t historyId, std::int32_t cards) {
    GameDataMpo report;
    report.generate_id = m_GenerateId;
    report.history_id = historyId;
    report.card_count = cards;
    report.app_ver = "1.0.0";
    report.total_time = 300;
    report.used_items = ItemConfig::ZeroPerItem();
    report.cardDtos.emplace();
    std::int32_t place = 0;
    for (int slot = 0; slot < kCardSlots; ++slot) {
      auto card = std::make_shared<CardDto>();
      card->marks.emplace();
      if (slot < cards) {
        const int marks = 4 + static_cast<int>(m_Random() % 20);
        for (int m = 0; m < marks; ++m) card->marks->push_back(std::make_shared<BingoMarkDto>());
        if (m_Random() % 2 == 0) {
          card->bingo = 1;
          card->place = ++place;
        }
      }
      report.cardDtos->push_back(std::move(card));
    }
    return report;
  }

  static std::int32_t StagePrice(std::int32_t stageId) {
    static const auto stages = fixtures::Stages();
    for (const auto& stage : *stages)
      if (stage->stage_id == stageId) return stage->price;
    throw PlayerFault("no stage " + std::to_string(stageId));
  }

  httplib::Client m_Client;
  int m_Index;
  std::mt19937 m_Random;
  Tally& m_Tally;
  std::string m_GenerateId;
  UserDto m_User;  // the account as the last reply showed it
  int m_Games = 0;
  std::map<std::string, std::vector<double>> m_Latencies;
};

int Usage() {
  std::cerr << "usage: orvessa-testserver-load [--players N] [--seconds N] [--db FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int players = 64;
  int seconds = 60;
  std::filesystem::path db;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--players")
      players = std::atoi(argv[++i]);
    else if (arg == "--seconds")
      seconds = std::atoi(argv[++i]);
    else if (arg == "--db")
      db = argv[++i];
    else
      return Usage();
  }
  if (players < 1 || players > testserver::TestServer::kWorkers || seconds < 1) return Usage();
  const bool isOwnDb = db.empty();
  if (isOwnDb)
    db = std::filesystem::temp_directory_path() /
         ("orvessa-load-" + std::to_string(::getpid()) + ".db");

  testserver::TestServer server(testserver::TestServer::Options{
      .dbPath = db.string(), .newAccount = {.bingoCoins = kStartingCoins}});
  server.Start();
  Tally tally;
  std::atomic<int> games = 0;
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  std::vector<std::thread> threads;
  for (int p = 0; p < players; ++p) {
    threads.emplace_back([&, p] {
      Player player(server.Origin(), p, tally);
      games += player.Play(end);
    });
  }
  for (std::thread& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  server.Stop();
  if (isOwnDb) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
  }
  tally.Print(elapsed, players, games);
  return tally.Errors() == 0 ? 0 : 1;
}
