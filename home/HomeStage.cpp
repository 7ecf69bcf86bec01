// The stage background with its progress, and the stage clear that opens the next stage.

#include <numeric>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEffects.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "home/HandOver.h"
#include "home/HomeManager.h"
#include "home/stage/StageClearDialog.h"
#include "home/stage/StageInfoView.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Home {
namespace {

// Stage 4 gives "bg_stage_4", or "bg_stage_4_grayscale" with the flag set.
std::string StageSpriteName(int stage, bool grayscale) {
  return "bg_stage_" + std::to_string(stage) + (grayscale ? "_grayscale" : "");
}

int TotalItems(const UserDto& user) {
  const std::vector<std::int32_t> items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

void ApplyDissolve(const engine::Ref<engine::UIDissolve>& effect, float factor) {
  if (engine::UIDissolve* live = effect.Get()) live->SetEffectFactor(factor);
}

// Shows the animator's object and plays its state from the start.
void StartAnimation(const engine::Ref<engine::Animator>& animator) {
  if (!animator) return;
  // WaitAnimationEnd hides the object after each run, so it has to be shown again before the state
  // can be seen playing.
  animator->GetGameObject().SetActive(true);
  if (const engine::AnimatorController* controller = animator->Controller()) {
    if (const engine::AnimatorState* state = controller->DefaultState())
      animator->Play(state->name, 0.0f);
  }
}

// Waits until the animator's state has played once, then hides it. An absent animator has
// nothing to play.
engine::Task<> WaitAnimationEnd(engine::Ref<engine::Animator> animator) {
  if (!animator) co_return;
  co_await engine::WaitUntil([animator] {
    // If the object is destroyed during the wait, the exception ends this task and passes to
    // whoever awaits it, instead of the next line using a dead animator.
    if (!animator) throw engine::TaskCanceled();
    return animator->CurrentStateInfo().normalizedTime >= 1.0f;
  });
  animator->GetGameObject().SetActive(false);
}

}  // namespace

// Turns the collected share into one of four fixed steps. With 20 to collect, 5 gives 0, 10 gives
// 0.35, 13 gives 0.7 and 20 gives 1. An unknown or non-positive total gives 0, which also avoids
// dividing by zero.
float HomeManager::DissolveValue(const UserDto& userDto) {
  const std::optional<int> total = StageInfoView::CollectionNum(userDto.current_stage);
  if (!total || *total <= 0) return 0.0f;
  const double ratio =
      static_cast<double>(StageInfoView::CollectedCount(userDto)) / static_cast<double>(*total);
  if (ratio >= 1.0) return 1.0f;
  if (ratio >= 0.6) return 0.7f;
  if (ratio >= 0.3) return 0.35f;
  return 0.0f;
}

// Puts the plain and grayscale pictures of the current stage in place and jumps straight to the
// matching dissolve. The value kept in currentDissolve is the starting point for
// PlayUpdateBgProgress, so the two must stay in agreement.
void HomeManager::SetBGProgress(const UserDto& userDto) {
  if (engine::Image* image = backgroundImage.Get()) {
    image->SetSprite(GetSprite(bgAtlas.get(), StageSpriteName(userDto.current_stage, false)));
  }
  if (engine::Image* image = backgroundDissolveImage.Get()) {
    image->SetSprite(GetSprite(bgAtlas.get(), StageSpriteName(userDto.current_stage, true)));
  }
  currentDissolve = DissolveValue(userDto);
  ApplyDissolve(uIDissolve, currentDissolve);
}

// Animates from the dissolve on screen to the one for the given record. Without a handed-over
// earlier record it does nothing. Because DissolveValue moves in steps, new items within the same
// step cause no animation, and a lower value is ignored.
engine::Task<> HomeManager::PlayUpdateBgProgress(std::shared_ptr<UserDto> userDto) {
  if (!HandOver::PreUserDto() || !userDto) co_return;
  const float newDissolve = DissolveValue(*userDto);
  if (newDissolve > currentDissolve) {
    SoundManager::PlaySe("se_next_step");
    StartAnimation(stageProgress);
    float time = dissolveUpdateTime;
    // Fixed before the loop, since currentDissolve changes in it. Going from 0.35 to 0.7, each
    // frame adds its share of 0.35, so half the duration brings it to about 0.525.
    const float totalDiff = newDissolve - currentDissolve;
    while (true) {
      co_await engine::NextFrame();
      const float frameTime = engine::Engine::Current().GetTime().DeltaTime();
      time -= frameTime;
      currentDissolve += totalDiff * (frameTime / dissolveUpdateTime);
      ApplyDissolve(uIDissolve, currentDissolve);
      // The last frame usually runs past the end, so the exact target replaces the accumulated
      // sum.
      if (time < 0.0f) {
        currentDissolve = newDissolve;
        ApplyDissolve(uIDissolve, newDissolve);
        break;
      }
    }
    co_await WaitAnimationEnd(stageProgress);
  }
}

// Refreshes the meter, then runs the clear only when last_stage_completed is 0 and the collected
// count equals the stage's total.
engine::Task<> HomeManager::PlayStageClear() {
  if (StageInfoView* info = stageInfoView.Get()) info->UpdateMeter();
  const UserDto& user = *GameData::UserDto();
  if (user.last_stage_completed != 0) co_return;
  const std::optional<int> total = StageInfoView::CollectionNum(user.current_stage);
  if (!total || StageInfoView::CollectedCount(user) != *total) co_return;
  co_await StageClearEffect();
  // StageClearEffect returns while the move to the next stage may still be pending. The flag is
  // raised at the end of RunNextStageEffect, so the caller is held until the player has tapped and
  // that sequence is done.
  co_await engine::WaitUntil([this] { return stageClearPlayed; });
}

// Completes the collection on the server, then shows the gains as the difference between the
// counts before and after. Coins going from 120 to 170 are shown as 50.
engine::Task<> HomeManager::StageClearEffect() {
  const UserDto& before = *GameData::UserDto();
  // The counts are copied as plain numbers because SetUserDto below replaces the record they come
  // from.
  const int ticketBefore = before.GetTotalTicket();
  const int itemBefore = TotalItems(before);
  const int coinBefore = before.coin;
  auto call =
      ServerCall::Run(OrvessaController::CompleteCollection(SaveData::GenerateId()), RetryAction());
  const wire::Ptr<UserDataMpo> reply = co_await std::move(call);
  GameData::SetUserDto(reply->userdata);
  const UserDto& after = *GameData::UserDto();
  const int getTicket = after.GetTotalTicket() - ticketBefore;
  const int getItem = TotalItems(after) - itemBefore;
  const int getCoin = after.coin - coinBefore;
  if (engine::Label* label = nextButtonText.Get()) {
    // A value of 1 means no stage follows, matching the check in RunNextStageEffect that skips the
    // background change.
    label->SetText(Localization::GetText(after.last_stage_completed == 1 ? "close" : "go_to_next"));
  }
  if (StageClearDialog* clear = stageClearDialog.Get())
    co_await clear->Open(getTicket, getItem, getCoin);
  if (UserAssetsEffect* effect = userAssetsEffect.Get()) {
    // Each effect is awaited before the next starts, and a kind with no gain is passed over.
    if (getTicket >= 1) co_await effect->PlayBingoCoinGetEffect(getTicket);
    if (getItem >= 1) co_await effect->PlayItemGetEffect(getItem);
    if (getCoin >= 1) co_await effect->PlayCoinGetEffect(getCoin);
  }
}

void HomeManager::TapNextStageEffect() {
  if (m_IsNextStageEffectRunning) return;  // a second tap while the first one plays
  // Raised before the routine starts, and lowered on the last line of RunNextStageEffect.
  m_IsNextStageEffectRunning = true;
  StartRoutine(RunNextStageEffect());
}

engine::Task<> HomeManager::RunNextStageEffect() {
  if (StageClearDialog* clear = stageClearDialog.Get()) co_await clear->Close();
  const UserDto& user = *GameData::UserDto();
  if (user.last_stage_completed != 1) {
    // Started without being awaited, so the stage info is refilled on its own delay while the
    // background change plays.
    StartRoutine(InitializeStageInfoAfterWait(afterStageClearClosedTime));
    if (engine::Image* image = afterBg.Get()) {
      image->SetSprite(GetSprite(bgAtlas.get(), StageSpriteName(user.current_stage, true)));
    }
    if (engine::Image* image = beforeBg.Get()) {
      // The record already holds the new stage here, so the finished one is one lower. With
      // current_stage 5, "bg_stage_4" gives way to "bg_stage_5_grayscale".
      image->SetSprite(GetSprite(bgAtlas.get(), StageSpriteName(user.current_stage - 1, false)));
    }
    SoundManager::PlaySe("se_new_stage");
    StartAnimation(stageChangeAnimator);
    co_await WaitAnimationEnd(stageChangeAnimator);
    // Sets the real background for the new stage and resets currentDissolve along with it.
    SetBGProgress(*GameData::UserDto());
  }
  // Set on both paths, since PlayStageClear would otherwise keep waiting after the last stage.
  stageClearPlayed = true;
  m_IsNextStageEffectRunning = false;
}

engine::Task<> HomeManager::InitializeStageInfoAfterWait(int waitTime) {
  co_await engine::Delay(waitTime);
  // The record is read after the delay, so the view gets the one current at that moment.
  if (StageInfoView* info = stageInfoView.Get()) info->Set(*GameData::UserDto());
}

}  // namespace Orvessa::Home
