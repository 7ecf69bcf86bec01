/*
 * Takes a spin from the tap to the rebuilt wheel. TapSpinButton locks the dialog and starts Spin,
 * which gets the drawn segment from GetTarget and then lets SpinRoutine turn the board, light the
 * prize and wait for the pop-up. The reply in mpo links the two: GetTarget fills it and
 * SpinRoutine reads the prize from it. The counters in GameData::UserDto() decide which wheel
 * InitializeRoulette builds, so they are replaced before it runs again at the end of a spin.
 */
#include "shop/roulette/RouletteDialog.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/controls/ReusedRows.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/util/RandomProvider.h"
#include "home/effects/ReceiveDialog.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "shop/ProductWalk.h"
#include "shop/roulette/WheelMotion.h"

namespace Orvessa::Shop {
namespace {

constexpr int kWinPauseMs = 200;
// As long as the frame light's clip of 1.5 seconds, so the light has run its course before the
// pop-up opens.
constexpr int kFrameLightMs = 1500;

void Usable(const engine::Ref<engine::Button>& button, bool isUsable) {
  if (engine::Button* live = button.Get()) live->SetInteractable(isUsable);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool isShown) {
  if (engine::Button* live = button.Get()) live->GetGameObject().SetActive(isShown);
}

}  // namespace

void RouletteDialog::Open() {
  SetProductInfo();
  InitializeRoulette();
  const bool isPaid = GameData::UserDto()->free_roulette_play >= GameData::FreeRouletteLimit();
  engine::Log::Info(std::string("RouletteDialog.Open: the ") + (isPaid ? "paid" : "free") +
                    " wheel");
  DialogWrapper::Open();
}

void RouletteDialog::InitailizePurchase(const ProductList& products, ProductClick onClick) {
  productInfoList = products;
  onClickProductButton = std::move(onClick);
}

void RouletteDialog::SetProductInfo() {
  PurchaseShopProduct* button = purchaseShopProduct.Get();
  if (!button) return;
  ForEachProduct(productInfoList, "RouletteDialog.SetProductInfo",
                 [&](ProductId id, const ProductEntry& entry) {
                   if (id == button->GetProductId())
                     button->Initialize(entry.product, *entry.row, onClickProductButton);
                 });
}

// One of three is enough: a free spin left, a paid spin still on sale, or one bought and not yet
// played. With the free spins used up and the sale limit reached, a paid_roulette_count of 1 still
// counts as playable.
bool RouletteDialog::TodayRouletteCanPlay() const {
  const UserDto& user = *GameData::UserDto();
  return user.free_roulette_play < GameData::FreeRouletteLimit() ||
         user.paid_roulette_buy < GameData::PaidRouletteSellLimit() || user.paid_roulette_count > 0;
}

void RouletteDialog::SwitchFlag() {
  engine::SetActive(rouletteFlag,
                    GameData::UserDto()->free_roulette_play < GameData::FreeRouletteLimit());
}

engine::SpritePtr RouletteDialog::GetContentSprite(UserAssetsType itemType) {
  return ReceiveDialog::GetContentSprite(itemType);
}

void RouletteDialog::InitializeRoulette() {
  // Nothing left today: a shown dialog closes (the wheel is still built below). One about to
  // open stays, its spin buttons unusable, so whoever waits for it sees it open and closed.
  if (!TodayRouletteCanPlay() && IsActive()) Close();
  const UserDto& user = *GameData::UserDto();
  const bool isPaid = user.free_roulette_play >= GameData::FreeRouletteLimit();
  const std::int32_t mode = isPaid ? 1 : 0;
  // The list holds rows of one kind only, so its first row speaks for all of them. The rows are
  // read again when the list is empty or the kind has changed, as after the last free spin.
  if (rouletteDataList.empty() || !rouletteDataList.front() ||
      rouletteDataList.front()->paid != mode) {
    rouletteDataList.clear();
    if (const auto& rows = GameData::MstRouletteDtoList()) {
      for (const auto& row : *rows) {
        if (row && row->paid == mode) rouletteDataList.push_back(row);
      }
    }
  }
  // Both wheels are emptied first, so a segment of the wheel shown before never lingers.
  ReusedRows::HideAll(freeSpinContents);
  ReusedRows::HideAll(paidSpinContents);
  std::vector<engine::Ref<SpinContent>>& contents = isPaid ? paidSpinContents : freeSpinContents;
  const std::function<SpinContent&()>& make = isPaid ? makePaidSpinContent : makeFreeSpinContent;
  for (std::size_t i = 0; i < rouletteDataList.size(); ++i) {
    SpinContent* content = ReusedRows::At(contents, i, make);
    if (!content) continue;
    const auto& row = rouletteDataList[i];
    // Row 0 stands at the top and each next one 30 degrees on: row 3 gets -90, which LocalAngle()
    // returns as 270. Twelve rows fill the circle.
    content->Initialize(GetContentSprite(row->type), row, -kSegmentDegrees * static_cast<float>(i));
    content->GetGameObject().SetActive(true);
  }
  if (engine::RectTransform* board = (isPaid ? paidSpinBoard : freeSpinBoard).Get())
    board->SetLocalEulerAngles({0, 0, 0});
  engine::SetActive(paidSpinObj, isPaid);
  engine::SetActive(freeObj, !isPaid);
  engine::SetActive(purchaseObj, isPaid && user.paid_roulette_count <= 0);
  // Undoes the lock set by the tap from the counters, so a button comes back only if its kind of
  // spin is left.
  Usable(freeSpinButton, user.free_roulette_play < GameData::FreeRouletteLimit());
  Usable(paidSpinButton, user.paid_roulette_count > 0);
}

void RouletteDialog::SwitchSpinButtons(bool isUsable) {
  Usable(freeSpinButton, isUsable);
  Usable(paidSpinButton, isUsable);
}

void RouletteDialog::TapSpinButton(bool free) {
  // Unusable at once, both of them, and no close until the reply: a second tap in the same
  // frame or the next finds nothing to press, so one tap spends one spin.
  SwitchSpinButtons(false);
  ShowButton(closeButton, false);
  m_IsSpinning = true;
  StartRoutine(Spin(free));
}

engine::Task<> RouletteDialog::Spin(bool free) {
  engine::Ref<SpinContent> target;
  try {
    target = co_await GetTarget(free);
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (...) {
    // The dialog can be closed again; the spin buttons wait for the retry or the next opening.
    ShowButton(closeButton, true);
    m_IsSpinning = false;
    throw;
  }
  SwitchFlag();
  co_await SpinRoutine(target, free);
}

engine::Task<engine::Ref<SpinContent>> RouletteDialog::GetTarget(bool free) {
  try {
    mpo = co_await OrvessaController::PlayRoulette(SaveData::GenerateId());
  } catch (...) {
    // mpo is read right after this block, so Fail has to leave by throwing. The retry starts from
    // the tap, which locks the buttons again.
    ServerCall::Fail(std::current_exception(),
                     RetryAction::For<RouletteDialog>(
                         *this, [free](RouletteDialog& again) { again.TapSpinButton(free); }));
  }
  GameData::SetUserDto(mpo->userDto);
  // The wheel is chosen by the argument and not by the counters: after the last free spin the new
  // UserDto already calls for the paid wheel while the free one is still shown. Segments hidden by
  // the last rebuild may keep an old row, so they are passed over.
  for (const auto& content : free ? freeSpinContents : paidSpinContents) {
    const SpinContent* live = content.Get();
    if (live && live->GetGameObject().IsActiveSelf() && live->Row() &&
        live->Row()->id == mpo->get_item->id)
      co_return content;
  }
  engine::Log::Warning("RouletteDialog: the prize " + std::to_string(mpo->get_item->id) +
                       " is not on the wheel shown");
  co_return engine::Ref<SpinContent>();
}

engine::Task<> RouletteDialog::SpinRoutine(engine::Ref<SpinContent> target, bool free) {
  ShowButton(closeButton, false);
  if (SpinContent* content = target.Get()) {
    const double offset = drawStopOffset
                              ? drawStopOffset()
                              : 5.0 + 20.0 * RandomProvider::GetThreadRandom().NextDouble();
    // The board rests a little before the angle asked for: the coast's 150 steps add 2145.6
    // degrees, 14.4 short of six turns. An offset of 5 to 25 thus leaves the segment's middle
    // between -9.4 and 10.6 degrees from the pointer, within the half segment of 15. For row 3
    // (270) and offset 20 the target is -250, or 110; the board rests at 95.6, and 95.6 + 270 is
    // 5.6 past a whole turn. A change to the motion's constants shifts this range.
    co_await TurnBoard(free ? freeSpinBoard : paidSpinBoard, offset - content->LocalAngle());
    if (const SpinContent* stopped = UnderPointer(free))
      engine::Log::Info("RouletteDialog: the wheel stopped on prize " +
                        std::to_string(stopped->Row()->id));
    co_await engine::Delay(kWinPauseMs);
    if (SpinContent* won = target.Get()) won->Win();
    if (engine::Animator* animator = frameAnimator.Get()) animator->Play(kFrameLightState);
    co_await engine::Delay(kFrameLightMs);
  }
  // A prize that is not on the wheel skips the motion; one of no amount opens no pop-up, so
  // there is nothing to wait for.
  const RouletteDataDto& prize = *mpo->get_item;
  if (ReceiveDialog* receive = receiveDialog.Get(); receive && prize.volume > 0) {
    receive->Open(prize.type, prize.volume);
    const engine::Ref<ReceiveDialog> popUp(*receive);
    // A pop-up that has been destroyed counts as closed, or the spin would never end.
    co_await engine::WaitUntil([popUp] {
      const ReceiveDialog* live = popUp.Get();
      return !live || live->CloseEnd;
    });
  }
  ShowButton(closeButton, true);
  m_IsSpinning = false;
  InitializeRoulette();
}

engine::Task<> RouletteDialog::TurnBoard(engine::Ref<engine::RectTransform> board,
                                         double targetAngle) {
  engine::RectTransform* start = board.Get();
  if (!start) co_return;
  WheelMotion motion(start->LocalEulerAngles().z, targetAngle);
  // The motion advances in fixed steps, as many in a frame as the frame's game time holds.
  double carried = WheelMotion::kFixedStep;
  while (!motion.IsResting()) {
    // One step is ready at the start, so the board moves in the first frame. After that, frames of
    // 0.033 seconds give one step with 0.013 carried over, then two steps with 0.006 left, so the
    // steps are the same at any frame rate.
    while (carried >= WheelMotion::kFixedStep && !motion.IsResting()) {
      motion.Step(WheelMotion::kFixedStep);
      carried -= WheelMotion::kFixedStep;
    }
    engine::RectTransform* live = board.Get();
    if (!live) co_return;
    live->SetLocalEulerAngles({0, 0, static_cast<float>(motion.Angle())});
    if (motion.IsResting()) break;
    co_await engine::NextFrame();
    carried += engine::Engine::Current().GetTime().DeltaTime();
  }
}

const SpinContent* RouletteDialog::UnderPointer(bool free) const {
  const engine::RectTransform* board = (free ? freeSpinBoard : paidSpinBoard).Get();
  if (!board) return nullptr;
  const SpinContent* nearest = nullptr;
  double nearestDegrees = 360.0;
  for (const auto& content : free ? freeSpinContents : paidSpinContents) {
    const SpinContent* live = content.Get();
    if (!live || !live->GetGameObject().IsActiveSelf() || !live->Row()) continue;
    // The board's turn and the segment's add up, and the pointer is at angle 0; a sum of 350
    // counts as 10 degrees away.
    const double degrees =
        WheelMotion::AngleBetween(board->LocalEulerAngles().z + live->LocalAngle(), 0.0);
    if (degrees < nearestDegrees) {
      nearest = live;
      nearestDegrees = degrees;
    }
  }
  // The pointer stands over a segment only within half a segment of its middle.
  return nearestDegrees <= kSegmentDegrees / 2 ? nearest : nullptr;
}

// Swaps the buy panel for a usable spin button without a rebuild, so the wheel and the counters
// are left as they are.
void RouletteDialog::PurchaseSuccess() {
  Usable(paidSpinButton, true);
  engine::SetActive(purchaseObj, false);
}

}  // namespace Orvessa::Shop
