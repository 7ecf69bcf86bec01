/*
 * Records each game as a row that starts open and leaves that state at most once. Open hands out
 * the id that Find, Reward and Retire take; the latter two share Close, whose UPDATE matches open
 * rows only. Tutorial steps sit in a separate table as an append-only log.
 */
#include "testserver/PlayHistoryStore.h"

namespace testserver {
namespace {

// `state` stores the numeric values of PlayState, so renumbering the enum would change the meaning
// of rows already saved. `reward` may be NULL, as it is for open and retired games.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS play_histories (
  history_id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL,
  stage_id   INTEGER NOT NULL,
  card_count INTEGER NOT NULL,
  tutorial   INTEGER NOT NULL,
  state      INTEGER NOT NULL,
  reward     BLOB
);
CREATE TABLE IF NOT EXISTS tutorial_steps (
  report_id  INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL,
  step       INTEGER NOT NULL
);
)sql";

}  // namespace

PlayHistoryStore::PlayHistoryStore(Database& db) : m_Db(db) { m_Db.Execute(kSchema); }

std::int32_t PlayHistoryStore::Open(std::int64_t accountId, std::int32_t stageId,
                                    std::int32_t cardCount, bool isTutorial) {
  m_Db.Prepare(
          "INSERT INTO play_histories (account_id, stage_id, card_count, tutorial, state) VALUES "
          "(?, ?, ?, ?, ?)")
      .Bind(1, accountId)
      .Bind(2, std::int64_t{stageId})
      .Bind(3, std::int64_t{cardCount})
      .Bind(4, std::int64_t{isTutorial ? 1 : 0})
      .Bind(5, static_cast<std::int64_t>(PlayState::Open))
      .Run();
  return static_cast<std::int32_t>(m_Db.LastInsertId());
}

// Looks up by id alone, so the caller must compare accountId where ownership matters.
std::optional<PlayHistory> PlayHistoryStore::Find(std::int32_t id) {
  Statement statement = m_Db.Prepare(
      "SELECT history_id, account_id, stage_id, card_count, tutorial, state, reward FROM "
      "play_histories "
      "WHERE history_id = ?");
  statement.Bind(1, std::int64_t{id});
  if (!statement.Step()) return std::nullopt;
  PlayHistory history;
  history.id = static_cast<std::int32_t>(statement.Int(0));
  history.accountId = statement.Int(1);
  history.stageId = static_cast<std::int32_t>(statement.Int(2));
  history.cardCount = static_cast<std::int32_t>(statement.Int(3));
  history.isTutorial = statement.Int(4) != 0;
  history.state = static_cast<PlayState>(statement.Int(5));
  // A NULL reward leaves the field empty, so `state`, not the text, tells whether the game was
  // rewarded.
  if (!statement.IsNull(6)) history.reward = statement.Text(6);
  return history;
}

// The new state is bound first and the required one, Open, last. After Reward, a call to Retire
// matches no row, returns false and leaves the stored reward untouched; a missing id gives false
// too.
bool PlayHistoryStore::Close(std::int32_t id, PlayState state, const std::string* reward) {
  Statement statement = m_Db.Prepare(
      "UPDATE play_histories SET state = ?, reward = ? WHERE history_id = ? AND state = ?");
  statement.Bind(1, static_cast<std::int64_t>(state));
  // The reward travels as a blob so that its bytes come back unchanged.
  if (reward) {
    statement.BindBlob(2, *reward);
  } else {
    statement.Bind(2, nullptr);
  }
  statement.Bind(3, std::int64_t{id}).Bind(4, static_cast<std::int64_t>(PlayState::Open));
  statement.Run();
  return m_Db.Changes() == 1;
}

bool PlayHistoryStore::Reward(std::int32_t id, const std::string& reward) {
  return Close(id, PlayState::Rewarded, &reward);
}

bool PlayHistoryStore::Retire(std::int32_t id) { return Close(id, PlayState::Retired, nullptr); }

void PlayHistoryStore::AddTutorialStep(std::int64_t accountId, std::int32_t step) {
  m_Db.Prepare("INSERT INTO tutorial_steps (account_id, step) VALUES (?, ?)")
      .Bind(1, accountId)
      .Bind(2, std::int64_t{step})
      .Run();
}

// Sorting by report_id gives the order of arrival, and a step reported twice appears twice.
std::vector<std::int32_t> PlayHistoryStore::TutorialSteps(std::int64_t accountId) {
  Statement statement =
      m_Db.Prepare("SELECT step FROM tutorial_steps WHERE account_id = ? ORDER BY report_id");
  statement.Bind(1, accountId);
  std::vector<std::int32_t> steps;
  while (statement.Step()) steps.push_back(static_cast<std::int32_t>(statement.Int(0)));
  return steps;
}

}  // namespace testserver
