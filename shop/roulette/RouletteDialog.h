#pragma once
// The daily roulette: a wheel of prizes that the player spins for free a number of times a day,
// then a second wheel of paid spins bought as the Spin product. The server counts the spins and
// draws the prize (PlayRoulette); the dialog shows the wheel of the current kind, turns it so
// that it stops on the server's prize and shows the prize in the one-reward pop-up, whose close
// plays the gain effect. A tapped spin makes both spin buttons unusable and hides the close
// button at once, so a double tap never spends two spins; the wheel's rebuild after the prize
// gives them back. The spin is a routine of the dialog, stopped with it. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/shop/RouletteDataDto.h"
#include "shop/PurchaseManager.h"
#include "shop/PurchaseShopProduct.h"
#include "shop/roulette/SpinContent.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

namespace Orvessa {
class ReceiveDialog;
}

namespace Orvessa::Shop {

class RouletteDialog final : public DialogWrapper {
public:
  // The dialog under `canvas`; its prize pop-up is the home screen's, set afterwards.
  static RouletteDialog& Build(engine::GameObject& canvas);

  // Scene settings.
  engine::Ref<engine::GameObject> rouletteFlag;  // the home screen's badge of free spins left
  engine::Ref<engine::Button> closeButton;
  engine::Ref<ReceiveDialog> receiveDialog;
  engine::Ref<engine::RectTransform> freeSpinBoard;
  engine::Ref<engine::RectTransform> paidSpinBoard;
  engine::Ref<engine::Animator> frameAnimator;
  engine::Ref<engine::Button> freeSpinButton;
  engine::Ref<engine::Button> paidSpinButton;
  // Each wheel's segment template: a new segment on the wheel's board.
  std::function<SpinContent&()> makeFreeSpinContent;
  std::function<SpinContent&()> makePaidSpinContent;
  engine::Ref<engine::GameObject> paidSpinObj;
  engine::Ref<engine::GameObject> freeObj;
  engine::Ref<engine::GameObject> purchaseObj;
  engine::Ref<PurchaseShopProduct> purchaseShopProduct;
  // Where on the target segment the wheel aims, 5 to 25 degrees; none: a random one (tests pin).
  std::function<double()> drawStopOffset;

  static constexpr float kSegmentDegrees = 30.0f;
  static constexpr const char* kFrameLightState = "SpinFrameLight_1";

  // Binds the buy button, builds the wheel of the current kind and opens with the dialog sound.
  void Open() override;
  void InitailizePurchase(const ProductList& productInfoList, ProductClick onClickProductButton);
  void SetProductInfo();
  void InitializeRoulette();

  bool TodayRouletteCanPlay() const;
  void SwitchFlag();
  static engine::SpritePtr GetContentSprite(UserAssetsType itemType);

  // The spin buttons' operation; the spin runs as the dialog's routine.
  void TapSpinButton(bool free);
  // After a Spin purchase: the paid spin can be played.
  void PurchaseSuccess();

  const std::vector<wire::Ptr<RouletteDataDto>>& RouletteDataList() const {
    return rouletteDataList;
  }
  const std::vector<engine::Ref<SpinContent>>& Contents(bool free) const {
    return free ? freeSpinContents : paidSpinContents;
  }
  const wire::Ptr<RouletteMpo>& LastSpin() const { return mpo; }
  // From a tap on a spin button until the wheel is rebuilt after the prize.
  bool IsSpinning() const { return m_IsSpinning; }
  // The segment of the wheel shown whose middle is within half a segment of the pointer (at
  // the top of the board); none between segments.
  const SpinContent* UnderPointer(bool free) const;

private:
  engine::Task<> Spin(bool free);
  engine::Task<engine::Ref<SpinContent>> GetTarget(bool free);
  engine::Task<> SpinRoutine(engine::Ref<SpinContent> target, bool free);
  engine::Task<> TurnBoard(engine::Ref<engine::RectTransform> board, double targetAngle);
  void SwitchSpinButtons(bool isUsable);

  std::vector<wire::Ptr<RouletteDataDto>> rouletteDataList;
  std::vector<engine::Ref<SpinContent>> freeSpinContents;
  std::vector<engine::Ref<SpinContent>> paidSpinContents;
  wire::Ptr<RouletteMpo> mpo;
  ProductList productInfoList;
  ProductClick onClickProductButton;
  bool m_IsSpinning = false;
};

}  // namespace Orvessa::Shop
