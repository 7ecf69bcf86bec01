#include <optional>
#include <string>
#include <vector>

#include "tests/transitions/TransitionFixture.h"

namespace {

constexpr const char* kRunning = "実行中の遷移処理があります";
constexpr const char* kNoneRunning = "実行中の遷移処理がありません";
constexpr const char* kBusy = "遷移処理中です";
constexpr const char* kNotOpened = "遷移開始演出が実行されていません";
constexpr const char* kClosing = "遷移終了演出実行中です";

// Where the current transition (a change into "Game", behind the join dialog) stands when the
// request comes.
enum class Before { None, Ready, OpenStart, OpenEnd, LoadStart, LoadEnd, CloseStart };
enum class Request { Start, StartForced, Open, OpenForced, FadeInOut, ChangeScene, Close };

struct RequestCase {
  const char* name;
  Before before;
  Request request;
  // The error line the request writes, if any.
  const char* log;
  // A new transition to "Home" becomes current and starts its fade.
  bool isNew;
  // Otherwise: the current transition's state right after the request.
  std::optional<TransitionState> stateAfter;
};

const RequestCase kRequestCases[] = {
    {"NoneStart", Before::None, Request::Start, nullptr, true, {}},
    {"NoneStartForced", Before::None, Request::StartForced, nullptr, true, {}},
    {"NoneOpen", Before::None, Request::Open, nullptr, true, {}},
    {"NoneFadeInOut", Before::None, Request::FadeInOut, nullptr, true, {}},
    {"NoneChangeScene", Before::None, Request::ChangeScene, kNoneRunning, false, {}},
    {"NoneClose", Before::None, Request::Close, kNoneRunning, false, {}},

    {"ReadyStart", Before::Ready, Request::Start, nullptr, true, {}},
    {"ReadyOpenForced", Before::Ready, Request::OpenForced, nullptr, true, {}},
    {"ReadyFadeInOut", Before::Ready, Request::FadeInOut, nullptr, true, {}},
    // Loads its scene again, without effect and without the minimum display time.
    {"ReadyChangeScene", Before::Ready, Request::ChangeScene, nullptr, false,
     TransitionState::LoadStart},
    {"ReadyClose", Before::Ready, Request::Close, kNoneRunning, false, TransitionState::Ready},

    {"OpenStartStart", Before::OpenStart, Request::Start, kRunning, false,
     TransitionState::OpenStart},
    {"OpenStartOpen", Before::OpenStart, Request::Open, kRunning, false,
     TransitionState::OpenStart},
    {"OpenStartStartForced", Before::OpenStart, Request::StartForced, nullptr, true, {}},
    {"OpenStartFadeInOut", Before::OpenStart, Request::FadeInOut, kRunning, false,
     TransitionState::OpenStart},
    {"OpenStartChangeScene", Before::OpenStart, Request::ChangeScene, kBusy, false,
     TransitionState::OpenStart},
    {"OpenStartClose", Before::OpenStart, Request::Close, kNotOpened, false,
     TransitionState::OpenStart},

    {"OpenEndStart", Before::OpenEnd, Request::Start, kRunning, false, TransitionState::OpenEnd},
    {"OpenEndOpen", Before::OpenEnd, Request::Open, kRunning, false, TransitionState::OpenEnd},
    {"OpenEndOpenForced", Before::OpenEnd, Request::OpenForced, nullptr, true, {}},
    {"OpenEndFadeInOut", Before::OpenEnd, Request::FadeInOut, kRunning, false,
     TransitionState::OpenEnd},
    {"OpenEndChangeScene", Before::OpenEnd, Request::ChangeScene, nullptr, false,
     TransitionState::LoadStart},
    // Waits for a later ChangeScene.
    {"OpenEndClose", Before::OpenEnd, Request::Close, nullptr, false, TransitionState::OpenEnd},

    {"LoadStartStart", Before::LoadStart, Request::Start, kRunning, false,
     TransitionState::LoadStart},
    {"LoadStartStartForced", Before::LoadStart, Request::StartForced, nullptr, true, {}},
    {"LoadStartFadeInOut", Before::LoadStart, Request::FadeInOut, kRunning, false,
     TransitionState::LoadStart},
    {"LoadStartChangeScene", Before::LoadStart, Request::ChangeScene, kBusy, false,
     TransitionState::LoadStart},
    {"LoadStartClose", Before::LoadStart, Request::Close, nullptr, false,
     TransitionState::LoadStart},

    {"LoadEndStart", Before::LoadEnd, Request::Start, kRunning, false, TransitionState::LoadEnd},
    {"LoadEndOpen", Before::LoadEnd, Request::Open, kRunning, false, TransitionState::LoadEnd},
    {"LoadEndStartForced", Before::LoadEnd, Request::StartForced, nullptr, true, {}},
    {"LoadEndFadeInOut", Before::LoadEnd, Request::FadeInOut, kRunning, false,
     TransitionState::LoadEnd},
    {"LoadEndChangeScene", Before::LoadEnd, Request::ChangeScene, kBusy, false,
     TransitionState::LoadEnd},
    {"LoadEndClose", Before::LoadEnd, Request::Close, nullptr, false, TransitionState::CloseStart},

    {"CloseStartStart", Before::CloseStart, Request::Start, kRunning, false,
     TransitionState::CloseStart},
    {"CloseStartOpenForced", Before::CloseStart, Request::OpenForced, nullptr, true, {}},
    {"CloseStartFadeInOut", Before::CloseStart, Request::FadeInOut, kRunning, false,
     TransitionState::CloseStart},
    {"CloseStartChangeScene", Before::CloseStart, Request::ChangeScene, kBusy, false,
     TransitionState::CloseStart},
    {"CloseStartClose", Before::CloseStart, Request::Close, kClosing, false,
     TransitionState::CloseStart},
};

class RequestTableTest : public TransitionTest, public ::testing::WithParamInterface<RequestCase> {
protected:
  // Puts a change into "Game" into the state the case names.
  void Reach(Before before) {
    switch (before) {
      case Before::None:
        return;
      case Before::Ready:
        Manager().StartTransition("Game", false);
        ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
        m_Close = testsupport::Start(Manager().CloseTransition());
        ASSERT_TRUE(RunUntilState(TransitionState::Ready));
        return;
      case Before::OpenStart:
        Manager().StartTransition("Game", false);
        m_Headless.RunFrames(2);
        ASSERT_EQ(State(), TransitionState::OpenStart);
        return;
      case Before::OpenEnd:
        m_Open = testsupport::Start(Manager().OpenTransition("Game", false));
        ASSERT_TRUE(RunUntilState(TransitionState::OpenEnd));
        return;
      case Before::LoadStart:
        Manager().StartTransition("Game", false);
        ASSERT_TRUE(RunUntilState(TransitionState::LoadStart));
        m_Headless.RunFrames(2);  // loaded; the join dialog's minimum time is not over
        ASSERT_EQ(ActiveScene(), "Game");
        ASSERT_EQ(State(), TransitionState::LoadStart);
        return;
      case Before::LoadEnd:
        Manager().StartTransition("Game", false);
        ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
        return;
      case Before::CloseStart:
        Manager().StartTransition("Game", false);
        ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
        m_Close = testsupport::Start(Manager().CloseTransition());
        m_Headless.RunFrames(1);
        ASSERT_EQ(State(), TransitionState::CloseStart);
        return;
    }
  }

