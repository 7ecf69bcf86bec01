#pragma once
// The local game server's notices and gifts in SQLite: the news every player reads, the
// operator messages sent to one account (each to be confirmed once), and each account's present
// box with what was received and when. A new account's box starts with the welcome presents.
// Not thread-safe: the server serialises calls.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "records/message/MessageDto.h"
#include "records/news/NewsDto.h"
#include "records/present/PresentDto.h"
#include "testserver/Database.h"

namespace testserver {

// One present the server puts into a box.
struct PresentGift {
  std::int32_t present_type = 0;  // a PresentType value
  std::int32_t volume = 0;        // amount, or hours for the boosts
  std::string description;
};

enum class MessageReceipt { Received, AlreadyReceived, Unknown };

class InboxStore {
public:
  explicit InboxStore(Database& db);  // creates its tables, and the first news, when missing

  // The news, newest first.
  wire::List<Orvessa::NewsDto> News();
  void AddNews(const Orvessa::NewsDto& news);

  // The account's oldest message not confirmed yet, or none.
  wire::Ptr<Orvessa::MessageDto> PendingMessage(std::int64_t accountId);
  std::int32_t AddMessage(std::int64_t accountId, const std::string& title,
                          const std::string& description);
  // Marks the account's message confirmed. A message of another account is Unknown.
  MessageReceipt ReceiveMessage(std::int64_t accountId, std::int32_t messageId);

  // The account's whole box, pending and received, newest first. The first look at a box
  // fills it with the welcome presents, described in the account's language.
  wire::List<Orvessa::PresentDto> Presents(std::int64_t accountId, const engine::DateTime& now,
                                           const std::string& language = "Japanese");
  std::int32_t AddPresent(std::int64_t accountId, const PresentGift& gift,
                          const engine::DateTime& now);
  // The account's present, or none (another account's present included).
  std::optional<Orvessa::PresentDto> FindPresent(std::int64_t accountId, std::int32_t presentId);
  // Marks a pending present received at `now`; false when it was not pending.
  bool MarkPresentReceived(std::int64_t accountId, std::int32_t presentId,
                           const engine::DateTime& now);

  // What a new account finds in its box.
  static std::vector<PresentGift> WelcomePresents(const std::string& language = "Japanese");

private:
  void GiveWelcomePresents(std::int64_t accountId, const engine::DateTime& now,
                           const std::string& language);

  Database& m_Db;
};

}  // namespace testserver
