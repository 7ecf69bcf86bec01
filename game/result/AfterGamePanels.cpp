/*
 * Builds two after-game panels in code and hands their controls to the components that run them.
 * BuildLevelUp fills a dialog with labels, while BuildCollectionReward makes a full-screen panel
 * with one row for new and one for repeated pieces, each starting with a template. MakePiece
 * builds the templates and also, through the copyNode function stored in the reward, the copies
 * made later, so a template and its copies share one structure. Both components play their gains
 * through the same UserAssetsEffect.
 */
#include "game/result/AfterGamePanels.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/GamePalette.h"
#include "game/result/AnimationSound.h"
#include "game/result/CollectionReward.h"
#include "game/result/GetCollectionNode.h"
#include "game/result/LevelUpDialog.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Result::AfterGamePanels {
namespace {

using engine::GameObject;
using engine::RectLayout;
namespace Kit = SceneBuilding::Palette;

// Pieces are 120 wide, so this leaves a gap of 10 between neighbours.
constexpr float kPiecePitch = 130.0f;

// Makes a fixed caption with an empty value beside it, and returns only the value, because that is
// the label the dialog has to keep.
engine::Label& MakeValue(GameObject& parent, std::string name, std::string_view captionKey,
                         float y) {
  // Caption and value share the 460 exactly: the caption covers -230 to 30 and the value 30 to
  // 230.
  GameObject& line =
      SceneBuilding::MakeElement(parent, std::move(name), RectLayout::Centred({0, y}, {460, 80}));
  SceneBuilding::MakeLabel(
      line, "Caption", RectLayout::Centred({-100, 0}, {260, 80}),
      {.text = Localization::GetText(captionKey), .fontSize = Kit::Type::Body});
  return SceneBuilding::MakeLabel(line, "Value", RectLayout::Centred({130, 0}, {200, 80}),
                                  {.fontSize = Kit::Type::Prominent});
}

LevelUpDialog& BuildLevelUp(GameObject& canvas, UserAssetsEffect& effect) {
  const SceneBuilding::DialogParts parts = SceneBuilding::MakeDialog(
      canvas, "LevelUpDialog", DialogAnimation::A, SceneBuilding::kFormSize);
  LevelUpDialog& levelUp = parts.dialog.GetGameObject().AddComponent<LevelUpDialog>();
  levelUp.dialog = engine::Ref<Dialog>(parts.dialog);
  // It answers the animation events of the object it sits on, so it goes on the dialog's own
  // object and not on the panel inside.
  parts.dialog.GetGameObject().AddComponent<AnimationSound>();
  levelUp.userAssetsEffect = engine::Ref<UserAssetsEffect>(effect);
  SceneBuilding::AddTitle(parts, "levelup_title");
  GameObject& levels =
      SceneBuilding::MakeElement(parts.panel, "Levels", RectLayout::Centred({0, 150}, {520, 140}));
  // The old level, the arrow and the new level stand side by side without overlapping: they cover
  // -240 to -60, -50 to 50 and 60 to 240 in a row 520 wide. The two level labels get no text here.
  levelUp.preLevelText = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(levels, "PreLevel", RectLayout::Centred({-150, 0}, {180, 140}),
                               {.fontSize = 72, .color = Kit::Ink}));
  SceneBuilding::MakeLabel(levels, "Arrow", RectLayout::Centred({0, 0}, {100, 140}),
                           {.text = Localization::GetText("levelup_arrow"), .fontSize = 60});
  levelUp.afterLevelText = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(levels, "AfterLevel", RectLayout::Centred({150, 0}, {180, 140}),
                               {.fontSize = 72, .color = Kit::Positive}));
  // The two value rows are 80 high with centres 90 apart, at -10 and -100, which leaves 10 between
  // them.
  levelUp.getBingoCoinNumText =
      engine::Ref<engine::Label>(MakeValue(parts.panel, "BingoCoins", "levelup_bingo_coins", -10));
  levelUp.getSkillNumText =
      engine::Ref<engine::Label>(MakeValue(parts.panel, "Skills", "levelup_skills", -100));
  SceneBuilding::MakeButton(parts.panel, "CloseButton",
                            RectLayout::Centred({0, -270}, SceneBuilding::kButtonSize),
                            {.caption = Localization::GetText("ok"),
                             .onClick = SceneBuilding::Bind(levelUp, &LevelUpDialog::Close)});
  return levelUp;
}

