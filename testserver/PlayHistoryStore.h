#pragma once
// The local game server's games in SQLite: one play history per started game, owned by the
// account that started it, with its stage, card count and kind, open until its report is
// rewarded or it is retired; the reward of a rewarded game is kept so that a retried report is
// answered with it again. Also the tutorial steps each account reported (the pieces it
// collected are the account's own `current_collection`). Not thread-safe: the server serialises
// calls.

#include "testserver/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

enum class PlayState : std::int64_t { Open = 0, Rewarded = 1, Retired = 2 };

struct PlayHistory {
  std::int32_t id = 0;
  std::int64_t accountId = 0;
  std::int32_t stageId = 0;
  std::int32_t cardCount = 0;
  bool isTutorial = false;
  PlayState state = PlayState::Open;
  std::string reward;  // the encoded reward of a rewarded game
};

class PlayHistoryStore {
public:
  explicit PlayHistoryStore(Database& db);  // creates its tables when they are missing

  std::int32_t Open(std::int64_t accountId, std::int32_t stageId, std::int32_t cardCount,
                    bool isTutorial);
  std::optional<PlayHistory> Find(std::int32_t id);
  // Closes an open history; false when it was not open any more.
  bool Reward(std::int32_t id, const std::string& reward);
  bool Retire(std::int32_t id);

  // The tutorial steps an account reported, in the order they came (a skip is negative).
  void AddTutorialStep(std::int64_t accountId, std::int32_t step);
  std::vector<std::int32_t> TutorialSteps(std::int64_t accountId);

private:
  bool Close(std::int32_t id, PlayState state, const std::string* reward);  // null: none

  Database& m_Db;
};

}  // namespace testserver
