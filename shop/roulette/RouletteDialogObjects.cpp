// The roulette dialog's scene objects: the free and the paid wheel, each a turning board under a
// pointer with its segment template and spin button, the buy panel of the Spin product, the
// frame's light and the close button.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/SceneBuilding.h"
#include "shop/roulette/RouletteDialog.h"

namespace Orvessa::Shop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr Color kFreeBoard{0.98f, 0.86f, 0.45f, 1.0f};
constexpr Color kPaidBoard{0.62f, 0.48f, 0.86f, 1.0f};
constexpr Color kPlateA{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color kPlateB{1.0f, 0.95f, 0.80f, 0.9f};
constexpr Color kStopEffect{1.0f, 0.35f, 0.25f, 1.0f};
constexpr Color kFrame{0.55f, 0.30f, 0.15f, 1.0f};
constexpr Color kPointer{0.85f, 0.15f, 0.15f, 1.0f};
constexpr float kBoardSize = 500;
// Distance of a prize plate's middle from the board's centre. A plate 116 high reaches from 127 to
// 243 and its corners to about 248, inside the board's radius of 250. At 30 degrees apart,
// neighbouring middles lie about 96 from each other, which is just the plate's width.
constexpr float kPrizeRadius = 185;

// The light of the frame: one state that plays once after the wheel has stopped.
std::shared_ptr<const engine::AnimatorController> FrameLight() {
  // The state carries the name that SpinRoutine passes to Play. Its alpha rises from 0.4 to 1.0
  // over the whole length, so it is 0.7 halfway. Idle has no clip and is the state the controller
  // starts in, so nothing is animated before the first Play.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = RouletteDialog::kFrameLightState;
  clip->length = 1.5f;
  clip->curves.push_back({"", "alpha", engine::AnimationCurve::Linear(0.0f, 0.4f, 1.5f, 1.0f)});
  return std::make_shared<const engine::AnimatorController>(
      "SpinFrame",
      std::vector<engine::AnimatorState>{{"Idle", nullptr, 1.0f},
                                         {RouletteDialog::kFrameLightState, clip, 1.0f}},
      "Idle");
}

// The frame and the board are discs: a circle drawn in the image's colour where the game draws.
void MakeDisc(engine::Image& image, float size) {
  if (!engine::Presentation::HasCurrent()) return;
  engine::Assets& assets = engine::Presentation::Current().GetAssets();
  // The size is part of the name: the 540 frame and the 500 board get a sprite each, and the two
  // wheels share them.
  const std::string name = "roulette_disc_" + std::to_string(static_cast<int>(size));
  assets.AddPlaceholderSprite(name, static_cast<int>(size), static_cast<int>(size), Color::White(),
                              engine::PlaceholderShape::Circle);  // once a name
  image.SetSprite(assets.FindSprite(name));
}

// A new segment on `board`: the prize's plate, icon and amount at the top of the board's
// circle, turned with the segment about the board's centre.
SpinContent& MakeSegment(GameObject& board) {
  // Segments are the only children this code gives the board, so the count is the new one's place:
  // the first is SpinContent0, and even and odd ones alternate between the two plate colours.
  const int index = static_cast<int>(board.ChildCount());
  GameObject& segment = SceneBuilding::MakeElement(board, "SpinContent" + std::to_string(index),
                                                   RectLayout::Stretch());
  auto& content = segment.AddComponent<SpinContent>();
  // Initialize turns this and LocalAngle() reads it; left empty, each segment would stay at the
  // top and report angle 0.
  content.rectTransform = engine::RectTransform::Of(segment);
  // 8 units larger than the plate on each side, so it reaches past the plate's edge all round once
  // Win() switches it on.
  GameObject& effect = SceneBuilding::MakeElement(
      segment, "StopEffect", RectLayout::Centred({0, kPrizeRadius}, {112, 132}));
  SceneBuilding::AddImage(effect, kStopEffect);
  effect.SetActive(false);
  content.stopEffect = &effect;
  GameObject& plate = SceneBuilding::MakeElement(segment, "Plate",
                                                 RectLayout::Centred({0, kPrizeRadius}, {96, 116}));
  SceneBuilding::AddImage(plate, index % 2 == 0 ? kPlateA : kPlateB);
  GameObject& icon =
      SceneBuilding::MakeElement(plate, "Reward", RectLayout::Centred({0, 16}, {64, 64}));
  content.rewardImage = &SceneBuilding::AddImage(icon, Color::White());
  content.volumeText =
      &SceneBuilding::MakeLabel(plate, "Volume", RectLayout::Centred({0, -36}, {96, 40}),
                                {.text = "0", .fontSize = Palette::Type::Fine});
  return content;
}

// What MakeWheel hands to Build. The references own nothing; Build puts them into the dialog's Ref
// members.
struct Wheel {
  GameObject& panel;
  engine::RectTransform& board;
  engine::Button& spinButton;
  std::function<SpinContent&()> makeSegment;
};

Wheel MakeWheel(GameObject& parent, RouletteDialog& roulette, const std::string& name,
                const Color& boardColor, const std::string& titleKey, const std::string& spinKey,
                bool free) {
  GameObject& panel = SceneBuilding::MakeElement(parent, name, RectLayout::Stretch());
  SceneBuilding::MakeLabel(panel, "WheelTitle", RectLayout::Centred({0, 430}, {560, 50}),
                           {.key = titleKey, .fontSize = Palette::Type::Prominent});
  GameObject& frame = SceneBuilding::MakeElement(
      panel, "Frame", RectLayout::Centred({0, 110}, {kBoardSize + 40, kBoardSize + 40}));
  MakeDisc(SceneBuilding::AddImage(frame, kFrame), kBoardSize + 40);
  GameObject& boardObject = SceneBuilding::MakeElement(
      frame, "SpinBoard", RectLayout::Centred({0, 0}, {kBoardSize, kBoardSize}));
  MakeDisc(SceneBuilding::AddImage(boardObject, boardColor), kBoardSize);
  // A child of the frame and not of the board, so it stays still while the board turns. Centred at
  // 260 and 60 high, it spans 230 to 290 and overlaps the board's edge at 250.
  GameObject& pointer = SceneBuilding::MakeElement(
      frame, "Pointer", RectLayout::Centred({0, kBoardSize / 2 + 10}, {36, 60}));
  SceneBuilding::AddImage(pointer, kPointer);
  engine::Button& spin = SceneBuilding::MakeButton(
      panel, free ? "FreeSpinButton" : "PaidSpinButton",
      RectLayout::Centred({0, -230}, SceneBuilding::kWideButtonSize),
      {.key = spinKey,
       .color = Palette::Start,
       .onClick = SceneBuilding::Bind(
           roulette, [free](RouletteDialog& dialog) { dialog.TapSpinButton(free); })});
  // The template outlives this call, so it keeps a handle and not the local reference. It needs a
  // live board each time it is called.
  const engine::Ref<GameObject> boardHandle(boardObject);
  return {panel, *engine::RectTransform::Of(boardObject), spin,
          [boardHandle]() -> SpinContent& { return MakeSegment(*boardHandle.Get()); }};
}

}  // namespace

