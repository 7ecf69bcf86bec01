/*
 * Builds the whole game screen in code and wires it to one GameManager. Build makes the canvas and
 * the manager first, because later steps hang objects on the one and store handles in the other.
 * Taps travel the other way, from button listeners into the manager's Tap methods and ChangeCard.
 * Later siblings draw above earlier ones, so the order of the calls matters. Banners, marks and
 * balls start hidden, and the safe area is switched off last, once its contents are in place.
 */
#include "game/GameScene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"
#include "game/BallManager.h"
#include "game/BingoCardManager.h"
#include "game/BingoLeft.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/GamePalette.h"
#include "game/GameScenePanels.h"
#include "game/TutorialGuide.h"
#include "game/result/ResultDialog.h"
#include "game/result/ResultScreen.h"

namespace Orvessa::GameScene {
namespace {

using engine::GameObject;
using engine::RectLayout;
using engine::Vector2;
namespace Palette = GamePalette;
namespace Kit = SceneBuilding::Palette;

// Card geometry: the 5 x 5 grid of squares under a row of column letters, the bingo button below.
constexpr Vector2 kCardSize{340, 430};
constexpr float kSquare = 62.0f;
// A square of 62 on a pitch of 65 leaves a gap of 3. Five of them span 4 * 65 + 62 = 322, which
// fits the 330 grid made in BuildCard.
constexpr float kSquarePitch = 65.0f;
constexpr float kGridCentreY = 10.0f;
// Cards 340 wide, centred 175 either side of the middle, leave 10 between them and reach out to
// 345, inside the 720 wide pair.
constexpr float kPairOffsetX = 175.0f;
constexpr float kBackPairScale = 0.72f;
constexpr float kSingleCardScale = 1.5f;

// Text that comes from the localisation table.
SceneBuilding::LabelOptions Localized(std::string_view key, float fontSize,
                                      const engine::Color& color) {
  return {.text = Localization::GetText(key), .fontSize = fontSize, .color = color};
}

// Returns the banner already hidden. Neither its image nor its text takes taps, so a banner shown
// over the cards does not block the squares beneath it.
GameObject& MakeBanner(GameObject& parent, std::string name, const RectLayout& layout,
                       std::string_view key, float fontSize, const engine::Color& color) {
  GameObject& banner = SceneBuilding::MakeElement(parent, std::move(name), layout);
  SceneBuilding::AddImage(banner, Palette::kBanner).SetRaycastTarget(false);
  SceneBuilding::MakeLabel(banner, "Text", RectLayout::Stretch(), Localized(key, fontSize, color))
      .SetRaycastTarget(false);
  banner.SetActive(false);
  return banner;
}

void BuildTopBar(GameObject& safeArea, GameManager& manager) {
  GameObject& bar =
      SceneBuilding::MakeElement(safeArea, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96}});
  SceneBuilding::AddImage(bar, Palette::kTopBar);
  engine::Button& retire = SceneBuilding::MakeButton(
      bar, "RetireButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {170, 70}},
      {.caption = Localization::GetText("game_retire"),
       .color = Kit::Negative,
       .onClick = SceneBuilding::Bind(manager, &GameManager::TapRetire)});
  manager.retireButton = engine::Ref<engine::Button>(retire);
  manager.rivalText = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(bar, "RivalText", RectLayout::Centred({0, 0}, {260, 70}),
                               {.fontSize = Kit::Type::Body, .color = Kit::OnColour}));

  GameObject& left = SceneBuilding::MakeElement(
      bar, "BingoLeft", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {220, 80}});
  BingoLeft& counter = left.AddComponent<BingoLeft>();
  SceneBuilding::MakeLabel(left, "Caption", RectLayout::Centred({-40, 0}, {140, 60}),
                           Localized("game_places", Kit::Type::Fine, Kit::OnColour));
  engine::Label& value =
      SceneBuilding::MakeLabel(left, "Value", RectLayout::Centred({60, 0}, {120, 70}),
                               {.fontSize = 56, .color = Palette::kGold});
  value.SetRichText(true);
  counter.bingoLimit = engine::Ref<engine::Label>(value);
  manager.bingoLimit = engine::Ref<BingoLeft>(counter);
}

