/*
 * Drives dialogs through opening, closing, queueing, forced changes and auto close on a headless
 * engine, and checks their state, flags, events and sounds. A test builds its dialogs with
 * MakeDialog, makes a request, then steps frames, because a requested animation advances only
 * while frames run. Checks placed right after a request see what it does at once; checks after a
 * run of frames see what the update loop made of it. Dialogs with waitOpen share one queue, which
 * Dialog::AnyOpen reports on, so the order of requests between dialogs matters.
 */
#include <string>
#include <vector>

#include "tests/dialogs/DialogFixture.h"

namespace {

using State = Dialog::DialogState;

// Records the events of a dialog, with what the listener could see when it ran.
struct EventLog {
  // Lines are kept in the order of the calls, so comparing the whole vector also proves that no
  // other event ran.
  std::vector<std::string> lines;

  // The listeners keep a pointer to this log, so it must stay in place for as long as the dialog
  // can raise events.
  void Watch(Dialog& dialog) {
    const engine::Ref<Dialog> ref(dialog);
    // The outer call fixes the label and returns the listener. The flags are read when the event
    // runs, not here: a close starting on a fully opened dialog is logged as "closeStart openEnd
    // shown".
    auto note = [this, ref](const char* what) {
      return [this, ref, what] {
        lines.push_back(std::string(what) + (ref->IsOpenEnd() ? " openEnd" : "") +
                        (ref->IsCloseEnd() ? " closeEnd" : "") + (ref->IsActive() ? " shown" : ""));
      };
    };
    dialog.openStartEvent.AddListener(note("openStart"));
    dialog.openEndEvent.AddListener(note("openEnd"));
    dialog.closeStartEvent.AddListener(note("closeStart"));
    dialog.closeEndEvent.AddListener(note("closeEnd"));
  }
};

TEST_F(DialogTest, OpenAndCloseRunTheirSequenceWithEvents) {
  Dialog& dialog = MakeDialog("Dialog");
  EventLog events;
  events.Watch(dialog);

  dialog.Open(true);
  // No frame has run yet, so the sound and the start event both come from the request itself.
  EXPECT_EQ(DialogSounds(), 1u);
  // The start listener runs before the root is shown.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"openStart"}));
  EXPECT_EQ(dialog.State(), State::Open);
  EXPECT_TRUE(dialog.IsActive());
  EXPECT_TRUE(dialog.IsAnime());
  EXPECT_FALSE(dialog.IsOpenEnd());

  ASSERT_TRUE(RunUntilOpenEnd(dialog));
  EXPECT_FALSE(dialog.IsAnime());
  // The end listener runs before the flag turns true.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"openStart", "openEnd shown"}));

  dialog.Close();
  EXPECT_EQ(dialog.State(), State::Close);
  EXPECT_TRUE(dialog.IsActive());
  ASSERT_TRUE(RunUntilCloseEnd(dialog));
  EXPECT_FALSE(dialog.IsActive());
  // The open flag stays true through the whole close, and the root is hidden only after the end
  // listener has run, hence "openEnd shown" on both close lines.
  EXPECT_EQ(events.lines,
            (std::vector<std::string>{"openStart", "openEnd shown", "closeStart openEnd shown",
                                      "closeEnd openEnd shown"}));

  // A second open clears both flags until its own animations have played.
  dialog.Open(false);
  EXPECT_FALSE(dialog.IsOpenEnd());
  EXPECT_FALSE(dialog.IsCloseEnd());
  ASSERT_TRUE(RunUntilOpenEnd(dialog));
  EXPECT_FALSE(dialog.IsCloseEnd());
}

TEST_F(DialogTest, TheOpenAnimationTakesItsClipsLength) {
  Dialog& dialog = MakeDialog("Dialog");
  dialog.Open(false);
  int frames = 0;
  // The bound keeps a dialog that never finishes from hanging the test; it would leave the loop
  // with 60 frames and fail the upper limit.
  while (!dialog.IsOpenEnd() && frames < 60) {
    m_Headless.RunFrames(1);
    ++frames;
  }
  // 15 frames of clip, seen running one frame after the request, ended one frame later.
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 17);
}

TEST_F(DialogTest, RequestsDuringAnAnimationAreDropped) {
  Dialog& plain = MakeDialog("Plain");
  plain.Open(false);
  // Three frames are 0.05 s, well inside the 0.25 s clip.
  m_Headless.RunFrames(3);
  plain.Close();  // lost: the open animation is still playing
  EXPECT_EQ(plain.State(), State::Open);
  ASSERT_TRUE(RunUntilOpenEnd(plain));
  // Twice the length of a clip: a close that had been put off instead of dropped would show by
  // now.
  m_Headless.RunFrames(30);
  EXPECT_EQ(plain.State(), State::Open);
  EXPECT_TRUE(plain.IsActive());

  // The same state again changes nothing but the sound.
  EventLog events;
  events.Watch(plain);
  plain.Open(true);
  // The first open was silent, so the one sound counted here belongs to the repeated request.
  EXPECT_EQ(DialogSounds(), 1u);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_FALSE(plain.IsAnime());

  Dialog& forced = MakeDialog("Forced", {.forceChange = true});
  forced.Open(false);
  m_Headless.RunFrames(3);
  // With forceChange the close replaces the open animation that is still running, at the same
  // point where the plain dialog ignored it.
  forced.Close();
  EXPECT_EQ(forced.State(), State::Close);
  ASSERT_TRUE(RunUntilCloseEnd(forced));
  EXPECT_FALSE(forced.IsActive());
}