RouletteDialog& RouletteDialog::Build(GameObject& canvas) {
  // Each wheel carries its own title.
  auto parts = SceneBuilding::MakeDialog(canvas, "RouletteDialog", DialogAnimation::A, {680, 1060});
  auto& roulette = SceneBuilding::AddWrapper<RouletteDialog>(parts);
  // Parent of both wheels, so one animator serves whichever is shown; the buy panel and the close
  // button are built outside it.
  GameObject& light = SceneBuilding::MakeElement(parts.panel, "FrameLight", RectLayout::Stretch());
  auto& animator = light.AddComponent<engine::Animator>();
  animator.SetController(FrameLight());
  roulette.frameAnimator = &animator;

  Wheel free = MakeWheel(light, roulette, "FreeObj", kFreeBoard, "roulette_title",
                         "roulette_free_spin", true);
  roulette.freeObj = &free.panel;
  roulette.freeSpinBoard = &free.board;
  roulette.freeSpinButton = &free.spinButton;
  roulette.makeFreeSpinContent = free.makeSegment;
  Wheel paid = MakeWheel(light, roulette, "PaidSpinObj", kPaidBoard, "roulette_paid_title",
                         "roulette_paid_spin", false);
  roulette.paidSpinObj = &paid.panel;
  roulette.paidSpinBoard = &paid.board;
  roulette.paidSpinButton = &paid.spinButton;
  roulette.makePaidSpinContent = paid.makeSegment;
  // Hidden until InitializeRoulette picks the wheel on opening; the segments are first made there
  // too.
  paid.panel.SetActive(false);

  GameObject& purchase = SceneBuilding::MakeElement(parts.panel, "PurchaseObj",
                                                    RectLayout::Centred({0, -340}, {600, 100}));
  auto& product = purchase.AddComponent<PurchaseShopProduct>();
  // SetProductInfo binds only the product whose id equals this one.
  product.productId = ProductId::Spin;
  product.purchasePlaceType = PurchasePlaceType::Dialog;
  engine::Button& buy = SceneBuilding::MakeButton(
      purchase, "BuySpinButton", RectLayout::Centred({0, 0}, SceneBuilding::kWideButtonSize),
      {.caption = "-", .onClick = SceneBuilding::Bind(product, &PurchaseShopProduct::OnClick)});
  SceneBuilding::MakeLabel(purchase, "Caption", RectLayout::Centred({0, 70}, {420, 40}),
                           {.key = "roulette_buy_spin", .fontSize = Palette::Type::Caption});
  product.purchaseButton = &buy;
  // The buy button's own caption serves as the price, so the dash stands only until a price is
  // written.
  product.priceText = &SceneBuilding::CaptionOf(buy);
  roulette.purchaseShopProduct = &product;
  roulette.purchaseObj = &purchase;
  purchase.SetActive(false);

  // Centred at -465 and 70 high, it spans -500 to -430: below the buy panel, which ends at -390,
  // and above the dialog's lower edge at -530.
  roulette.closeButton =
      &SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -465}, {200, 70}));
  // receiveDialog is still empty here; until it is set, SpinRoutine skips the prize pop-up.
  return roulette;
}

}  // namespace Orvessa::Shop
