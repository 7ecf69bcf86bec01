#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

// A headless engine with its UI, and dialogs built the way the scenes build them: the Dialog
// on an object with its animator, the root as the first child. The standard clips last 0.25 s
// (15 frames at 60 fps).
class DialogTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  static constexpr float kClipLength = 0.25f;

  static std::shared_ptr<const engine::AnimatorController> Controller(
      float clipLength = kClipLength) {
    auto clip = [clipLength](const char* name) {
      auto made = std::make_shared<engine::AnimationClip>();
      made->name = name;
      made->length = clipLength;
      return made;
    };
    return std::make_shared<engine::AnimatorController>(
        "Dialog A",
        std::vector<engine::AnimatorState>{{"Idle", clip("Idle"), 1.0f},
                                           {"Open", clip("Open"), 1.0f},
                                           {"Close", clip("Close"), 1.0f}},
        "Idle");
  }

  struct Options {
    bool waitOpen = false;
    bool interrupt = false;
    bool forceChange = false;
    bool allWait = false;
    bool autoClose = false;
    float closeTime = 0.0f;
    float clipLength = kClipLength;
  };

  // The dialog's settings are in place before it first comes to life, as a scene has them.
  Dialog& MakeDialog(const std::string& name, const Options& options) {
    engine::GameObject& object = World().CreateObject(name);
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(Controller(options.clipLength));
    engine::GameObject& root = World().CreateObject("Root", &object);
    root.SetActive(false);
    auto& dialog = object.AddComponent<Dialog>();
    dialog.animator = &animator;
    dialog.root = &root;
    dialog.waitOpen = options.waitOpen;
    dialog.interrupt = options.interrupt;
    dialog.forceChange = options.forceChange;
    dialog.allWait = options.allWait;
    dialog.autoClose = options.autoClose;
    dialog.closeTime = options.closeTime;
    object.SetActive(true);
    return dialog;
  }
  Dialog& MakeDialog(const std::string& name) { return MakeDialog(name, Options{}); }

  // Runs frames until the dialog's open (or close) has played; false after a second of frames.
  bool RunUntilOpenEnd(const Dialog& dialog) {
    return m_Headless.RunUntil([&dialog] { return dialog.IsOpenEnd(); }, 60);
  }
  bool RunUntilCloseEnd(const Dialog& dialog) {
    return m_Headless.RunUntil([&dialog] { return dialog.IsCloseEnd(); }, 60);
  }

  engine::World& World() { return m_Headless.GetWorld(); }
  engine::Time& Time() { return m_Headless.GetTime(); }
  engine::LogCapture& Log() { return m_Headless.Log(); }

  std::size_t DialogSounds() { return CountPlayed(m_Ui, "se_dialog"); }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(), testsupport::HeadlessGameParts()};
};
