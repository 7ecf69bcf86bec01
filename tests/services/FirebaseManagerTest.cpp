/*
 * Drives the manager's start, its analytics calls and its remote configuration fetch against local
 * SDK objects whose answers a test can set, hold and release. The start comes first: until the
 * dependency check reports the SDK available, events, user ids and fetches stop in the manager.
 * Asynchronous calls are started as tasks, frames are run on the headless engine, and the outcome
 * is read afterwards. The remote configuration tests also keep a values file on disk, which is
 * read when a fetch is activated, so its content can still change after the start.
 */
#include "services/FirebaseManager.h"

#include "tests/support/TaskOutcome.h"

#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"

#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace Orvessa {
namespace {

using engine::LogLevel;
using platform::AnalyticsParameter;
using platform::DependencyStatus;
using platform::RecordedAnalyticsEvent;

class FirebaseManagerTest : public ::testing::Test {
protected:
  // Starts the service and runs frames until the start has ended.
  void Initialize() {
    const auto outcome = testsupport::Start(firebase.InitializeFirebase());
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 10));
    ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  }

  // The remote configuration's values file, this process's own.
  static std::filesystem::path ValuesFile() {
    // Test processes running side by side share the temporary directory. The process id in the
    // name keeps one from overwriting or deleting another's file.
    return std::filesystem::temp_directory_path() /
           ("orvessa-remote-config-" + std::to_string(getpid()) + ".json");
  }

  // Members are destroyed in reverse order, so the manager goes before the two SDK objects it was
  // built on, and the engine goes last.
  engine::testing::Headless h;
  platform::LocalAnalytics sdk;
  platform::LocalRemoteConfig remoteConfig{ValuesFile()};
  FirebaseManager firebase{sdk, remoteConfig};
};