// The newest ball large, with its letter, and the five before it smaller beside it.
void BuildBallStrip(GameObject& safeArea, GameManager& manager) {
  // Starting 100 below the top clears the 96 high bar by 4.
  GameObject& strip = SceneBuilding::MakeElement(safeArea, "Balls",
                                                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 180}});
  SceneBuilding::AddImage(strip, Palette::kBallStrip);
  for (int k = 0; k < GameManager::kBallDisplays; ++k) {
    const bool isNewest = k == 0;
    const float size = isNewest ? 160.0f : 86.0f;
    // The newest ball spans -330 to -170. The others step by 92, so k = 1 gives -110 and k = 5
    // gives 258, with 6 between neighbours.
    const float x = isNewest ? -250.0f : -110.0f + 92.0f * static_cast<float>(k - 1);
    GameObject& ball = SceneBuilding::MakeElement(strip, "Ball" + std::to_string(k + 1),
                                                  RectLayout::Centred({x, 0}, {size, size}));
    BallManager& display = ball.AddComponent<BallManager>();
    display.isBall1 = isNewest;
    display.backGround =
        engine::Ref<engine::Image>(SceneBuilding::AddImage(ball, Palette::kSquare));
    // Offsets and font sizes are fractions of the ball's size, so one layout serves both: the
    // letter's font is 41.6 on the large ball and 22.36 on a small one.
    display.letterText = engine::Ref<engine::Label>(SceneBuilding::MakeLabel(
        ball, "Letter", RectLayout::Centred({0, size * 0.28f}, {size, size * 0.4f}),
        {.fontSize = size * 0.26f, .color = Kit::OnColour}));
    display.numText = engine::Ref<engine::Label>(SceneBuilding::MakeLabel(
        ball, "Number", RectLayout::Centred({0, -size * 0.1f}, {size, size * 0.6f}),
        {.fontSize = size * 0.45f, .color = Kit::OnColour}));
    ball.SetActive(false);
    // The index is the ball's age: 0 is the newest and the one flagged isBall1.
    manager.ballManagers[k] = engine::Ref<BallManager>(display);
  }
}

// Every square is built alike, the centre one included, with its free and reach marks hidden;
// nothing here decides which square is free. The children let taps through, so that they land on
// the square's own image.
void BuildSquare(GameObject& grid, BingoCardManager& card, GameManager& manager, int slot, int row,
                 int column) {
  // Offsets count from the middle square and y grows upwards, so row 0 is the top: row 0, column 0
  // lands at (-130, 130) and row 2, column 2 at (0, 0).
  const Vector2 position{kSquarePitch * static_cast<float>(column - 2),
                         kSquarePitch * static_cast<float>(2 - row)};
  GameObject& object = SceneBuilding::MakeElement(
      grid, "Block_" + std::to_string(row) + "_" + std::to_string(column),
      RectLayout::Centred(position, {kSquare, kSquare}));
  Block& block = object.AddComponent<Block>();
  block.backImage = engine::Ref<engine::Image>(SceneBuilding::AddImage(object, Palette::kSquare));
  // The indices are captured by value because the listener outlives this call. The tap goes to the
  // manager, not to the block, and names the card by its slot.
  object.AddComponent<engine::Button>().OnClick().AddListener(SceneBuilding::Bind(
      manager, [slot, row, column](GameManager& game) { game.TapSquare(slot, row, column); }));

  GameObject& free = SceneBuilding::MakeElement(object, "Free", RectLayout::Stretch());
  SceneBuilding::AddImage(free, Palette::kDaub).SetRaycastTarget(false);
  SceneBuilding::MakeLabel(free, "Text", RectLayout::Stretch(),
                           Localized("game_free", 20, Palette::kFreeMark))
      .SetRaycastTarget(false);
  free.SetActive(false);
  block.freeMark = engine::Ref<GameObject>(free);

  engine::Label& number = SceneBuilding::MakeLabel(object, "Number", RectLayout::Stretch(),
                                                   {.fontSize = 32, .color = Palette::kNumber});
  number.SetBold(true);
  number.SetRaycastTarget(false);
  block.num = engine::Ref<engine::Label>(number);

  GameObject& reach =
      SceneBuilding::MakeElement(object, "Reach", {{1, 1}, {1, 1}, {1, 1}, {-3, -3}, {16, 16}});
  SceneBuilding::AddImage(reach, Palette::kReach).SetRaycastTarget(false);
  reach.SetActive(false);
  block.reachSupport = engine::Ref<GameObject>(reach);
  // Squares are stored row by row: row 2, column 2 is index 12 and the last square is 24. Readers
  // of blocks must use the same order.
  card.blocks[row * 5 + column] = engine::Ref<Block>(block);
}