// A piece: its picture and, for a repeated piece, the frame with what it was turned into.
GetCollectionNode& MakePiece(GameObject& row, std::string name, float x, bool isRepeated) {
  GameObject& object =
      SceneBuilding::MakeElement(row, std::move(name), RectLayout::Centred({x, 0}, {120, 160}));
  SceneBuilding::AddImage(object, GamePalette::kCard);
  GetCollectionNode& node = object.AddComponent<GetCollectionNode>();
  node.collectionImage = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(object, "Picture", RectLayout::Centred({0, 30}, {116, 90}),
                               {.fontSize = 14, .color = Kit::Ink, .wrap = true}));
  // A new piece ends here with its overlap references empty. That is more than a saving: copyNode
  // takes an empty overlapParent as the sign of a new piece.
  if (!isRepeated) {
    SceneBuilding::MakeLabel(object, "New", RectLayout::Centred({0, -50}, {116, 40}),
                             {.text = Localization::GetText("collection_new"),
                              .fontSize = Kit::Type::Small,
                              .color = Kit::Danger});
    return node;
  }
  GameObject& frame =
      SceneBuilding::MakeElement(object, "Overlap", RectLayout::Centred({0, -45}, {116, 60}));
  SceneBuilding::AddImage(frame, GamePalette::kBadge);
  node.overlapImage = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(frame, "Icon", RectLayout::Centred({0, 14}, {116, 28}),
                               {.fontSize = 12, .color = Kit::OnColour}));
  node.overlapText = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(frame, "Amount", RectLayout::Centred({0, -14}, {116, 30}),
                               {.fontSize = 22, .color = GamePalette::kGold}));
  // Hidden in the template and in each copy, so a repeated piece starts out showing just its
  // picture until overlapParent is activated.
  frame.SetActive(false);
  node.overlapParent = engine::Ref<GameObject>(frame);
  return node;
}

CollectionReward& BuildCollectionReward(GameObject& canvas, UserAssetsEffect& effect) {
  GameObject& object =
      SceneBuilding::MakeElement(canvas, "CollectionReward", RectLayout::Stretch());
  // The component goes on the outer object and only the inner panel is switched on and off, so
  // hiding the reward does not deactivate the object that carries it.
  CollectionReward& reward = object.AddComponent<CollectionReward>();
  object.AddComponent<AnimationSound>();  // for its animation events
  reward.userAssetsEffect = engine::Ref<UserAssetsEffect>(effect);
  GameObject& panel = SceneBuilding::MakeElement(object, "Panel", RectLayout::Stretch());
  SceneBuilding::AddImage(panel, Kit::Backdrop);
  SceneBuilding::MakeLabel(panel, "Title", RectLayout::Centred({0, 380}, {640, 80}),
                           {.text = Localization::GetText("collection_title"),
                            .fontSize = Kit::Type::Title,
                            .color = Kit::OnColour});
  GameObject& box =
      SceneBuilding::MakeElement(panel, "TreasureBox", RectLayout::Centred({0, 220}, {220, 160}));
  SceneBuilding::AddImage(box, GamePalette::kGold);
  GameObject& newRow =
      SceneBuilding::MakeElement(panel, "NewPieces", RectLayout::Centred({0, 30}, {680, 170}));
  GameObject& repeatedRow = SceneBuilding::MakeElement(panel, "RepeatedPieces",
                                                       RectLayout::Centred({0, -170}, {680, 170}));
  // Both templates stand in the middle of their rows, where copies may overlap them;
  // SetGetCollections hides them once the copies are made.
  reward.newGetCollectionNode =
      engine::Ref<GetCollectionNode>(MakePiece(newRow, "NewPiece", 0, false));
  reward.overlapGetCollectionNode =
      engine::Ref<GetCollectionNode>(MakePiece(repeatedRow, "RepeatedPiece", 0, true));
  // Copies line up left to right; the template is each row's first child.
  reward.copyNode = [](GetCollectionNode& source) -> GetCollectionNode& {
    // The source must sit in a row, since the copy becomes its sibling. The copy is built afresh,
    // so nothing that was set on the source, such as its picture, carries over.
    GameObject& row = *source.GetGameObject().Parent();
    // Counts the copies already in the row by leaving out the template. The first copy finds 1
    // child, so 0 copies, and goes to -260; the second goes to -130 and the fifth to 260. Five
    // pieces reach from -320 to 320, which fits the row's width of 680.
    const auto made = static_cast<float>(row.ChildCount() - 1);
    return MakePiece(row, source.GetGameObject().Name() + "Copy",
                     -kPiecePitch * 2 + kPiecePitch * made, source.overlapParent.Get() != nullptr);
  };
  engine::Button& collect = SceneBuilding::MakeButton(
      panel, "TapToCollect", RectLayout::Centred({0, -400}, SceneBuilding::kWideButtonSize),
      {.caption = Localization::GetText("collection_collect"),
       .onClick = SceneBuilding::Bind(reward, &CollectionReward::TapToCollect)});
  reward.tapToCollect = engine::Ref<engine::Button>(collect);
  // Stays hidden until CollectionReward::Show finds something to present.
  panel.SetActive(false);
  reward.panel = engine::Ref<GameObject>(panel);
  return reward;
}

}  // namespace

// Braced initialisation runs from left to right, so the level-up dialog is added to the canvas
// before the collection reward. The result holds references to components that live on the canvas
// objects.
Panels Build(GameObject& canvas, UserAssetsEffect& effect) {
  return {BuildLevelUp(canvas, effect), BuildCollectionReward(canvas, effect)};
}

}  // namespace Orvessa::Result::AfterGamePanels