  void Ask(Request request) {
    switch (request) {
      case Request::Start:
        Manager().StartTransition("Home", false);
        return;
      case Request::StartForced:
        Manager().StartTransition("Home", true);
        return;
      case Request::Open:
        m_Asked = testsupport::Start(Manager().OpenTransition("Home", false));
        return;
      case Request::OpenForced:
        m_Asked = testsupport::Start(Manager().OpenTransition("Home", true));
        return;
      case Request::FadeInOut:
        Manager().FadeInOutTransition("Home", false);
        return;
      case Request::ChangeScene:
        Manager().ChangeScene();
        return;
      case Request::Close:
        m_Asked = testsupport::Start(Manager().CloseTransition());
        return;
    }
  }

  std::shared_ptr<testsupport::Outcome<>> m_Open;
  std::shared_ptr<testsupport::Outcome<>> m_Close;
  std::shared_ptr<testsupport::Outcome<>> m_Asked;
};

TEST_P(RequestTableTest, RequestByStateOfTheCurrentTransition) {
  const RequestCase& c = GetParam();
  StartMain();
  Reach(c.before);
  if (HasFatalFailure()) {
    return;
  }
  const std::shared_ptr<SceneTransition> before = Manager().transition;
  const bool wasJoinShown = before && IsJoinShown();
  m_Headless.Log().Clear();

  Ask(c.request);

  const std::vector<std::string> expectedErrors =
      c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{};
  EXPECT_EQ(Errors(), expectedErrors);
  if (c.isNew) {
    ASSERT_NE(Manager().transition, before);
    EXPECT_EQ(Current().targetSceneName, "Home");
    EXPECT_EQ(Current().transitionEffect, Manager().fadeInOutEffect);
    EXPECT_EQ(State(), TransitionState::OpenStart);
    EXPECT_TRUE(IsFadeShown());
    EXPECT_EQ(FadeAlpha(), 0.0f);
    // A forced or a replacing Start/Open resets the old effect: the join dialog is gone at once.
    // The fade request replaces only a finished transition, whose dialog is closed already.
    EXPECT_FALSE(IsJoinShown());
  } else {
    EXPECT_EQ(Manager().transition, before);
    if (c.stateAfter) {
      EXPECT_EQ(State(), *c.stateAfter);
    }
    if (wasJoinShown && c.request != Request::Close) {
      EXPECT_TRUE(IsJoinShown());
    }
  }
  // A refused request that hands back a task ends at once, without failure.
  if (m_Asked && c.log) {
    m_Headless.RunFrames(1);
    EXPECT_TRUE(m_Asked->isDone);
    EXPECT_FALSE(m_Asked->error);
  }
  // Whatever was asked, the change runs to its end without a failure.
  m_Headless.RunFrames(240);
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
  for (const auto& awaited : {m_Open, m_Close, m_Asked}) {
    if (awaited && awaited->isDone) {
      EXPECT_FALSE(awaited->error);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTableTest, ::testing::ValuesIn(kRequestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& param) {
                           return std::string(param.param.name);
                         });

// The effect belongs to the target scene, compared exactly; the fade request always fades.
TEST_F(TransitionTest, JoinEffectForGameFadeForEveryOtherScene) {
  struct EffectCase {
    const char* scene;
    bool isFadeRequest;
    bool expectJoin;
  };
  const EffectCase cases[] = {
      {"Game", false, true},  {"Home", false, false}, {"Title", false, false},
      {"game", false, false}, {"Game", true, false},
  };
  StartMain();
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.isFadeRequest ? " (fade request)" : ""));
    if (c.isFadeRequest) {
      Manager().FadeInOutTransition(c.scene, false);
    } else {
      Manager().StartTransition(c.scene, false);
    }
    const engine::Ref<TransitionEffectBase> expected =
        c.expectJoin ? engine::Ref<TransitionEffectBase>(Manager().bingoJoinEffect)
                     : engine::Ref<TransitionEffectBase>(Manager().fadeInOutEffect);
    EXPECT_EQ(Current().transitionEffect, expected);
    EXPECT_EQ(c.expectJoin, IsJoinShown());
    EXPECT_EQ(!c.expectJoin, IsFadeShown());
    // Finish this change (an unknown scene ends it in Ready) before the next request.
    m_Headless.RunUntil([this] { return State() != TransitionState::OpenStart; }, 600);
    if (State() == TransitionState::LoadStart || State() == TransitionState::LoadEnd) {
      ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
      auto close = testsupport::Start(Manager().CloseTransition());
      ASSERT_TRUE(RunUntilDone(close));
    }
    ASSERT_EQ(State(), TransitionState::Ready);
  }
}