TEST_F(FirebaseManagerTest, EventsBeforeTheStartAreDroppedWithoutALogLine) {
  firebase.Analytics.SendEvent("first_open");
  // An empty name is an error line once the service has started. Here it leaves none, so the check
  // for a started service must come before the checks of the name.
  firebase.Analytics.SendEvent("");
  firebase.Analytics.SetUserId("5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64");
  EXPECT_TRUE(sdk.Events().empty());
  EXPECT_FALSE(sdk.UserId());
  EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(FirebaseManagerTest, AnAvailableSdkStartsCollectionAndSendsEvents) {
  Initialize();
  EXPECT_TRUE(firebase.IsInitialized());
  EXPECT_TRUE(sdk.IsCollectionEnabled());

  firebase.Analytics.SendEvent("tutorial_firstTap");
  EXPECT_EQ(sdk.Events(), (std::vector<RecordedAnalyticsEvent>{{"tutorial_firstTap", {}}}));
  // The debug line is the event's name followed by 送信, "sent".
  EXPECT_TRUE(h.Log().Contains(LogLevel::Debug, "tutorial_firstTap送信"));
}

TEST_F(FirebaseManagerTest, TheStartWaitsForTheDependencyCheck) {
  // Held before the start, because an answer given at once would leave no waiting time to observe.
  sdk.DependencyCheck().Hold();
  const auto outcome = testsupport::Start(firebase.InitializeFirebase());
  h.RunFrames(5);
  EXPECT_FALSE(outcome->isDone);
  // An event sent while the check is still open must not reach the SDK, just as before the start.
  firebase.Analytics.SendEvent("first_open");
  EXPECT_TRUE(sdk.Events().empty());

  sdk.DependencyCheck().Release();
  h.RunFrames(1);
  EXPECT_TRUE(outcome->isDone);
  EXPECT_TRUE(firebase.IsInitialized());
}

TEST_F(FirebaseManagerTest, AnUnavailableOrFailedCheckIsLoggedAndLeavesTheServiceOff) {
  sdk.DependencyCheck().AnswerWith(DependencyStatus::Missing);
  // Initialize asserts that the task ended without an error, so both calls in this test also check
  // that an unresolved dependency is not passed on to the caller.
  Initialize();
  EXPECT_FALSE(firebase.IsInitialized());
  EXPECT_TRUE(
      h.Log().Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: Missing"));

  // A check that breaks does not fail start-up either.
  sdk.DependencyCheck().FailWith("play services crashed");
  // The same manager is started a second time. The new log text shows that an earlier unsuccessful
  // start does not keep the check from running again.
  Initialize();
  EXPECT_FALSE(firebase.IsInitialized());
  EXPECT_TRUE(h.Log().Contains(
      LogLevel::Error, "Could not resolve all Firebase dependencies: play services crashed"));

  firebase.Analytics.SendEvent("first_open");
  EXPECT_TRUE(sdk.Events().empty());
  EXPECT_FALSE(sdk.IsCollectionEnabled());
}

TEST_F(FirebaseManagerTest, EachMisuseOfSendEventIsOneErrorLineAndSendsNothing) {
  Initialize();
  struct Misuse {
    std::string name;
    std::string parameterName;
    std::optional<AnalyticsParameterValue> value;
    const char* error;
  };
  // The first row has all three parts wrong and still gives only the message about the name, so a
  // bad name must end the call. Blank counts as empty, and blank includes a tab and the full-width
  // space U+3000; a test for ASCII spaces alone would let the third row through.
  const Misuse misuses[] = {
      {"", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {" \t", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"\u3000", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"", "stage", 1, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"stage_clear", "", 1, "Analytics.SendEvent：パラメータ名ちゃんと入れてね"},
      {"stage_clear", "  ", std::string("x"), "Analytics.SendEvent：パラメータ名ちゃんと入れてね"},
      {"stage_clear", "stage", std::nullopt,
       "Analytics.SendEvent：パラメータの値は int/long/float/double/string のどれかにしようね"},
  };
  for (const auto& misuse : misuses) {
    // Each row is compared with the complete list of error texts, so lines of the row before must
    // be gone.
    h.Log().Clear();
    firebase.Analytics.SendEvent(misuse.name, misuse.parameterName, misuse.value);
    EXPECT_EQ(h.Log().Texts(LogLevel::Error), std::vector<std::string>{misuse.error})
        << misuse.name;
  }
  EXPECT_TRUE(sdk.Events().empty());
}

TEST_F(FirebaseManagerTest, OneParameterTravelsWithItsTypeAndFloatsAsDoubles) {
  Initialize();
  h.Log().Clear();
  firebase.Analytics.SendEvent("e", "int", std::int32_t{3});
  // 1 << 40 is 1,099,511,627,776, too large for 32 bits, so a value narrowed on the way would not
  // compare equal.
  firebase.Analytics.SendEvent("e", "long", std::int64_t{1} << 40);
  // 0.5 is exact in both float and double, so the widened value equals the double 0.5 expected
  // below. A value such as 0.1f would not equal 0.1 after widening.
  firebase.Analytics.SendEvent("e", "float", 0.5f);
  firebase.Analytics.SendEvent("e", "double", 0.25);
  firebase.Analytics.SendEvent("e", "string", std::string("jp"));
  EXPECT_EQ(sdk.Events(), (std::vector<RecordedAnalyticsEvent>{
                              {"e", {AnalyticsParameter{"int", std::int32_t{3}}}},
                              {"e", {AnalyticsParameter{"long", std::int64_t{1} << 40}}},
                              {"e", {AnalyticsParameter{"float", 0.5}}},
                              {"e", {AnalyticsParameter{"double", 0.25}}},
                              {"e", {AnalyticsParameter{"string", std::string("jp")}}},
                          }));
  EXPECT_TRUE(h.Log().Texts(LogLevel::Debug).empty()) << "only a plain event has the debug line";
}

TEST_F(FirebaseManagerTest, TheUserIdReachesTheSdkButNeverTheLog) {
  Initialize();
  const std::string generateId = "5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64";
  firebase.Analytics.SetUserId(generateId);
  EXPECT_EQ(sdk.UserId(), generateId);
  // The lines are not filtered by level, so an id in a debug line would fail the test too.
  for (const auto& line : h.Log().Lines())
    EXPECT_EQ(line.text.find(generateId), std::string::npos) << line.text;
}

// The remote configuration over a values file of the test's own, with a completion action that
// counts its runs.
class RemoteConfigTest : public FirebaseManagerTest {
protected:
  RemoteConfigTest() {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // fetch reads it. ad_rate is a JSON number here and comes back as the text "3".
    std::ofstream(ValuesFile()) << R"({"welcome_text": "hello", "ad_rate": 3})";
    firebase.RemoteConfig.OnFetchComplete = [this] { ++completeRuns; };
  }
  ~RemoteConfigTest() override { std::filesystem::remove(ValuesFile()); }

  // Starts a fetch and runs a few frames, enough for any answer that comes.
  std::shared_ptr<testsupport::Outcome<void>> Fetch() {
    auto outcome = testsupport::Start(firebase.RemoteConfig.FetchRemoteConfig());
    // A fixed number of frames rather than a wait for the end: a held answer leaves the task open,
    // and callers check for exactly that.
    h.RunFrames(5);
    return outcome;
  }
  std::vector<std::string> RemoteConfigLines() {
    std::vector<std::string> lines;
    for (const auto& line : h.Log().Lines()) {
      // Keeps the manager's own fetch lines, so that other log lines do not disturb the exact
      // comparison with the expected list.
      if (line.text.starts_with("RemoteConfig.FetchRemoteConfig")) lines.push_back(line.text);
    }
    return lines;
  }

  int completeRuns = 0;
};

// What GetValue returns for a key without an activated value. The comparison covers the source as
// well as the text, so kHello matches only a value that came from the remote side.
const platform::RemoteConfigValue kNoValue{};
const platform::RemoteConfigValue kHello{"hello", platform::RemoteConfigSource::Remote};

TEST_F(RemoteConfigTest, BeforeTheStartNothingReachesTheSdk) {
  // Initialize is left out on purpose of this case: the task still ends within the five frames,
  // but neither settings nor a fetch reach the SDK and the completion action stays unused.
  const auto outcome = Fetch();
  EXPECT_TRUE(outcome->isDone);
  EXPECT_TRUE(remoteConfig.SettingsCalls().empty());
  EXPECT_EQ(remoteConfig.FetchCount(), 0);
  EXPECT_FALSE(firebase.RemoteConfig.IsFetched());
  EXPECT_EQ(completeRuns, 0);
  EXPECT_EQ(firebase.RemoteConfig.GetValue("welcome_text"), kNoValue);
}

// One answer of the SDK and what must follow from it. isFetched and welcome are separate
// expectations because an answer of false counts as fetched and yet leaves welcome_text without a
// value.
struct FetchCase {
  const char* name;
  std::function<void(platform::ScriptedAnswer<bool>&)> script;
  std::vector<std::string> lines;  // the manager's own lines about the fetch
  bool isDone;
  bool isFetched;
  platform::RemoteConfigValue welcome;
};

class RemoteConfigAnswerTest : public RemoteConfigTest,
                               public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigAnswerTest, EachAnswerOfTheSdk) {
  const FetchCase& c = GetParam();
  Initialize();
  // The script has to run before Fetch, which starts the request and runs frames at once.
  c.script(remoteConfig.FetchAnswer());
  const auto outcome = Fetch();
  // In the NeverAnswers case the task is still open after this wait, so the manager puts no time
  // limit of its own on the SDK's answer.
  h.RunFrames(600);  // ten seconds, longer than the fetch time-out the SDK is given

  // The complete list is compared, so settings handed over twice would fail here as well as wrong
  // numbers.
  EXPECT_EQ(remoteConfig.SettingsCalls(),
            (std::vector<platform::RemoteConfigSettings>{{5000, 43'200'000}}));
  EXPECT_EQ(remoteConfig.FetchCount(), 1);
  EXPECT_EQ(outcome->isDone, c.isDone);
  EXPECT_FALSE(outcome->error) << "a fetch never fails its caller: " << outcome->ErrorText();
  EXPECT_EQ(RemoteConfigLines(), c.lines);
  EXPECT_EQ(firebase.RemoteConfig.IsFetched(), c.isFetched);
  EXPECT_EQ(completeRuns, c.isFetched ? 1 : 0);
  EXPECT_EQ(firebase.RemoteConfig.GetValue("welcome_text"), c.welcome);

  // The next fetch that completes runs the action if it is still set; a run action is gone.
  remoteConfig.FetchAnswer().AnswerWith(true);
  // Ends the hold of the NeverAnswers case, whose first task is still waiting.
  remoteConfig.FetchAnswer().Release();
  EXPECT_TRUE(Fetch()->isDone);
  // One run in total, whatever came before. True and False ran the action in the first fetch, and
  // it must not run again. Fails left it set, so it runs now. In NeverAnswers the released fetch
  // and the new one share a single run.
  EXPECT_EQ(completeRuns, 1);
  EXPECT_TRUE(firebase.RemoteConfig.IsFetched());
  // Holds after the False and Fails cases too, whose first fetch had left the value empty.
  EXPECT_EQ(firebase.RemoteConfig.GetValue("welcome_text"), kHello);
  EXPECT_EQ(firebase.RemoteConfig.GetValue("ad_rate"),
            (platform::RemoteConfigValue{"3", platform::RemoteConfigSource::Remote}));
}

// The name of a case becomes part of the test's name, so names must be unique and made of
// characters GoogleTest accepts there. Only a failure or a missing answer leaves isFetched false.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigAnswerTest,
    ::testing::Values(
        FetchCase{"True",
                  [](auto& fetch) { fetch.AnswerWith(true); },
                  {"RemoteConfig.FetchRemoteConfig：フェッチ成功"},
                  true,
                  true,
                  kHello},
        FetchCase{"False",
                  [](auto& fetch) { fetch.AnswerWith(false); },
                  {"RemoteConfig.FetchRemoteConfig：フェッチ失敗 or 前回のキャッシュが残っている"},
                  true,
                  true,
                  kNoValue},
        FetchCase{"Fails",
                  [](auto& fetch) { fetch.FailWith("network unreachable"); },
                  {"RemoteConfig.FetchRemoteConfig failed: network unreachable"},
                  true,
                  false,
                  kNoValue},
        FetchCase{"NeverAnswers", [](auto& fetch) { fetch.Hold(); }, {}, false, false, kNoValue}),
    [](const ::testing::TestParamInfo<FetchCase>& param) { return std::string(param.param.name); });

TEST_F(RemoteConfigTest, TheFetchWaitsForTheSettings) {
  Initialize();
  remoteConfig.SettingsAnswer().Hold();
  const auto outcome = Fetch();
  // Frames have run by now, yet no fetch was issued: it has to wait until the SDK has taken the
  // settings.
  EXPECT_EQ(remoteConfig.FetchCount(), 0);
  remoteConfig.SettingsAnswer().Release();
  h.RunFrames(3);
  EXPECT_EQ(remoteConfig.FetchCount(), 1);
  EXPECT_TRUE(outcome->isDone);
  EXPECT_EQ(completeRuns, 1);
}

TEST_F(RemoteConfigTest, AnUnreadableValuesFileActivatesNothing) {
  Initialize();
  // Replaces the file the constructor wrote. The fetch itself still gets its answer and counts as
  // fetched; the activation is what finds no values, and it says so in a warning.
  std::ofstream(ValuesFile()) << "not json";
  EXPECT_TRUE(Fetch()->isDone);
  EXPECT_TRUE(firebase.RemoteConfig.IsFetched());
  EXPECT_EQ(firebase.RemoteConfig.GetValue("welcome_text"), kNoValue);
  EXPECT_TRUE(h.Log().Contains(
      LogLevel::Warning, "[RemoteConfig] no configuration object in " + ValuesFile().string()));
}

}  // namespace
}  // namespace Orvessa