void BuildCard(GameObject& pair, GameManager& manager, int slot) {
  // Even slots go left and odd ones right, each within its own pair.
  const float x = (slot % 2 == 0 ? -1.0f : 1.0f) * kPairOffsetX;
  GameObject& object = SceneBuilding::MakeElement(pair, "BingoCard" + std::to_string(slot + 1),
                                                  RectLayout::Centred({x, 0}, kCardSize));
  SceneBuilding::AddImage(object, Palette::kCard);
  BingoCardManager& card = object.AddComponent<BingoCardManager>();

  for (int c = 0; c < 5; ++c) {
    const std::string letter(1, "BINGO"[c]);
    GameObject& head = SceneBuilding::MakeElement(
        object, "Letter" + letter,
        RectLayout::Centred({kSquarePitch * static_cast<float>(c - 2), 190}, {kSquare, 40}));
    // Each column covers fifteen numbers, so 15 * c + 1 is its first: 1, 16, 31, 46, 61. The
    // heading takes the face BallManager gives to that number.
    SceneBuilding::AddImage(head, BallManager::FaceOf(15 * c + 1));
    SceneBuilding::MakeLabel(head, "Text", RectLayout::Stretch(),
                             {.text = letter, .color = Kit::OnColour});
  }
  GameObject& grid = SceneBuilding::MakeElement(object, "Grid",
                                                RectLayout::Centred({0, kGridCentreY}, {330, 330}));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) BuildSquare(grid, card, manager, slot, r, c);
  }

  engine::Button& bingo = SceneBuilding::MakeButton(
      object, "BingoButton", RectLayout::Centred({0, -185}, {300, 52}),
      {.caption = Localization::GetText("game_bingo_button"),
       .color = Palette::kBingoButton,
       .fontSize = 34,
       .onClick =
           SceneBuilding::Bind(manager, [slot](GameManager& game) { game.TapBingoButton(slot); })});
  card.bingoButtonObject = engine::Ref<GameObject>(bingo.GetGameObject());
  card.bingoButtonImage =
      engine::Ref<engine::Image>(bingo.GetGameObject().GetComponent<engine::Image>());

  // Same centre and size as the grid and added after it, so the badge covers the squares when
  // shown. It lets taps through, so covering them does not by itself stop play.
  GameObject& badge = SceneBuilding::MakeElement(
      object, "RankBadge", RectLayout::Centred({0, kGridCentreY}, {330, 330}));
  SceneBuilding::AddImage(badge, Palette::kBadge).SetRaycastTarget(false);
  engine::Label& rank = SceneBuilding::MakeLabel(badge, "Text", RectLayout::Stretch(),
                                                 {.fontSize = 60, .color = Palette::kGold});
  rank.SetRichText(true);
  rank.SetRaycastTarget(false);
  badge.SetActive(false);
  card.rankBadge = engine::Ref<GameObject>(badge);
  card.rankingText = engine::Ref<engine::Label>(rank);

  card.bingoBanner = engine::Ref<GameObject>(MakeBanner(object, "BingoBanner",
                                                        RectLayout::Centred({0, 60}, {330, 110}),
                                                        "game_bingo", 64, Palette::kGold));
  card.missBanner = engine::Ref<GameObject>(
      MakeBanner(object, "MissBanner", RectLayout::Centred({0, 60}, {330, 90}), "game_miss",
                 Kit::Type::Small, Kit::OnColour));
  manager.cards[slot] = engine::Ref<BingoCardManager>(card);
}