// The error dialog's return to the title while the home scene's change waits in LoadEnd.
TEST_F(TransitionTest, ForcedTitleDuringARunningTransitionStartsAFreshFade) {
  StartMain();
  Manager().StartTransition("Home", false);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  ASSERT_EQ(ActiveScene(), "Home");
  ASSERT_EQ(FadeAlpha(), 1.0f);
  const std::shared_ptr<SceneTransition> home = Manager().transition;

  Manager().StartTransition("Title", true);
  EXPECT_NE(Manager().transition, home);
  EXPECT_EQ(FadeAlpha(), 0.0f);  // reset, and the new fade starts from transparent
  EXPECT_TRUE(IsFadeShown());
  m_Headless.RunFrames(1);
  EXPECT_GT(FadeAlpha(), 0.0f);
  EXPECT_LT(FadeAlpha(), 0.2f);

  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(ActiveScene(), "Title");
  auto close = testsupport::Start(Manager().CloseTransition());
  ASSERT_TRUE(RunUntilDone(close));
  EXPECT_FALSE(close->error);
  EXPECT_EQ(State(), TransitionState::Ready);
  EXPECT_FALSE(IsFadeShown());
  EXPECT_TRUE(Errors().empty());
}

// A forced request cancels the replaced transition: its fade stops, its load never starts, and
// the close its scene was waiting for ends without failure.
TEST_F(TransitionTest, ForcedRequestCancelsTheReplacedTransitionsSteps) {
  StartMain();
  Manager().StartTransition("Home", false);
  m_Headless.RunFrames(5);
  ASSERT_EQ(State(), TransitionState::OpenStart);
  Manager().StartTransition("Title", true);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(m_LoadedScenes, (std::vector<std::string>{"Main", "Title"}));

  // A join change waiting in OpenEnd, with a close already waiting for its load.
  auto open = testsupport::Start(Manager().OpenTransition("Game", true));
  ASSERT_TRUE(RunUntilState(TransitionState::OpenEnd));
  ASSERT_TRUE(open->isDone);
  auto waitingClose = testsupport::Start(Manager().CloseTransition());
  m_Headless.RunFrames(3);
  ASSERT_FALSE(waitingClose->isDone);
  ASSERT_TRUE(IsJoinShown());

  Manager().StartTransition("Title", true);
  EXPECT_FALSE(IsJoinShown());  // closed at once, without animation
  ASSERT_TRUE(RunUntilDone(waitingClose));
  EXPECT_FALSE(waitingClose->error);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(m_LoadedScenes, (std::vector<std::string>{"Main", "Title", "Title"}));
  EXPECT_FALSE(IsJoinShown());
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

// The ready dialog's retry: a second OpenTransition while the first waits in OpenEnd is refused
// and ends at once; ChangeScene then loads "Game" with the first transition.
TEST_F(TransitionTest, RefusedOpenEndsAtOnceAndChangeSceneUsesTheFirstTransition) {
  StartMain();
  auto first = testsupport::Start(Manager().OpenTransition("Game", false));
  ASSERT_TRUE(RunUntilDone(first));
  const std::shared_ptr<SceneTransition> opened = Manager().transition;
  m_Headless.Log().Clear();

  auto retry = testsupport::Start(Manager().OpenTransition("Game", false));
  m_Headless.RunFrames(1);
  EXPECT_TRUE(retry->isDone);
  EXPECT_EQ(Errors(), std::vector<std::string>{kRunning});
  Manager().ChangeScene();
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(Manager().transition, opened);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_TRUE(IsJoinShown());
}

TEST_F(TransitionTest, SecondCloseWhileOneWaitsIsRefusedAndEndsAtOnce) {
  StartMain();
  Manager().StartTransition("Home", false);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadStart));
  auto first = testsupport::Start(Manager().CloseTransition());
  m_Headless.Log().Clear();
  auto second = testsupport::Start(Manager().CloseTransition());
  m_Headless.RunFrames(1);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(Errors(), std::vector<std::string>{kClosing});
  ASSERT_TRUE(RunUntilDone(first));
  EXPECT_EQ(State(), TransitionState::Ready);
  // A scene that closes again after its transition has closed goes on at once.
  m_Headless.Log().Clear();
  auto late = testsupport::Start(Manager().CloseTransition());
  m_Headless.RunFrames(1);
  EXPECT_TRUE(late->isDone);
  EXPECT_EQ(Errors(), std::vector<std::string>{kNoneRunning});
}

}  // namespace