TEST_F(DialogTest, AClipShorterThanAFrameNeverLeavesTheDialogAnimating) {
  // A frame lasts about 0.0167 s, so the whole clip of 0.001 s passes inside one frame. The end
  // must still be noticed, or the dialog would count as animating and drop later requests.
  Dialog& dialog = MakeDialog("Blink", {.clipLength = 0.001f});
  dialog.Open(false);
  ASSERT_TRUE(RunUntilOpenEnd(dialog));
  dialog.Close();
  ASSERT_TRUE(RunUntilCloseEnd(dialog));
  EXPECT_FALSE(dialog.IsAnime());
}

TEST_F(DialogTest, QueuedDialogsOpenInTurnAndAnInterruptingOneGoesFirst) {
  Dialog& a = MakeDialog("A", {.waitOpen = true});
  Dialog& b = MakeDialog("B", {.waitOpen = true});
  Dialog& c = MakeDialog("C", {.waitOpen = true, .interrupt = true});
  std::vector<std::string> opened;
  for (Dialog* dialog : {&a, &b, &c}) {
    const std::string name = dialog->GetGameObject().Name();
    // The name is copied because the listener runs long after this loop variable is gone.
    dialog->openStartEvent.AddListener([&opened, name] { opened.push_back(name); });
  }

  a.Open(true);
  b.Open(true);
  EXPECT_EQ(DialogSounds(), 2u);  // the queued one's sound plays at the request
  EXPECT_EQ(opened, (std::vector<std::string>{"A"}));
  EXPECT_EQ(b.State(), State::Idle);  // waiting: nothing changes until its turn
  EXPECT_FALSE(b.IsActive());
  ASSERT_TRUE(RunUntilOpenEnd(a));
  // Asked for after B but with interrupt set, so it goes ahead of B in the queue. It does not push
  // out A, which is already open.
  c.Open(true);
  m_Headless.RunFrames(10);
  EXPECT_EQ(opened, (std::vector<std::string>{"A"}));

  a.Close();
  ASSERT_TRUE(RunUntilCloseEnd(a));
  // The next dialog in the queue has started by one frame after the close has ended.
  m_Headless.RunFrames(1);
  EXPECT_EQ(opened, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(b.State(), State::Idle);

  ASSERT_TRUE(RunUntilOpenEnd(c));
  c.Close();
  ASSERT_TRUE(RunUntilCloseEnd(c));
  m_Headless.RunFrames(1);
  EXPECT_EQ(opened, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_TRUE(b.IsActive());
}

TEST_F(DialogTest, AQueuedDialogOpensAtOnceWhenNoQueuedDialogIsOpen) {
  Dialog& a = MakeDialog("A", {.waitOpen = true});
  a.Open(false);
  // A dialog with waitOpen counts as open from the request on, before its animation has ended.
  EXPECT_TRUE(Dialog::AnyOpen());
  ASSERT_TRUE(RunUntilOpenEnd(a));
  a.Close();
  ASSERT_TRUE(RunUntilCloseEnd(a));
  EXPECT_FALSE(Dialog::AnyOpen());
  Dialog& b = MakeDialog("B");  // not queued: opens whatever the queue says
  b.Open(false);
  EXPECT_TRUE(b.IsActive());
}

TEST_F(DialogTest, AStaleQueueEntryDoesNotBlockTheQueue) {
  enum class Leave { Destroyed, ClosedByANewRequest };
  for (Leave leave : {Leave::Destroyed, Leave::ClosedByANewRequest}) {
    SCOPED_TRACE(leave == Leave::Destroyed ? "destroyed" : "closed");
    Dialog& a = MakeDialog("A", {.waitOpen = true});
    Dialog& b = MakeDialog("B", {.waitOpen = true});
    Dialog& c = MakeDialog("C", {.waitOpen = true});
    // A opens at once; B and C wait behind it, so B is the entry that goes stale.
    a.Open(false);
    b.Open(false);
    c.Open(false);
    ASSERT_TRUE(RunUntilOpenEnd(a));
    if (leave == Leave::Destroyed) {
      b.GetGameObject().Destroy();
    } else {
      // B has not opened yet, so this request only makes its place in the queue void.
      b.Close();
    }
    a.Close();
    ASSERT_TRUE(RunUntilCloseEnd(a));
    // The stale entry must be passed over in the same step; C may not need an extra frame for it.
    m_Headless.RunFrames(1);
    EXPECT_TRUE(c.IsActive());
    ASSERT_TRUE(RunUntilOpenEnd(c));
    c.Close();
    ASSERT_TRUE(RunUntilCloseEnd(c));
    // The second pass starts without dialogs from the first. B is touched only if it was not
    // destroyed above, since its reference would be dangling.
    for (Dialog* dialog : {&a, &c}) dialog->GetGameObject().Destroy();
    if (leave != Leave::Destroyed) b.GetGameObject().Destroy();
    m_Headless.RunFrames(1);
  }
}

TEST_F(DialogTest, AnAllWaitDialogHoldsQueuedOpensBackUntilItIsDestroyed) {
  Dialog& blocker = MakeDialog("Blocker", {.allWait = true});
  Dialog& queued = MakeDialog("Queued", {.waitOpen = true});
  queued.Open(false);
  // The blocker was never opened: its mere existence holds the queue.
  m_Headless.RunFrames(5);
  EXPECT_FALSE(queued.IsActive());
  blocker.GetGameObject().Destroy();
  m_Headless.RunFrames(2);
  EXPECT_TRUE(queued.IsActive());
}

TEST_F(DialogTest, ForceOpenAndForceCloseSkipAnimationEventsAndQueue) {
  Dialog& dialog = MakeDialog("Overlay", {.waitOpen = true});
  EventLog events;
  events.Watch(dialog);
  // No frame runs in this test, so each forced change has to be complete when the call returns.
  dialog.ForceOpen();
  EXPECT_TRUE(dialog.IsActive());
  EXPECT_EQ(dialog.State(), State::Open);
  EXPECT_FALSE(dialog.IsAnime());
  dialog.ForceClose();
  EXPECT_FALSE(dialog.IsActive());
  EXPECT_EQ(dialog.State(), State::Close);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_FALSE(Dialog::AnyOpen());
}

TEST_F(DialogTest, ForceCloseOfTheOpenQueuedDialogReleasesTheQueue) {
  Dialog& a = MakeDialog("A", {.waitOpen = true});
  Dialog& b = MakeDialog("B", {.waitOpen = true});
  EventLog events;
  events.Watch(a);
  a.Open(false);
  b.Open(false);
  m_Headless.RunFrames(3);  // still opening
  a.ForceClose();
  EXPECT_FALSE(Dialog::AnyOpen());
  EXPECT_FALSE(a.IsAnime());
  m_Headless.RunFrames(1);
  EXPECT_TRUE(b.IsActive());
  // Long enough for the interrupted open clip to have ended, so a late openEnd from A would be in
  // the log.
  m_Headless.RunFrames(30);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"openStart"}));  // no end events
}

