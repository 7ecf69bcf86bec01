#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "foundation/dialog/DialogAnimation.h"

namespace engine {
class Animator;
class AnimatorController;
class CanvasGroup;
class Image;
class ScrollRect;
}  // namespace engine

// The component behind every pop-up: it drives one animation controller through the states
// "Idle", "Open" and "Close", shows its root when an open starts and hides it when a close has
// played, raises an event at the start and the end of each open and close, lets a tap filter
// catch taps while it animates, and can close itself after a set time.
//
// A state change is taken only when the dialog is not animating (unless it accepts forced
// changes) and the state is a new one; any other request is dropped without a trace, so a
// close asked for during the open animation is lost. Dialogs marked `waitOpen` open one at a
// time through one queue shared by all dialogs: the next one starts to open only after the
// previous one's close has played; one marked `interrupt` goes to the front.
//
// The state routines run on one host object of the current scene, so they also run while the
// dialog's own object is inactive. Screens wait on `IsActive`, `IsOpenEnd` and `IsCloseEnd`.
// Main thread only.
class Dialog : public engine::Component {
public:
  enum class DialogState { Idle = 0, Open = 1, Close = 2 };

  // Owns the state routines of every dialog; one per scene, made at the first state change.
  class DialogRoutineHost final : public engine::Component {};

  // The cross-fade time handed to the controller at each state change.
  static constexpr float normalizedTransition = 0.0f;

  // Scene settings.
  bool allWait = false;  // while such a dialog exists, no queued dialog starts to open
  engine::Ref<engine::Animator> animator;
  DialogAnimation dialogAnimation = DialogAnimation::A;
  engine::Ref<engine::GameObject> root;
  bool autoRootControl = true;
  bool animationScrollRectsStop = false;
  bool forceChange = false;
  bool waitOpen = false;
  bool interrupt = false;
  engine::Ref<engine::Image> tapFilter;  // found under the dialog when not set
  bool autoClose = false;
  float closeTime = 0.0f;

  engine::UiEvent<> openStartEvent;
  engine::UiEvent<> openEndEvent;
  engine::UiEvent<> closeStartEvent;
  engine::UiEvent<> closeEndEvent;

  // Plays "se_dialog" first when asked, also when the open is then dropped or queued.
  void Open(bool playSound);
  void Close();
  // Stops the running state routine and starts one for the state (0 Idle, 1 Open, 2 Close);
  // its first step runs inside this call.
  void ChangeState(int stateNum);
  // Show or hide at once: no animation, event, queue or sound.
  void ForceOpen();
  void ForceClose();
  // Finishes the running state animation; called by the dialog's own frame step.
  void EndEvent();

  bool IsActive() const;
  bool IsOpen() const { return state == DialogState::Open; }
  bool IsOpenEnd() const { return openEnd; }
  bool IsCloseEnd() const { return closeEnd; }
  DialogState State() const { return state; }
  void SetState(DialogState value) { state = value; }
  bool IsAnime() const { return isAnime; }
  bool IsAnimeFilter() const { return isAnimeFilter; }
  void SetIsAnimeFilter(bool value) { isAnimeFilter = value; }

  // Gives the dialog's animator a fresh playing copy of a controller.
  void ChangeAnimator(std::shared_ptr<const engine::AnimatorController> controller);

  // The shared queue, for screens and tests that need to know.
  static bool AnyOpen();

protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

private:
  struct Shared;
  static Shared& Statics();
  static engine::Component& RoutineHost();

  engine::Task<> StateRoutine(DialogState target);
  engine::Task<> WaitForTurn();
  void OpenProper();
  // Clears the shared open flag if this dialog set it; false when it did not hold it.
  bool ReleaseOpenFlag();
  void EnterState(DialogState target);
  void ForceShow(bool isShown);
  void SwitchTapFilter(bool isOn);
  void FreezeScrollRects(bool isFrozen);
  void OnCreate();

  float autotimer = 0.0f;
  bool openEnd = false;
  bool closeEnd = false;
  DialogState state = DialogState::Idle;
  bool isAnime = false;
  bool animeWait = false;
  std::vector<engine::Ref<engine::ScrollRect>> scrollRects;
  bool hasCollectedScrollRects = false;
  bool isAnimeFilter = true;
  engine::Ref<engine::CanvasGroup> filterCanvasGroup;
  engine::Routine stateRoutine;

  bool isCreated = false;
  // This dialog's routine is waiting for its turn in the open queue.
  bool isWaitingInQueue = false;
  // This dialog set the shared open flag and has not released it yet.
  bool holdsOpenFlag = false;
};
