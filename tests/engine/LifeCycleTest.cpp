/*
 * Pins the order in which the engine calls a component's life-cycle steps. Components append their
 * name and step to one shared trace, and the tests compare the whole list, so a missing, extra or
 * misplaced call fails. Awake, OnEnable and OnDisable are recorded as soon as the triggering call
 * returns, while Start, the updates and destruction need RunFrames. Later tests use the same world
 * to check handles, reparenting, type searches and application notifications.
 */
#include "Recorder.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class LifeCycle : public ::testing::Test {
protected:
  // The active state is set before the component is added, because adding it to an active object
  // would record OnEnable at once and spoil the inactive case.
  Recorder& Make(const char* name, GameObject* parent = nullptr, bool isActive = true) {
    GameObject& object = h.GetWorld().CreateObject(name, parent);
    object.SetActive(isActive);
    return object.AddComponent<Recorder>(trace);
  }
  // Hands over the trace and leaves it empty, so the next comparison sees only what was recorded
  // since this call.
  Trace Take() { return std::exchange(trace, {}); }

  Trace trace;  // outlives the engine, whose shutdown still records OnDestroy
  testing::Headless h;
};

TEST_F(LifeCycle, RunsInOrderAndAwakesInactiveObjects) {
  Recorder& active = Make("A");
  Recorder& inactive = Make("B", nullptr, false);
  EXPECT_EQ(Take(), (Trace{"A.Awake", "A.OnEnable", "B.Awake"}));

  h.RunFrames(1);
  EXPECT_EQ(Take(), (Trace{"A.Start", "A.Update", "A.LateUpdate"}));

  inactive.GetGameObject().SetActive(true);
  EXPECT_EQ(Take(), (Trace{"B.OnEnable"}));
  h.RunFrames(1);
  // Every Start of a frame runs before its first Update.
  EXPECT_EQ(Take(), (Trace{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

  active.GetGameObject().Destroy();
  EXPECT_TRUE(Take().empty()) << "destruction waits for the frame's end";
  // A is already marked, so it gets no updates in this frame, only OnDisable and OnDestroy after
  // B's steps.
  h.RunFrames(1);
  EXPECT_EQ(Take(), (Trace{"B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

// Components with only one step of their own, or none, beside each other.
class UpdateOnly : public Component {
public:
  explicit UpdateOnly(Trace& trace) : m_Trace(&trace) {}
  void Update() override { m_Trace->push_back(Name() + ".Update"); }

private:
  Trace* m_Trace;
};
class LateUpdateOnly : public Component {
public:
  explicit LateUpdateOnly(Trace& trace) : m_Trace(&trace) {}
  void LateUpdate() override { m_Trace->push_back(Name() + ".LateUpdate"); }

private:
  Trace* m_Trace;
};
// Placed between the recording components to show that one without steps does not disturb the
// others' order.
class NoSteps : public Component {};

TEST_F(LifeCycle, EachStepReachesOnlyItsOwnersInCreationOrderThroughDestroysAndAdditions) {
  World& world = h.GetWorld();
  auto make = [&world](const char* name) -> GameObject& { return world.CreateObject(name); };
  make("Q1").AddComponent<NoSteps>();
  UpdateOnly& a = make("A").AddComponent<UpdateOnly>(trace);
  make("B").AddComponent<LateUpdateOnly>(trace);
  make("Q2").AddComponent<NoSteps>();
  make("C").AddComponent<UpdateOnly>(trace);
  // Two frames, so that the order is shown to hold from one frame to the next.
  h.RunFrames(2);
  EXPECT_EQ(Take(), (Trace{"A.Update", "C.Update", "B.LateUpdate", "A.Update", "C.Update",
                           "B.LateUpdate"}));

  a.GetGameObject().Destroy();
  make("D").AddComponent<UpdateOnly>(trace);
  make("Q3").AddComponent<NoSteps>();
  make("E").AddComponent<LateUpdateOnly>(trace);
  h.RunFrames(2);
  // The destroyed one is not called again; the new ones run after the older ones.
  EXPECT_EQ(Take(), (Trace{"C.Update", "D.Update", "B.LateUpdate", "E.LateUpdate", "C.Update",
                           "D.Update", "B.LateUpdate", "E.LateUpdate"}));
}

TEST_F(LifeCycle, DisablingStopsUpdatesAndEnablingDoesNotStartAgain) {
  Recorder& a = Make("A");
  h.RunFrames(1);
  Take();
  // Disabling and enabling are recorded at once, and the frame between them adds nothing. Start
  // ran in the first frame and must not appear again.
  a.SetEnabled(false);
  h.RunFrames(1);
  a.SetEnabled(true);
  h.RunFrames(1);
  EXPECT_EQ(Take(), (Trace{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifeCycle, ParentDeactivationReachesChildrenAndDestroyGoesParentFirst) {
  Recorder& parent = Make("P");
  Make("C", &parent.GetGameObject());
  h.RunFrames(1);
  Take();
  parent.GetGameObject().SetActive(false);
  EXPECT_EQ(Take(), (Trace{"P.OnDisable", "C.OnDisable"}));
  parent.GetGameObject().SetActive(true);
  EXPECT_EQ(Take(), (Trace{"P.OnEnable", "C.OnEnable"}));

  parent.GetGameObject().Destroy();
  parent.GetGameObject().Destroy();  // the second request is skipped
  h.RunFrames(1);
  // The whole subtree is disabled before any of it is destroyed, so C.OnDisable comes ahead of
  // P.OnDestroy.
  Trace expected{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"};
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(h.GetWorld().ObjectCount(), 0u);
}

// Removes its own object when another of its kind already lives, as the managers do.
class OnlyOne : public Recorder {
public:
  using Recorder::Recorder;

protected:
  void Awake() override {
    Recorder::Awake();
    // The search returns the first live object of the type. The first instance therefore finds
    // itself and stays, while a second finds the first and destroys its own object.
    if (GetWorld().FindObjectOfType<OnlyOne>() != this) GetGameObject().Destroy();
  }
};

TEST_F(LifeCycle, AnObjectDestroyedInAwakeNeverStartsOrUpdates) {
  h.GetWorld().CreateObject("First").AddComponent<OnlyOne>(trace);
  GameObject& second = h.GetWorld().CreateObject("Second");
  second.AddComponent<OnlyOne>(trace);
  // The parent is already marked for destruction here, yet the child still gets Awake and OnEnable
  // at once. It then goes down with the parent without ever starting.
  h.GetWorld().CreateObject("Child", &second).AddComponent<Recorder>(trace);
  h.RunFrames(1);
  EXPECT_EQ(Take(), (Trace{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable",
                           "Child.Awake", "Child.OnEnable", "First.Start", "First.Update",
                           "First.LateUpdate", "Second.OnDisable", "Child.OnDisable",
                           "Second.OnDestroy", "Child.OnDestroy"}));
}

TEST_F(LifeCycle, InactiveComponentIsDestroyedWithoutOnDisable) {
  Recorder& b = Make("B", nullptr, false);
  Take();
  // Destroys the component alone: its object stays in the world as a root with an empty component
  // list.
  h.GetWorld().Destroy(b);
  h.RunFrames(1);
  EXPECT_EQ(Take(), (Trace{"B.OnDestroy"}));
  EXPECT_TRUE(h.GetWorld().Roots().front()->Components().empty());
}

TEST_F(LifeCycle, HandlesReadEmptyOnlyAfterTheFrameEnds) {
  Recorder& a = Make("A");
  Ref<GameObject> object = &a.GetGameObject();
  Ref<Recorder> component = &a;
  a.GetGameObject().Destroy();
  EXPECT_TRUE(object && component);
  EXPECT_TRUE(object->IsDestroying());
  h.RunFrames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  // The slot is reused by the next object; the old handle still names nothing.
  GameObject& next = h.GetWorld().CreateObject("Next");
  // Both handles carry the same index, so the old one can read empty only if more than the index
  // is compared.
  EXPECT_EQ(next.Id().index, object.Id().index);
  EXPECT_FALSE(object);
}

// Moves itself under another root from inside OnEnable, while the tree is being walked.
class Mover : public Component {
public:
  explicit Mover(GameObject& target) : m_Target(&target) {}
  void OnEnable() override { GetGameObject().SetParent(m_Target.Get()); }

private:
  Ref<GameObject> m_Target;
};

TEST_F(LifeCycle, ReparentingDuringAWalkWaitsForTheWalkToEnd) {
  World& world = h.GetWorld();
  GameObject& target = world.CreateObject("Target");
  GameObject& parent = world.CreateObject("Parent");
  // Must be inactive while the children are filled, or the mover would change parents on being
  // added instead of during the walk below.
  parent.SetActive(false);
  GameObject& child = world.CreateObject("Child", &parent);
  GameObject& sibling = world.CreateObject("Sibling", &parent);
  sibling.AddComponent<Recorder>(trace);
  child.AddComponent<Mover>(target);  // inactive: only Awake
  Take();

  // Child comes first and moves away in its OnEnable. Sibling must still be reached, and the move
  // must be complete when this call returns.
  parent.SetActive(true);
  EXPECT_EQ(child.Parent(), &target);
  EXPECT_EQ(Take(), (Trace{"Sibling.OnEnable"})) << "the walk went on over the old children";
  EXPECT_EQ(world.Find("Target/Child"), &child);
}

TEST_F(LifeCycle, FindsTheFirstLiveObjectOfAType) {
  World& world = h.GetWorld();
  Recorder& hidden = Make("Hidden", nullptr, false);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr) << "inactive objects are not found";
  Recorder& first = Make("First");
  Recorder& second = Make("Second");
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &first);
  first.GetGameObject().Destroy();
  // No frame has run since the destroy request, so the mark alone is enough to hide the first
  // object from the search.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &second) << "objects on their way out are skipped";
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  (void)hidden;
}

TEST_F(LifeCycle, ApplicationNotificationsReachLiveComponents) {
  struct Listener : Component {
    int focusChanges = 0;
    int quits = 0;
    void OnApplicationFocus(bool) override { ++focusChanges; }
    void OnApplicationQuit() override { ++quits; }
  };
  Listener& listener = h.GetWorld().CreateObject("L").AddComponent<Listener>();
  Application& app = h.GetEngine().GetApplication();
  app.SetFocused(false);
  // Repeats the current state and so must not notify: false, false, true makes two changes, not
  // three.
  app.SetFocused(false);
  app.SetFocused(true);
  app.Quit();
  // The listener hears of the quit once even though no frame runs.
  h.GetEngine().Run(10);
  EXPECT_EQ(listener.focusChanges, 2);
  EXPECT_EQ(listener.quits, 1);
  EXPECT_EQ(h.GetTime().FrameCount(), 0) << "a quit asked for stops the loop before the next frame";
}

}  // namespace
}  // namespace engine::test
