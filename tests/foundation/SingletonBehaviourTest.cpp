/*
 * Tests the rules of SingletonBehaviour with two small managers, one bound to its scene and one
 * kept across scenes. A manager becomes the instance when it is added to an active object, its
 * creation hook runs once, and a later copy removes its own object. Lookups go through the static
 * Instance, which gives null and logs an error when there is no manager. Scene loads and removals
 * take effect as frames run, so the tests run frames before they look at the outcome.
 */
#include <gtest/gtest.h>

#include "engine/testing/Headless.h"
#include "foundation/SingletonBehaviour.h"

// Stand-ins for the game's managers, with the namespaces the log lines name.
namespace Orvessa {

// The class passes itself to the template, so each manager type has an instance of its own.
// createCount shows how often the creation hook ran on this very object.
class HomeManager final : public SingletonBehaviour<HomeManager> {
public:
  int createCount = 0;

protected:
  bool DontDestroy() const override { return false; }
  void OnCreate() override { ++createCount; }
};

// The counterpart that answers true to DontDestroy: its object is marked as kept across scenes and
// outlives a scene change.
class SceneTransitionManager final : public SingletonBehaviour<SceneTransitionManager> {
public:
  int createCount = 0;

protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override { ++createCount; }
};

}  // namespace Orvessa

namespace {

using Orvessa::HomeManager;
using Orvessa::SceneTransitionManager;

// The line starts with the namespace and the class name, so renaming either one here breaks the
// match.
constexpr const char* kMissingHome = "Orvessa.HomeManager がありません。";

class SingletonBehaviourTest : public ::testing::Test {
protected:
  engine::World& World() { return m_Headless.GetWorld(); }
  engine::SceneManager& Scenes() { return m_Headless.GetScenes(); }
  engine::LogCapture& Log() { return m_Headless.Log(); }

  engine::testing::Headless m_Headless;
};

TEST_F(SingletonBehaviourTest, AMissingManagerIsLoggedAtEveryLookup) {
  EXPECT_EQ(HomeManager::Instance(), nullptr);
  // The second lookup is deliberate: the miss is logged again each time, so a caller that polls
  // for a manager fills the log.
  EXPECT_EQ(HomeManager::Instance(), nullptr);
  EXPECT_EQ(Log().Count(kMissingHome), 2u);
  EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, kMissingHome));
}

TEST_F(SingletonBehaviourTest, TheFirstManagerIsTheInstanceAndIsCreatedOnce) {
  auto& home = World().CreateObject("HomeManager").AddComponent<HomeManager>();
  EXPECT_EQ(HomeManager::Instance(), &home);
  EXPECT_EQ(home.createCount, 1);
  EXPECT_EQ(Log().Count(kMissingHome), 0u);
  // A scene-bound manager is not kept across scenes.
  EXPECT_FALSE(home.GetGameObject().IsKeptAcrossScenes());
}

TEST_F(SingletonBehaviourTest, ASecondCopyDestroysItsObjectWithoutItsCreationHook) {
  Scenes().Register("Main", [](engine::World& world) {
    world.CreateObject("SceneTransitionManager").AddComponent<SceneTransitionManager>();
    world.CreateObject("SceneTransitionManager (copy)").AddComponent<SceneTransitionManager>();
  });
  ASSERT_TRUE(Scenes().LoadFirstScene("Main"));
  // Right after loading, the first of the two objects is already the instance, before any frame
  // has run.
  auto* first = SceneTransitionManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), "SceneTransitionManager");
  EXPECT_EQ(first->createCount, 1);
  EXPECT_TRUE(first->GetGameObject().IsKeptAcrossScenes());
  // The copy's object is gone only after a frame; until then a search of the world may still find
  // it.
  m_Headless.RunFrames(1);
  EXPECT_EQ(World().Find("SceneTransitionManager (copy)"), nullptr);
  EXPECT_EQ(World().FindObjectsOfType<SceneTransitionManager>().size(), 1u);

  // A copy that comes with a later scene goes too; the persistent one stays the instance.
  Scenes().Register("Home", [](engine::World& world) {
    world.CreateObject("SceneTransitionManager").AddComponent<SceneTransitionManager>();
  });
  Scenes().LoadSceneAsync("Home");
  m_Headless.RunFrames(2);
  EXPECT_EQ(SceneTransitionManager::Instance(), first);
  EXPECT_EQ(first->createCount, 1);
  EXPECT_EQ(World().FindObjectsOfType<SceneTransitionManager>().size(), 1u);
}

TEST_F(SingletonBehaviourTest, ASceneBoundManagerIsGoneWithItsScene) {
  Scenes().Register("Home", [](engine::World& world) {
    world.CreateObject("HomeManager").AddComponent<HomeManager>();
  });
  Scenes().Register("Game", [](engine::World&) {});
  ASSERT_TRUE(Scenes().LoadFirstScene("Home"));
  ASSERT_NE(HomeManager::Instance(), nullptr);

  Scenes().LoadSceneAsync("Game");
  // The load is asynchronous and is complete after these two frames, which the check of the active
  // scene name confirms.
  m_Headless.RunFrames(2);
  ASSERT_EQ(Scenes().ActiveSceneName(), "Game");
  EXPECT_EQ(HomeManager::Instance(), nullptr);
  EXPECT_EQ(HomeManager::Instance(), nullptr);
  // The lookup before the scene change found its manager and logged nothing, so both lines come
  // from the two lookups after it. The same count at the end shows that the new manager was found
  // without another miss.
  EXPECT_EQ(Log().Count(kMissingHome), 2u);

  // Back home, the new manager is the instance from its creation.
  Scenes().LoadSceneAsync("Home");
  m_Headless.RunFrames(2);
  auto* home = HomeManager::Instance();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->createCount, 1);
  EXPECT_EQ(Log().Count(kMissingHome), 2u);
}

TEST_F(SingletonBehaviourTest, AnInactiveManagerIsNotFound) {
  Scenes().Register("Home", [](engine::World& world) { world.CreateObject("Canvas"); });
  ASSERT_TRUE(Scenes().LoadFirstScene("Home"));
  auto& hidden = World().CreateObject("Hidden");
  // Switched off before the component is added, so the manager never gets an active start and does
  // not become the instance.
  hidden.SetActive(false);
  // Drops earlier lines, so that the count below covers only what follows.
  Log().Clear();
  hidden.AddComponent<HomeManager>();
  EXPECT_EQ(HomeManager::Instance(), nullptr);
  EXPECT_GE(Log().Count(kMissingHome), 1u);
}

}  // namespace
