#include "foundation/dialog/Dialog.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/util/StaticHolder.h"

// What every dialog shares: the open queue, its open flag, the dialogs that hold every queued
// open back, and the object that runs the state routines.
struct Dialog::Shared {
  bool anyOpen = false;
  std::vector<engine::Ref<Dialog>> openWaitList;
  std::vector<engine::Ref<Dialog>> allWaitDialogs;
  engine::Ref<DialogRoutineHost> routineHost;
};

namespace {

std::string_view StateName(Dialog::DialogState state) {
  switch (state) {
    case Dialog::DialogState::Open:
      return "Open";
    case Dialog::DialogState::Close:
      return "Close";
    case Dialog::DialogState::Idle:
      break;
  }
  return "Idle";
}

// Keeps the first occurrence of each dialog and drops the dead ones.
void RemoveDeadAndDuplicates(std::vector<engine::Ref<Dialog>>& dialogs) {
  std::vector<engine::Ref<Dialog>> kept;
  for (const auto& dialog : dialogs) {
    if (dialog && std::find(kept.begin(), kept.end(), dialog) == kept.end()) {
      kept.push_back(dialog);
    }
  }
  dialogs = std::move(kept);
}

void CollectScrollRects(engine::GameObject& object,
                        std::vector<engine::Ref<engine::ScrollRect>>& out) {
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  for (engine::ScrollRect* scrollRect : object.GetComponents<engine::ScrollRect>()) {
    out.emplace_back(scrollRect);
  }
  for (engine::GameObject* child : object.Children()) {
    CollectScrollRects(*child, out);
  }
}

}  // namespace

Dialog::Shared& Dialog::Statics() {
  static StaticHolder<Shared> shared;
  return shared.Get();
}

bool Dialog::AnyOpen() { return Statics().anyOpen; }

engine::Component& Dialog::RoutineHost() {
  Shared& shared = Statics();
  if (DialogRoutineHost* host = shared.routineHost.Get(); host && !host->IsDestroying()) {
    return *host;
  }
  // An ordinary object of the current scene: it goes with the scene, and with it every routine
  // still waiting in the queue.
  auto& object = engine::Engine::Current().GetWorld().CreateObject("DialogRoutineHost");
  auto& host = object.AddComponent<DialogRoutineHost>();
  shared.routineHost = &host;
  return host;
}

void Dialog::OnEnable() {
  // A dialog comes to life the first time its object is active, as in the scenes' own life
  // cycle; an inactive dialog made with its scene does not reset the queue yet.
  if (!isCreated) {
    isCreated = true;
    OnCreate();
  }
}

void Dialog::OnCreate() {
  Shared& shared = Statics();
  if (waitOpen) {
    shared.anyOpen = false;
    shared.openWaitList.clear();
  }
  if (allWait) {
    shared.allWaitDialogs.emplace_back(this);
    RemoveDeadAndDuplicates(shared.allWaitDialogs);
  }
}

void Dialog::OnDestroy() {
  stateRoutine.Stop();
  // A queued dialog destroyed while open would otherwise hold every later one back.
  ReleaseOpenFlag();
}

void Dialog::Open(bool playSound) {
  if (playSound) {
    SoundManager::PlaySe("se_dialog");
  }
  ChangeState(static_cast<int>(DialogState::Open));
}

void Dialog::Close() { ChangeState(static_cast<int>(DialogState::Close)); }

void Dialog::ChangeState(int stateNum) {
  stateRoutine.Stop();
  if (stateNum < 0 || stateNum > 2) {
    engine::Log::Error(GetGameObject().Path() + ": no dialog state " + std::to_string(stateNum));
    return;
  }
  stateRoutine = RoutineHost().StartRoutine(StateRoutine(static_cast<DialogState>(stateNum)));
}

engine::Task<> Dialog::StateRoutine(DialogState target) {
  if (!animator || (isAnime && !forceChange) || target == state) {
    co_return;
  }
  switch (target) {
    case DialogState::Close:
      closeStartEvent.Invoke();
      SwitchTapFilter(true);
      break;
    case DialogState::Idle:
      break;
    case DialogState::Open:
      if (waitOpen) {
        co_await WaitForTurn();
      }
      OpenProper();
      break;
  }
  EnterState(target);
}

engine::Task<> Dialog::WaitForTurn() {
  Shared& shared = Statics();
  auto anyAllWaitAlive = [&shared] {
    return std::any_of(shared.allWaitDialogs.begin(), shared.allWaitDialogs.end(),
                       [](const engine::Ref<Dialog>& dialog) { return dialog.IsAlive(); });
  };
  while (anyAllWaitAlive()) {
    co_await engine::NextFrame();
  }
  if (!shared.anyOpen) {
    co_return;
  }

  std::erase_if(shared.openWaitList, [](const engine::Ref<Dialog>& dialog) { return !dialog; });
  if (interrupt) {
    shared.openWaitList.insert(shared.openWaitList.begin(), engine::Ref<Dialog>(this));
  } else {
    shared.openWaitList.emplace_back(this);
  }
  RemoveDeadAndDuplicates(shared.openWaitList);

  // The entry is live only while this wait runs: a stopped or finished wait takes it out of
  // the running, so an entry left behind never blocks the queue.
  isWaitingInQueue = true;
  struct WaitingMark {
    engine::Ref<Dialog> dialog;
    ~WaitingMark() {
      if (Dialog* d = dialog.Get()) {
        d->isWaitingInQueue = false;
      }
    }
  } mark{this};

  const engine::Ref<Dialog> self(this);
  for (;;) {
    std::erase_if(shared.openWaitList, [](const engine::Ref<Dialog>& dialog) {
      return !dialog || !dialog->isWaitingInQueue;
    });
    const bool isBlocked =
        shared.anyOpen || (!shared.openWaitList.empty() && shared.openWaitList.front() != self);
    if (!isBlocked) {
      break;
    }
    co_await engine::NextFrame();
  }
  std::erase(shared.openWaitList, self);
}