TEST_F(DialogTest, AutoCloseCountsScaledOpenTimeAndRestartsAtEachOpen) {
  Dialog& dialog = MakeDialog("Toast", {.autoClose = true, .closeTime = 1.0f});
  Time().SetTimeScale(3.0f);
  dialog.Open(false);
  ASSERT_TRUE(RunUntilOpenEnd(dialog));
  // One second of game time is 20 frames of real time at scale 3.
  m_Headless.RunFrames(19);
  EXPECT_EQ(dialog.State(), State::Open);
  m_Headless.RunFrames(2);
  EXPECT_EQ(dialog.State(), State::Close);
  ASSERT_TRUE(RunUntilCloseEnd(dialog));

  // Closed time does not count, and a new open starts from zero.
  m_Headless.RunFrames(60);
  dialog.Open(false);
  ASSERT_TRUE(RunUntilOpenEnd(dialog));
  // Any time left over from the first opening would close the dialog within these 0.95 s.
  m_Headless.RunFrames(19);
  EXPECT_EQ(dialog.State(), State::Open);
}

TEST_F(DialogTest, ADialogWithoutAnimatorIgnoresStateChanges) {
  Dialog& dialog = MakeDialog("Bare");
  dialog.animator = nullptr;
  // The request is dropped as a whole: neither the state nor the root changes.
  dialog.Open(false);
  EXPECT_EQ(dialog.State(), State::Idle);
  EXPECT_FALSE(dialog.IsActive());
}

TEST_F(DialogTest, DialogAnimationNamesAndPaths) {
  EXPECT_EQ(DialogAnimationUtils::ToName(DialogAnimation::A), "Dialog A");
  EXPECT_EQ(DialogAnimationUtils::ToName(DialogAnimation::LoadingDialog), "Loading Dialog");
  EXPECT_EQ(DialogAnimationUtils::ToPath(DialogAnimation::SpinDialog),
            "Assets/Animations/Dialog/Spin Dialog.controller");
  // A value without a name gives an empty optional, not a string.
  EXPECT_EQ(DialogAnimationUtils::ToName(static_cast<DialogAnimation>(10)), std::nullopt);
}

}  // namespace
