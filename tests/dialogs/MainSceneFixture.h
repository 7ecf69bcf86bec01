/*
 * Prepares a headless engine with the main scene registered, and finds the scene's quit dialog and
 * loading overlay for the tests. Construction does not load the scene: LoadMain has to run before
 * QuitDialog or Overlay can find anything. A derived fixture may hand in other presentation parts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/MainScene.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

// The "Main" scene loaded on a headless engine with the game's assets.
class MainSceneTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  // The presentation needs the engine, so m_Headless must stay declared before m_Ui; members are
  // initialised in that order.
  explicit MainSceneTest(engine::PresentationParts parts)
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    MainScene::Register(m_Headless.GetScenes());
  }
  MainSceneTest() : MainSceneTest(testsupport::HeadlessGameParts()) {}

  void LoadMain() {
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
  }

  Dialog& QuitDialog() {
    auto* quit = m_Headless.GetWorld().FindObjectOfType<Orvessa::AppQuitDialog>();
    EXPECT_NE(quit, nullptr);
    return *quit->dialog;
  }
  Dialog& Overlay() {
    auto* manager = Orvessa::LoadingManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager->loadingDialog->dialog;
  }

  std::size_t SoundRequests(const std::string& name) { return CountPlayed(m_Ui, name); }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
};
