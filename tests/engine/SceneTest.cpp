/*
 * Runs scene loads in a headless engine and compares the exact order of the calls they cause.
 * Scene builders, app-load hooks and the Recorder components all write to one trace, so their
 * steps can be checked as a single sequence. A test starts the engine on a scene, asks for
 * another, runs frames and takes the trace. A load of a registered scene is carried out by the
 * next frame, while an unregistered name fails at once.
 */
#include "Recorder.h"

#include "engine/core/World.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Scenes : public ::testing::Test {
protected:
  // The builders run when their scene is loaded, not here. In Main, Manager asks to be kept, Child
  // hangs below it and Local stands alone, which gives a scene change all three cases.
  Scenes() {
    SceneManager& scenes = h.GetScenes();
    scenes.Register("Main", [this](World& world) {
      trace.push_back("build Main");
      GameObject& manager = world.CreateObject("Manager");
      manager.AddComponent<Recorder>(trace);
      manager.KeepAcrossScenes();
      world.CreateObject("Child", &manager).AddComponent<Recorder>(trace);
      world.CreateObject("Local").AddComponent<Recorder>(trace);
    });
    scenes.Register("Title", [this](World& world) {
      trace.push_back("build Title");
      world.CreateObject("TitleRoot").AddComponent<Recorder>(trace);
    });
  }
  // Leaves the trace empty, so the next check sees only what happened since.
  Trace Take() { return std::exchange(trace, {}); }

  // Declared before the engine and so destroyed after it: recorders hold a pointer to this trace
  // and may still write to it during teardown.
  Trace trace;
  testing::Headless h;
};

TEST_F(Scenes, FirstSceneRunsTheAppLoadHooksAroundItsAwake) {
  SceneManager& scenes = h.GetScenes();
  // Registered in reverse to show that the phase, not the order of registration, decides.
  scenes.AddAppLoadHook(AppLoadPhase::AfterFirstSceneAwake, [this] { trace.push_back("hook 3"); });
  // The scene is already active and built at this phase, but none of its objects is awake yet.
  scenes.AddAppLoadHook(AppLoadPhase::BeforeFirstSceneAwake, [this, &scenes] {
    trace.push_back("hook 2 in " + scenes.ActiveSceneName());
  });
  scenes.AddAppLoadHook(AppLoadPhase::AfterCodeLoad, [this] { trace.push_back("hook 1"); });
  ASSERT_TRUE(h.GetEngine().Start("Main"));
  EXPECT_EQ(Take(),
            (Trace{"hook 1", "build Main", "hook 2 in Main", "Manager.Awake", "Manager.OnEnable",
                   "Child.Awake", "Child.OnEnable", "Local.Awake", "Local.OnEnable", "hook 3"}));
  h.RunFrames(1);
  EXPECT_EQ(Take().front(), "Manager.Start") << "Start waits for the first frame";
}

TEST_F(Scenes, ASceneChangeDestroysWhatIsNotKept) {
  ASSERT_TRUE(h.GetEngine().Start("Main"));
  h.RunFrames(1);
  Take();
  // This only asks for the load. The next frame still gives the old objects their Update and
  // LateUpdate, then destroys Local and builds Title.
  SceneLoad load = h.GetScenes().LoadSceneAsync("Title");
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(h.GetScenes().ActiveSceneName(), "Main");
  h.RunFrames(1);
  EXPECT_TRUE(load.IsDone());
  EXPECT_FALSE(load.HasFailed());
  EXPECT_EQ(h.GetScenes().ActiveSceneName(), "Title");
  Trace expected{"Manager.Update",   "Child.Update",     "Local.Update",      "Manager.LateUpdate",
                 "Child.LateUpdate", "Local.LateUpdate", "Local.OnDisable",   "Local.OnDestroy",
                 "build Title",      "TitleRoot.Awake",  "TitleRoot.OnEnable"};
  EXPECT_EQ(Take(), expected);
  World& world = h.GetWorld();
  // Child survives without a request of its own, because its parent is kept.
  EXPECT_NE(world.Find("Manager/Child"), nullptr);
  EXPECT_EQ(world.Find("Local"), nullptr);
  EXPECT_NE(world.Find("TitleRoot"), nullptr);
}

TEST_F(Scenes, ANewerLoadSupersedesAPendingOne) {
  ASSERT_TRUE(h.GetEngine().Start("Title"));
  SceneLoad first = h.GetScenes().LoadSceneAsync("Main");
  SceneLoad second = h.GetScenes().LoadSceneAsync("Title");
  // Replacing a load completes it at once, before any frame has run.
  EXPECT_TRUE(first.IsDone()) << "nobody may wait for ever on a replaced load";
  EXPECT_TRUE(first.IsSuperseded());
  Take();
  h.RunFrames(1);
  EXPECT_TRUE(second.IsDone());
  EXPECT_FALSE(second.IsSuperseded());
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "build Main"), 0);
  EXPECT_EQ(h.GetScenes().ActiveSceneName(), "Title");
}

TEST_F(Scenes, AnUnknownNameFailsWithALogAndNeverTouchesFiles) {
  ASSERT_TRUE(h.GetEngine().Start("Title"));
  // Names are matched exactly, so a different case, a path around a real name and an empty name
  // are all just unknown. The failure is reported without waiting for a frame.
  for (const char* name : {"Nowhere", "title", "../Title", "Title/../../etc/passwd", ""}) {
    SceneLoad load = h.GetScenes().LoadSceneAsync(name);
    EXPECT_TRUE(load.IsDone() && load.HasFailed()) << name;
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Scene '" + std::string(name) +
                                                      "' is not registered; it cannot be loaded"));
  }
  h.RunFrames(1);
  EXPECT_EQ(h.GetScenes().ActiveSceneName(), "Title");
}

}  // namespace
}  // namespace engine::test