// Slots 0 and 1 make the front pair, 2 and 3 the back pair below it, drawn smaller. A game of
// one card shows it alone and large.
void BuildCards(GameObject& safeArea, GameManager& manager) {
  GameObject& cards = SceneBuilding::MakeElement(safeArea, "Cards", RectLayout::Stretch());
  // The name comes from BingoCardManager's constant, so that class and this tree cannot drift
  // apart on it.
  GameObject& front = SceneBuilding::MakeElement(cards, BingoCardManager::kFrontParentName,
                                                 RectLayout::Centred({0, 110}, {720, 440}));
  GameObject& back = SceneBuilding::MakeElement(cards, "BackBingoCards",
                                                RectLayout::Centred({0, -300}, {720, 440}));
  // Scaling the parent shrinks both cards together: 440 high becomes 316.8, spanning about -458 to
  // -142, clear of the front pair, which ends at -110.
  if (auto* rect = engine::RectTransform::Of(back))
    rect->SetLocalScale({kBackPairScale, kBackPairScale, 1});
  for (int slot = 0; slot < GameManager::kCardSlots; ++slot)
    BuildCard(slot < 2 ? front : back, manager, slot);
  manager.frontParent = engine::Ref<GameObject>(front);
  manager.backParent = engine::Ref<GameObject>(back);

  // This must follow the loop, which builds all the slots even for one card and fills
  // manager.cards[0]. The position is relative to the front pair at 110, so the card's centre ends
  // up 40 below the middle of the safe area. At 1.5 times its size it measures 510 by 645.
  if (GameManager::TotalUserCardNum() == 1) {
    if (auto* single = engine::RectTransform::Of(manager.cards[0]->GetGameObject())) {
      single->SetAnchoredPosition({0, -150});
      single->SetLocalScale({kSingleCardScale, kSingleCardScale, 1});
    }
  }

  GameObject& change = SceneBuilding::MakeElement(
      safeArea, "CardChange", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {360, 80}});
  engine::Button& button = SceneBuilding::MakeButton(
      change, "CardChangeButton", RectLayout::Stretch(),
      {.caption = Localization::GetText("game_card_change"),
       .color = Kit::Link,
       .onClick = SceneBuilding::Bind(manager, &GameManager::ChangeCard)});
  // Hiding the holder hides the button with it, so switching on the button alone shows nothing
  // while the holder is off.
  change.SetActive(false);
  manager.CardChangeObj = engine::Ref<GameObject>(change);
  manager.CardChangeButton = engine::Ref<GameObject>(button.GetGameObject());
}

}  // namespace

void Build(engine::World& world) {
  GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  // The manager lives on an object of its own outside the canvas, so switching off the safe area
  // below does not switch off its components.
  GameManager& manager = world.CreateObject("GameManager").AddComponent<GameManager>();
  GameObject& background = SceneBuilding::MakeElement(canvas, "Background", RectLayout::Stretch());
  SceneBuilding::AddImage(background, Palette::kBackground);
  GameObject& safeArea = SceneBuilding::MakeElement(canvas, "SafeArea", RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  BuildTopBar(safeArea, manager);
  BuildBallStrip(safeArea, manager);
  BuildCards(safeArea, manager);
  BuildRivalCards(safeArea, manager);
  BuildItemGauge(safeArea, manager);
  // This banner belongs to the safe area and is hidden with it; the finish banner hangs from the
  // canvas and does not depend on it.
  manager.daubAlertBanner = engine::Ref<GameObject>(
      MakeBanner(safeArea, "DaubAlert", RectLayout::Centred({0, 110}, {640, 160}),
                 "game_daub_alert", Kit::Type::Prominent, Kit::OnColour));
  manager.finishBanner =
      engine::Ref<GameObject>(MakeBanner(canvas, "Finish", RectLayout::Centred({0, 0}, {720, 220}),
                                         "game_finish", 96, Palette::kGold));
  BuildPause(canvas, safeArea, manager);
  manager.tutorialGuide = engine::Ref<TutorialGuide>(TutorialGuide::Build(canvas, manager));
  manager.resultDialog = engine::Ref<Result::ResultDialog>(Result::ResultScreen::Build(canvas));
  // From here on the game area stays hidden until it is switched on again, for which the manager
  // gets the handle.
  safeArea.SetActive(false);
  manager.safeArea = engine::Ref<GameObject>(safeArea);
}

// Passes Build as a function instead of calling it, so registering needs no world yet.
void Register(engine::SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace Orvessa::GameScene
