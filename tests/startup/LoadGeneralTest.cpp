// What the general settings reply leaves in the local settings: the tutorial switches of the
// rows with id 1 (the last one wins), the first legal text as the terms, and nothing at all
// from a reply that cannot be used.

#include "tests/startup/StartUpFixture.h"

#include "foundation/data/SaveData.h"

#include "engine/tasks/Task.h"

#include <initializer_list>
#include <optional>

namespace startuptest {
namespace {

using Orvessa::GeneralDto;
using Orvessa::GeneralJson;
using Orvessa::LegalTextDto;

constexpr const char* kStoredTerms = "stored terms";

wire::Ptr<GeneralDto> Row(int id, int int1, int int2) {
  auto row = std::make_shared<GeneralDto>();
  row->id = id;
  row->int1 = int1;
  row->int2 = int2;
  return row;
}

// An absent Japanese text can be passed as nullopt. The English text is always filled in, so
// reading the wrong language would show up in the terms.
wire::Ptr<LegalTextDto> Legal(wire::String textJp) {
  auto row = std::make_shared<LegalTextDto>();
  row->text_jp = std::move(textJp);
  row->text_en = "English terms";
  return row;
}

// A nullopt list is one the reply does not hold, which differs from a list with no rows; the cases
// try both.
GeneralJson Reply(wire::List<GeneralDto> general, wire::List<LegalTextDto> legal,
                  wire::String error = std::nullopt) {
  GeneralJson reply;
  reply.error = std::move(error);
  reply.generalList = std::move(general);
  reply.legalTextList = std::move(legal);
  return reply;
}

// The flags and terms are the values expected after the load. Before each case both switches are
// on and the terms are kStoredTerms.
struct GeneralCase {
  const char* name;
  GeneralJson reply;
  bool isIconTutorial;  // before: both switches on
  bool isNameTutorial;
  std::string terms;  // before: kStoredTerms
  bool isFailureLogged;
};

class LoadGeneralTest : public StartUpTest {
protected:
  void RunLoadGeneral() {
    // Shared with the coroutine, so that the flag outlives this function if the wait times out
    // first.
    auto isDone = std::make_shared<bool>(false);
    // The flag is passed as a parameter and not captured: the lambda is gone at the end of this
    // statement, while parameters are copied into the coroutine's own frame.
    engine::Forget([](std::shared_ptr<bool> done) -> engine::Task<> {
      co_await Orvessa::Main::MainManager::LoadGeneral();
      *done = true;
    }(isDone));
    ASSERT_TRUE(Pump([&] { return *isDone; }));
  }
};

TEST_F(LoadGeneralTest, AppliesWhatTheReplyHoldsAndKeepsWhatItDoesNot) {
  // In the case of two id-1 rows, (1, 0) comes first and (0, 1) last, so the icon switch ends off
  // and the name switch on; the row with id 3 is passed over. The last cases show the order of
  // work: rows are applied before the terms, so a bad text leaves the switches changed, while a
  // nil row stops the load before usable terms are reached.
  const GeneralCase cases[] = {
      {"no generalList", Reply(std::nullopt, std::nullopt), true, true, kStoredTerms, false},
      {"rows of other ids only", Reply(std::vector{Row(2, 0, 0), Row(7, 0, 0)}, std::nullopt), true,
       true, kStoredTerms, false},
      {"two id-1 rows: the last one's values stay",
       Reply(std::vector{Row(1, 1, 0), Row(3, 1, 1), Row(1, 0, 1)}, std::nullopt), false, true,
       kStoredTerms, false},
      {"a switch is on only for exactly 1", Reply(std::vector{Row(1, 2, -1)}, std::nullopt), false,
       false, kStoredTerms, false},
      {"empty legalTextList", Reply(std::nullopt, std::vector<wire::Ptr<LegalTextDto>>{}), true,
       true, kStoredTerms, false},
      {"the first legal text becomes the terms",
       Reply(std::nullopt, std::vector{Legal("{0} の規約 {x}"), Legal("second")}), true, true,
       "{0} の規約 {x}", false},
      {"a maintenance reply is read like any other",
       Reply(std::vector{Row(1, 0, 0)}, std::vector{Legal("terms")}, "maintenance"), false, false,
       "terms", false},
      // A blank text never replaces the stored terms; what came before it stays applied.
      {"empty terms text", Reply(std::vector{Row(1, 0, 0)}, std::vector{Legal("")}), false, false,
       kStoredTerms, true},
      {"nil terms text", Reply(std::nullopt, std::vector{Legal(std::nullopt)}), true, true,
       kStoredTerms, true},
      {"a nil general row",
       Reply(std::vector<wire::Ptr<GeneralDto>>{nullptr}, std::vector{Legal("terms")}), true, true,
       kStoredTerms, true},
  };
  for (const GeneralCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Set again for each case, because the settings carry over from one to the next. Starting with
    // both on makes any switching off visible.
    SaveData::SetIconTutotrialOnOff(true);
    SaveData::SetNameTutorialOnOff(true);
    SaveData::SetTermsOfService(kStoredTerms);
    SetGeneralReply(test.reply);
    // Cleared so that a failure logged by an earlier case is not counted for this one.
    h.Log().Clear();

    RunLoadGeneral();
    EXPECT_EQ(SaveData::IconTutotrialOnOff(), test.isIconTutorial);
    EXPECT_EQ(SaveData::NameTutorialOnOff(), test.isNameTutorial);
    EXPECT_EQ(SaveData::TermsOfService(), test.terms);
    EXPECT_EQ(HasLineStartingWith("General取得失敗: "), test.isFailureLogged);
  }
}

TEST_F(LoadGeneralTest, SendsTheStoredTermsVersion) {
  // The case without a stored version has to come first, since the 4 stays in the settings.
  // Without one, version 1 is sent.
  for (const std::optional<int> stored : {std::optional<int>(), std::optional<int>(4)}) {
    if (stored) h.GetSettings().SetInt(SaveData::TermsOfServiceVersionKey, *stored);
    RunLoadGeneral();
    EXPECT_EQ(loopback.server.LastRequest()->fields,
              (std::vector<std::pair<std::string, std::string>>{
                  {"legal_ver", std::to_string(stored.value_or(1))}}));
  }
}

// Every failure of the request is logged and leaves the settings as they were.
TEST_F(LoadGeneralTest, AFailedRequestIsLoggedAndChangesNothing) {
  const std::function<void()> failures[] = {
      [this] { loopback.server.SetHttpError(500); },
      [this] { loopback.server.SetGarbage(true); },
      [this] { loopback.server.SetTruncatedBody(true); },
      [this] { loopback.client.SetReachable(false); },
  };
  // Set once before the loop, so a change made by any of the failures would still show in the
  // later rounds.
  SaveData::SetIconTutotrialOnOff(true);
  SaveData::SetTermsOfService(kStoredTerms);
  for (std::size_t i = 0; i < std::size(failures); ++i) {
    SCOPED_TRACE(i);
    // Server and client are both restored first, so that each round meets one fault only.
    loopback.server.ResetSwitches();
    loopback.client.SetReachable(true);
    failures[i]();
    h.Log().Clear();
    RunLoadGeneral();
    EXPECT_TRUE(HasLineStartingWith("General取得失敗: "));
    EXPECT_TRUE(SaveData::IconTutotrialOnOff());
    EXPECT_EQ(SaveData::TermsOfService(), kStoredTerms);
  }
}

}  // namespace
}  // namespace startuptest
