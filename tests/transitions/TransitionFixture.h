#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/tasks/Task.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/transition/BingoJoinEffect.h"
#include "foundation/transition/FadeInOutEffect.h"
#include "foundation/transition/SceneTransitionManager.h"

using TransitionState = SceneTransition::TransitionState;

// How an awaited task ended, for tests that start one and run frames.
struct Awaited {
  bool isDone = false;
  std::exception_ptr error;
};

inline engine::Task<> TrackTask(engine::Task<> task, std::shared_ptr<Awaited> awaited) {
  try {
    co_await task;
  } catch (...) {
    awaited->error = std::current_exception();
  }
  awaited->isDone = true;
}

inline std::shared_ptr<Awaited> Track(engine::Task<> task) {
  auto awaited = std::make_shared<Awaited>();
  engine::Forget(TrackTask(std::move(task), awaited));
  return awaited;
}

// A headless engine whose "Main" scene holds the transition manager with its effects, and the
// scenes "Title", "Home" and "Game": bare ones that never close their transition (the test
// drives each step), or the placeholder screens that close it as their set-up ends.
class TransitionTest : public ::testing::Test {
protected:
  enum class Scenes { Bare, Placeholders };

  explicit TransitionTest(Scenes scenes = Scenes::Bare, engine::PresentationParts parts = HeadlessParts())
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    SoundManager::Reset();
    engine::SceneManager& registry = m_Headless.GetScenes();
    registry.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
    });
    if (scenes == Scenes::Placeholders) {
      PlaceholderScenes::Register(registry);
    } else {
      for (const char* name : {"Title", "Home", "Game"}) {
        registry.Register(name, [name](engine::World& world) { world.CreateObject(std::string(name) + "Screen"); });
      }
    }
    registry.AddSceneLoadedListener([this](const std::string& name) { m_LoadedScenes.push_back(name); });
  }
  ~TransitionTest() override { SoundManager::Reset(); }

  static std::unique_ptr<engine::Assets> GameAssets() {
    return std::make_unique<engine::Assets>(engine::Assets::DefaultRoot());
  }
  static engine::PresentationParts HeadlessParts() { return engine::Presentation::Headless(GameAssets()); }

  void StartMain() {
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    ASSERT_NE(Orvessa::SceneTransitionManager::Instance(), nullptr);
  }

  Orvessa::SceneTransitionManager& Manager() { return *Orvessa::SceneTransitionManager::Instance(); }
  SceneTransition& Current() { return *Manager().transition; }
  TransitionState State() { return Manager().transition->transitionState; }
  FadeInOutEffect& Fade() { return *Manager().fadeInOutEffect; }
  engine::Image& FadeImage() { return *Fade().image; }
  float FadeAlpha() { return FadeImage().GetColor().a; }
  bool IsFadeShown() { return Fade().GetGameObject().IsActiveSelf(); }
  Orvessa::BingoJoinEffect& Join() { return *Manager().bingoJoinEffect; }
  Dialog& JoinDialog() { return *Join().dialog; }
  bool IsJoinShown() { return JoinDialog().root->IsActiveSelf(); }

  bool RunUntilState(TransitionState state, int maxFrames = 600) {
    return m_Headless.RunUntil([this, state] { return State() == state; }, maxFrames);
  }
  bool RunUntilDone(const std::shared_ptr<Awaited>& awaited, int maxFrames = 600) {
    return m_Headless.RunUntil([&awaited] { return awaited->isDone; }, maxFrames);
  }
  std::vector<std::string> Errors() { return m_Headless.Log().Texts(engine::LogLevel::Error); }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  std::vector<std::string> m_LoadedScenes;
};
