/*
 * Keeps news, messages and presents as rows of one SQLite database and turns them into wire
 * records. The constructor comes first: it makes the tables the other methods query and fills an
 * empty news table. Presents gives the welcome presents before it lists a box, so they and the
 * rows of AddPresent come out of one query. Receiving a message or present sets a flag and keeps
 * the row, and a lookup by id also matches the account, so one account cannot reach another's
 * rows.
 */
#include "testserver/InboxStore.h"

#include <array>
#include <memory>

namespace testserver {
namespace {

using Orvessa::MessageDto;
using Orvessa::NewsDto;
using Orvessa::PresentDto;
using Orvessa::PresentType;

// A present_boxes row carries no data: its existence records that the account has had its welcome
// presents. Inserts leave out message_id and present_id, so SQLite assigns them, and the defaults
// of `received` and `get_flag` make new rows pending. IF NOT EXISTS leaves an existing table as it
// is, so a column changed here does not reach a database file made earlier.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS news (
  news_number INTEGER PRIMARY KEY,
  title_jp    TEXT NOT NULL,
  des_jp      TEXT NOT NULL,
  title_en    TEXT NOT NULL,
  des_en      TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS messages (
  message_id  INTEGER PRIMARY KEY,
  account_id  INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  title       TEXT NOT NULL,
  description TEXT NOT NULL,
  received    INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS presents (
  present_id   INTEGER PRIMARY KEY,
  account_id   INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  present_type INTEGER NOT NULL,
  volume       INTEGER NOT NULL,
  description  TEXT NOT NULL,
  insert_time  INTEGER NOT NULL,
  update_time  INTEGER NOT NULL,
  get_flag     INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS present_boxes (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(account_id) ON DELETE CASCADE
);
)sql";

// Points at string literals, which live as long as the program; the field order must match the
// initialisers of kFirstNews.
struct NewsText {
  const char* titleJp;
  const char* desJp;
  const char* titleEn;
  const char* desEn;
};

// The news a fresh server starts with, oldest first.
constexpr std::array<NewsText, 3> kFirstNews{{
    {"オルヴェッサ ビンゴへようこそ",
     "ダウンロードありがとうございます。\nステージのコレクションを集めて、次のステージを目指しまし"
     "ょう。毎日のログインボーナスもお忘れなく。",
     "Welcome to Orvessa Bingo",
     "Thank you for downloading the game.\nCollect every piece of a stage to open the next one, "
     "and do not miss the daily login bonus."},
    {"メンテナンスのお知らせ",
     "下記の日程でサーバーメンテナンスを実施いたします。\nメンテナンス中はゲームをプレイできませ"
     "ん。終了後、プレゼントボックスにお詫びのビンゴコインをお送りします。",
     "Maintenance notice",
     "We will carry out server maintenance at the time below.\nThe game cannot be played while it "
     "lasts. Afterwards every player receives bingo coins in the present box."},
    {"新ステージ追加", "新しいステージを追加しました。\n新しいコレクションを集めてみてください。",
     "New stages", "New stages have been added.\nCome and collect their pieces."},
}};

// The columns hold bare ticks, so the kind is put back here: a time stored from a `now` of another
// kind would still be read as UTC.
engine::DateTime TimeOf(std::int64_t ticks) {
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

// Reads by position, so the indices must follow the column order of kPresentColumns, and `row`
// must stand on a row that Step has reached. Columns count from 0, while Bind counts from 1.
PresentDto PresentOf(const Statement& row) {
  PresentDto present;
  present.id = static_cast<std::int32_t>(row.Int(0));
  present.present_type = static_cast<std::int32_t>(row.Int(1));
  present.volume = static_cast<std::int32_t>(row.Int(2));
  // No column backs this value; it is the same for each present read.
  present.free = 1;
  present.description = row.Text(3);
  present.insert_time = TimeOf(row.Int(4));
  present.update_time = TimeOf(row.Int(5));
  present.get_flag = static_cast<std::int32_t>(row.Int(6));
  return present;
}

// The trailing space lets callers append their WHERE clause directly.
constexpr const char* kPresentColumns =
    "SELECT present_id, present_type, volume, description, insert_time, update_time, get_flag "
    "FROM presents ";

}  // namespace

InboxStore::InboxStore(Database& db) : m_Db(db) {
  m_Db.Execute(kSchema);
  Statement count = m_Db.Prepare("SELECT COUNT(*) FROM news");
  // One row of news is enough to skip the seeding. Without this check, reopening a database file
  // would write the first texts over news 1 to 3 again, since AddNews replaces.
  if (count.Step() && count.Int(0) > 0) return;
  std::int32_t number = 0;
  for (const NewsText& text : kFirstNews) {
    NewsDto news;
    // Numbers run 1, 2, 3 in array order, so News, which sorts downwards, lists the last entry of
    // kFirstNews first.
    news.news_number = ++number;
    news.title_jp = text.titleJp;
    news.des_jp = text.desJp;
    news.title_en = text.titleEn;
    news.des_en = text.desEn;
    AddNews(news);
  }
}

wire::List<NewsDto> InboxStore::News() {
  // Starts as an empty list rather than an unset one, so pushing needs no check and a table
  // without rows gives an empty list.
  wire::List<NewsDto> list = wire::List<NewsDto>::value_type{};
  Statement query = m_Db.Prepare(
      "SELECT news_number, title_jp, des_jp, title_en, des_en FROM news "
      "ORDER BY news_number DESC");
  while (query.Step()) {
    auto news = std::make_shared<NewsDto>();
    news->news_number = static_cast<std::int32_t>(query.Int(0));
    news->title_jp = query.Text(1);
    news->des_jp = query.Text(2);
    news->title_en = query.Text(3);
    news->des_en = query.Text(4);
    list->push_back(std::move(news));
  }
  return list;
}

// A number already in use has its whole row replaced. The text columns are NOT NULL, so an unset
// text is stored as an empty one and reads back as empty, not as unset.
void InboxStore::AddNews(const NewsDto& news) {
  m_Db.Prepare(
          "INSERT OR REPLACE INTO news (news_number, title_jp, des_jp, title_en, des_en) "
          "VALUES (?, ?, ?, ?, ?)")
      .Bind(1, std::int64_t{news.news_number})
      .Bind(2, news.title_jp.value_or(""))
      .Bind(3, news.des_jp.value_or(""))
      .Bind(4, news.title_en.value_or(""))
      .Bind(5, news.des_en.value_or(""))
      .Run();
}

// The same message comes back until ReceiveMessage flags it: with 4 and 7 pending, this gives 4,
// and 7 only after 4 is received.
wire::Ptr<MessageDto> InboxStore::PendingMessage(std::int64_t accountId) {
  Statement query = m_Db.Prepare(
      "SELECT message_id, title, description FROM messages "
      "WHERE account_id = ? AND received = 0 ORDER BY message_id LIMIT 1");
  query.Bind(1, accountId);
  if (!query.Step()) return nullptr;
  auto message = std::make_shared<MessageDto>();
  message->id = static_cast<std::int32_t>(query.Int(0));
  message->title = query.Text(1);
  message->description = query.Text(2);
  return message;
}

std::int32_t InboxStore::AddMessage(std::int64_t accountId, const std::string& title,
                                    const std::string& description) {
  m_Db.Prepare("INSERT INTO messages (account_id, title, description) VALUES (?, ?, ?)")
      .Bind(1, accountId)
      .Bind(2, title)
      .Bind(3, description)
      .Run();
  // The id must be read before another insert on this connection replaces it.
  return static_cast<std::int32_t>(m_Db.LastInsertId());
}

MessageReceipt InboxStore::ReceiveMessage(std::int64_t accountId, std::int32_t messageId) {
  // Reading first tells an unknown message from one already received; an UPDATE that changed no
  // row could not say which it was.
  Statement query =
      m_Db.Prepare("SELECT received FROM messages WHERE account_id = ? AND message_id = ?");
  query.Bind(1, accountId).Bind(2, std::int64_t{messageId});
  if (!query.Step()) return MessageReceipt::Unknown;
  if (query.Int(0) != 0) return MessageReceipt::AlreadyReceived;
  m_Db.Prepare("UPDATE messages SET received = 1 WHERE account_id = ? AND message_id = ?")
      .Bind(1, accountId)
      .Bind(2, std::int64_t{messageId})
      .Run();
  return MessageReceipt::Received;
}

wire::List<PresentDto> InboxStore::Presents(std::int64_t accountId, const engine::DateTime& now,
                                            const std::string& language) {
  // Must precede the query so that the first look already lists the welcome presents. Later calls
  // find the box marked and add nothing, so `language` matters only the first time.
  GiveWelcomePresents(accountId, now, language);
  wire::List<PresentDto> list = wire::List<PresentDto>::value_type{};
  // Presents given at the same moment share insert_time; the id then puts the later insert first.
  Statement query = m_Db.Prepare(std::string(kPresentColumns) +
                                 "WHERE account_id = ? ORDER BY insert_time DESC, present_id DESC");
  query.Bind(1, accountId);
  while (query.Step()) list->push_back(std::make_shared<PresentDto>(PresentOf(query)));
  return list;
}

// Both times start equal, and MarkPresentReceived later moves update_time alone. Adding a present
// does not mark the box as opened, so an account given one before its first look still gets the
// welcome presents.
std::int32_t InboxStore::AddPresent(std::int64_t accountId, const PresentGift& gift,
                                    const engine::DateTime& now) {
  m_Db.Prepare(
          "INSERT INTO presents (account_id, present_type, volume, description, insert_time, "
          "update_time) VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(1, accountId)
      .Bind(2, std::int64_t{gift.present_type})
      .Bind(3, std::int64_t{gift.volume})
      .Bind(4, gift.description)
      .Bind(5, now.Ticks())
      .Bind(6, now.Ticks())
      .Run();
  return static_cast<std::int32_t>(m_Db.LastInsertId());
}

std::optional<PresentDto> InboxStore::FindPresent(std::int64_t accountId, std::int32_t presentId) {
  Statement query =
      m_Db.Prepare(std::string(kPresentColumns) + "WHERE account_id = ? AND present_id = ?");
  query.Bind(1, accountId).Bind(2, std::int64_t{presentId});
  if (!query.Step()) return std::nullopt;
  return PresentOf(query);
}

// The get_flag condition makes the check and the change one statement: a second call changes no
// row, returns false and keeps the first receipt's update_time.
bool InboxStore::MarkPresentReceived(std::int64_t accountId, std::int32_t presentId,
                                     const engine::DateTime& now) {
  m_Db.Prepare(
          "UPDATE presents SET get_flag = 1, update_time = ? "
          "WHERE account_id = ? AND present_id = ? AND get_flag = 0")
      .Bind(1, now.Ticks())
      .Bind(2, accountId)
      .Bind(3, std::int64_t{presentId})
      .Run();
  return m_Db.Changes() > 0;
}

std::vector<PresentGift> InboxStore::WelcomePresents(const std::string& language) {
  // Only the exact text "English" selects English; other values get the Japanese description.
  const std::string description = language == "English" ? "Welcome gift" : "はじめてのプレゼント";
  return {
      {static_cast<std::int32_t>(PresentType::Ticket), 300, description},
      {static_cast<std::int32_t>(PresentType::Item1), 3, description},
      {static_cast<std::int32_t>(PresentType::Coin), 500, description},
  };
}

void InboxStore::GiveWelcomePresents(std::int64_t accountId, const engine::DateTime& now,
                                     const std::string& language) {
  // This insert is the once-only gate: the first call changes 1 row, later ones 0. Changes must be
  // read before AddPresent runs its own statements.
  m_Db.Prepare("INSERT OR IGNORE INTO present_boxes (account_id) VALUES (?)")
      .Bind(1, accountId)
      .Run();
  if (m_Db.Changes() == 0) return;
  // Given at one moment, the last one given is listed first: the list's first stays first.
  const std::vector<PresentGift> gifts = WelcomePresents(language);
  // Reverse order gives Coin the lowest id and Ticket the highest, say 1 to 3, so the box lists
  // Ticket, Item1, Coin.
  for (auto gift = gifts.rbegin(); gift != gifts.rend(); ++gift) AddPresent(accountId, *gift, now);
}

}  // namespace testserver
