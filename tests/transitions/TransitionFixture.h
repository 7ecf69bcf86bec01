/*
 * Sets up a headless game for the transition tests and gives them short ways to drive and observe
 * it. The constructor registers the scenes, and a test then calls StartMain, which has to come
 * before the accessors because they go through the manager created with "Main". From there a test
 * makes a request, runs frames until a state or a task's end is reached, and compares effects,
 * logged errors and loaded scenes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/transition/BingoJoinEffect.h"
#include "foundation/transition/FadeInOutEffect.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "tests/support/BlankScreen.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/TaskOutcome.h"

using TransitionState = SceneTransition::TransitionState;

// A headless engine whose "Main" scene holds the transition manager with its effects, and the
// scenes "Title", "Home" and "Game": bare ones that never close their transition (the test
// drives each step), or screens that close it as their set-up ends (the placeholders of Title
// and Game, and a blank Home).
class TransitionTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  enum class Scenes { Bare, Placeholders };

  explicit TransitionTest(Scenes scenes = Scenes::Bare,
                          engine::PresentationParts parts = testsupport::HeadlessGameParts())
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    engine::SceneManager& registry = m_Headless.GetScenes();
    registry.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
    });
    if (scenes == Scenes::Placeholders) {
      PlaceholderScenes::Register(registry);
      testsupport::RegisterBlankScreen(registry, "Home");
    } else {
      for (const char* name : {"Title", "Home", "Game"}) {
        // The name is captured by value because the builder outlives the loop variable; the
        // pointer stays valid since it refers to a string literal.
        registry.Register(name, [name](engine::World& world) {
          world.CreateObject(std::string(name) + "Screen");
        });
      }
    }
    // Added before StartMain, so the list begins with "Main". Repeated loads are appended again,
    // in load order.
    registry.AddSceneLoadedListener(
        [this](const std::string& name) { m_LoadedScenes.push_back(name); });
  }

  // Has to return void, because the ASSERT macros leave the function with a plain return.
  void StartMain() {
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    ASSERT_NE(Orvessa::SceneTransitionManager::Instance(), nullptr);
  }

  Orvessa::SceneTransitionManager& Manager() {
    return *Orvessa::SceneTransitionManager::Instance();
  }
  // Current and State dereference the manager's transition, so a request must have set it first.
  // They follow whichever transition is current: after a forced request they describe the new one,
  // and a test that needs the old one has to keep its pointer.
  SceneTransition& Current() { return *Manager().transition; }
  TransitionState State() { return Manager().transition->transitionState; }
  FadeInOutEffect& Fade() { return *Manager().fadeInOutEffect; }
  engine::Image& FadeImage() { return *Fade().image; }
  float FadeAlpha() { return FadeImage().GetColor().a; }
  // Visibility and alpha are separate: a fade that has just started is shown with alpha 0.
  bool IsFadeShown() { return Fade().GetGameObject().IsActiveSelf(); }
  Orvessa::BingoJoinEffect& Join() { return *Manager().bingoJoinEffect; }
  Dialog& JoinDialog() { return *Join().dialog; }
  bool IsJoinShown() { return JoinDialog().root->IsActiveSelf(); }

  // Returns false when the state is not reached within the limit; 600 frames are ten seconds at 60
  // frames a second.
  bool RunUntilState(TransitionState state, int maxFrames = 600) {
    return m_Headless.RunUntil([this, state] { return State() == state; }, maxFrames);
  }
  // A task that failed or was cancelled is done too, so callers check its error separately.
  bool RunUntilDone(const std::shared_ptr<testsupport::Outcome<>>& awaited, int maxFrames = 600) {
    return m_Headless.RunUntil([&awaited] { return awaited->isDone; }, maxFrames);
  }
  std::vector<std::string> Errors() { return m_Headless.Log().Texts(engine::LogLevel::Error); }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }

  // Members are constructed in declaration order and m_Ui is built from this engine, so m_Headless
  // has to stay above it; destruction then runs the other way round.
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  std::vector<std::string> m_LoadedScenes;
};