void Dialog::OpenProper() {
  if (waitOpen) {
    Statics().anyOpen = true;
    holdsOpenFlag = true;
  }
  openEnd = false;
  closeEnd = false;
  autotimer = 0.0f;
  openStartEvent.Invoke();
  SwitchTapFilter(true);
  if (autoRootControl) {
    if (engine::GameObject* shown = root.Get()) {
      shown->SetActive(true);
    }
  }
}

bool Dialog::ReleaseOpenFlag() {
  if (!holdsOpenFlag) {
    return false;
  }
  Statics().anyOpen = false;
  holdsOpenFlag = false;
  return true;
}

void Dialog::EnterState(DialogState target) {
  state = target;
  if (engine::Animator* controller = animator.Get()) {
    controller->CrossFade(StateName(target), normalizedTransition);
  }
  isAnime = true;
  animeWait = true;
  FreezeScrollRects(true);
}

void Dialog::Update() {
  if (isAnime) {
    engine::Animator* controller = animator.Get();
    if (!controller) {
      EndEvent();  // the controller went away mid-animation: nothing is left to wait for
      return;
    }
    const engine::AnimatorStateInfo info = controller->CurrentStateInfo();
    if (animeWait) {
      // The new state counts as started once the controller reports it by name, whatever its
      // time: a clip shorter than a frame must not keep the dialog animating for good.
      if (info.IsName(StateName(state))) {
        animeWait = false;
      }
      return;
    }
    if (info.normalizedTime >= 1.0f) {
      EndEvent();
    }
    return;
  }
  if (autoClose && openEnd && state == DialogState::Open) {
    autotimer += engine::Engine::Current().GetTime().DeltaTime();
    if (autotimer >= closeTime) {
      autotimer = 0.0f;
      ChangeState(static_cast<int>(DialogState::Close));
    }
  }
}

void Dialog::EndEvent() {
  if (!isAnime) {
    return;
  }
  switch (state) {
    case DialogState::Close:
      closeEndEvent.Invoke();
      closeEnd = true;
      if (autoRootControl) {
        if (engine::GameObject* shown = root.Get()) {
          shown->SetActive(false);
        }
      }
      if (waitOpen) {
        ReleaseOpenFlag();
      }
      break;
    case DialogState::Open:
      openEndEvent.Invoke();
      openEnd = true;
      SwitchTapFilter(false);
      break;
    case DialogState::Idle:
      break;
  }
  isAnime = false;
  FreezeScrollRects(false);
}

void Dialog::ForceOpen() {
  ForceShow(true);
  state = DialogState::Open;
}

void Dialog::ForceClose() {
  ForceShow(false);
  state = DialogState::Close;
  if (ReleaseOpenFlag()) {
    // Hidden for good: the queue is released; forget the animation it was playing, silently.
    isAnime = false;
    animeWait = false;
    FreezeScrollRects(false);
  }
}

void Dialog::ForceShow(bool isShown) {
  if (engine::GameObject* shown = root.Get()) {
    shown->SetActive(isShown);
  } else {
    engine::Log::Error(GetGameObject().Path() +
                       ": showing or hiding at once needs the dialog's root");
  }
  if (engine::Animator* controller = animator.Get()) {
    controller->Play(StateName(DialogState::Idle));
  }
}

bool Dialog::IsActive() const {
  const engine::GameObject* shown = root.Get();
  return shown && shown->IsActiveSelf();
}

void Dialog::ChangeAnimator(std::shared_ptr<const engine::AnimatorController> controller) {
  if (engine::Animator* target = animator.Get()) {
    target->SetController(std::move(controller));
  }
}

void Dialog::SwitchTapFilter(bool isOn) {
  if (!isAnimeFilter) {
    return;
  }
  if (!filterCanvasGroup) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
      group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    group->SetEnabled(true);
    filterCanvasGroup = group;
  }
  if (!tapFilter && GetGameObject().ChildCount() > 0) {
    engine::GameObject& first = GetGameObject().Child(0);
    if (first.ChildCount() >= 3) {
      tapFilter = first.Child(2).GetComponent<engine::Image>();
    }
  }
  if (engine::Image* filter = tapFilter.Get()) {
    filter->SetEnabled(isOn);
  }
}

void Dialog::FreezeScrollRects(bool isFrozen) {
  if (!animationScrollRectsStop) {
    return;
  }
  if (!hasCollectedScrollRects) {
    hasCollectedScrollRects = true;
    CollectScrollRects(GetGameObject(), scrollRects);
  }
  for (const auto& ref : scrollRects) {
    engine::ScrollRect* scrollRect = ref.Get();
    if (!scrollRect) {
      continue;
    }
    scrollRect->SetEnabled(!isFrozen);
    if (engine::Scrollbar* bar = scrollRect->VerticalScrollbar()) {
      if (engine::RectTransform* handle = bar->HandleRect()) {
        handle->GetGameObject().SetActive(!isFrozen);
      }
    }
  }
}
