/*
 * Builds a tree of UI objects in code and wires their components together. BuildUiDemo makes the
 * canvas first, then hangs each part on it: Element gives an object its place, Picture its image
 * and Text a label that fills its parent. The references these helpers return serve to connect the
 * parts, such as a button with its image or a list with its content. After the build, a looping
 * tween moves the ball and a click listener sets off the sparks and the sound.
 */
#include "app/UiDemo.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace orvessa {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kPanel{0.16f, 0.19f, 0.27f, 1.0f};
constexpr Color kAccent{0.98f, 0.62f, 0.18f, 1.0f};
constexpr Color kBlue{0.25f, 0.47f, 0.95f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};

// The anchor is a point in the parent, from 0 to 1 on each axis with y at 1 for the top, and the
// position is an offset from it. {0.5, 1} with {0, -150} is therefore 150 units below the middle
// of the top edge.
GameObject& Element(engine::World& world, const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>().Place(anchor, position, size);
  return object;
}

// The sprite is set first because its border decides the drawing type. Slicing keeps the corners
// in shape when one sprite is used at many sizes. Without a sprite, the image keeps its colour and
// default type.
engine::Image& Picture(GameObject& object, const char* sprite, Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(engine::Presentation::Current().FindSprite(sprite));
  image.SetColor(color);
  if (image.GetSprite() && image.GetSprite()->HasBorder()) image.SetType(engine::Image::Type::Sliced);
  return image;
}

engine::Label& Text(engine::World& world, GameObject& parent, const std::string& text, float size,
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
  GameObject& object = world.CreateObject("Text", &parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(kText);
  label.SetAlignment(align, engine::VerticalAlignment::Middle);
  // The label covers its whole parent, so as a raycast target it could take the taps meant for the
  // button or field beneath it.
  label.SetRaycastTarget(false);
  return label;
}

void BuildList(engine::World& world, GameObject& canvas) {
  GameObject& view = Element(world, "List", canvas, {0.5f, 0.5f}, {0, -150}, {600, 360});
  Picture(view, "demo_panel", kPanel);
  // Clips the rows that lie outside the view, since the content is much taller than the view.
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  GameObject& content = world.CreateObject("Content", &view);
  auto& contentRect = content.AddComponent<engine::RectTransform>();
  constexpr int kRows = 12;
  // The content hangs from the view's top edge and is 12 * 80 = 960 units high. The view shows 360
  // of them, which leaves 600 to scroll.
  contentRect.SetLayout({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRows * 80.0f}});
  scroll.SetContent(&contentRect);
  const char* const names[] = {"ビンゴ", "Bingo", "ボール", "Ball", "カード", "Card"};
  for (int i = 0; i < kRows; ++i) {
    // Rows are 70 high in steps of 80, which leaves gaps of 10. Row 0 sits at -40 and row 11 at
    // -920, half a step from the content's end; a change of step has to be made in the content's
    // height too.
    GameObject& row = Element(world, "Row" + std::to_string(i), content, {0.5f, 1}, {0, -40.0f - 80.0f * i}, {560, 70});
    Picture(row, "demo_button", i % 2 ? kBlue.WithAlpha(0.5f) : kBlue.WithAlpha(0.8f));
    // The 6 is the length of names, so the twelve rows go through the list twice.
    Text(world, row, std::to_string(i + 1) + ". " + names[i % 6], 30, engine::HorizontalAlignment::Center);
  }
}

}  // namespace

void BuildUiDemo(engine::World& world) {
  // Has to come before any building, because Picture and the sparks use Presentation::Current().
  if (!engine::Presentation::HasCurrent()) return;
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  // The positions and sizes below are written for a canvas of 720 by 1280; the match of 0.5 weighs
  // width and height equally when it is scaled.
  scaler.SetReferenceResolution({720, 1280});
  scaler.SetMatchWidthOrHeight(0.5f);

  GameObject& header = Element(world, "Header", canvas, {0.5f, 1}, {0, -150}, {640, 200});
  Picture(header, "demo_panel", kPanel);
  Text(world, header, "<b>ビンゴへようこそ</b>\n<size=30><color=#FFD580>Welcome to Bingo</color></size>", 48);

  GameObject& ball = Element(world, "Ball", canvas, {0.5f, 1}, {-250, -365}, {70, 70});
  Picture(ball, "demo_ball", kAccent);
  // Only x changes, from -250 to 250; y repeats the start value so that the ball stays level. Each
  // way takes 1.2 seconds, so a full swing takes 2.4, and -1 repeats it without end.
  engine::TweenPosition(*ball.GetComponent<engine::RectTransform>(), {250, -365, 0},
                        engine::TweenOptions().Duration(1.2f).WithEase(engine::Ease::InOutSine).Loops(-1, engine::LoopType::Yoyo));

  GameObject& start = Element(world, "StartButton", canvas, {0.5f, 0.5f}, {0, 140}, {420, 110});
  auto& startImage = Picture(start, "demo_button", kAccent);
  auto& button = start.AddComponent<engine::Button>();
  button.SetTargetGraphic(&startImage);
  Text(world, start, "スタート  Start", 44);
  GameObject& sparks = Element(world, "Sparks", start, {0.5f, 0.5f}, {}, {10, 10});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.sprite = engine::Presentation::Current().FindSprite("demo_spark");
  // Keeps the sparks from bursting as soon as they are built; the click listener starts them.
  particles.settings.playOnAwake = false;
  particles.settings.startColor = kAccent;
  particles.settings.lifetime = 0.8f;
  auto& tap = start.AddComponent<engine::AudioSource>();
  tap.SetClip("demo_tap");
  // The listener runs long after this function has returned, so it holds Refs and tests each one
  // before use.
  button.OnClick().AddListener([sparks = engine::Ref<engine::ParticleSystem>(&particles), sound = engine::Ref<engine::AudioSource>(&tap)] {
    if (sparks) sparks->Play();
    if (sound) sound->Play();
  });

  GameObject& toggleObject = Element(world, "SoundToggle", canvas, {0.5f, 0.5f}, {-200, 60}, {70, 70});
  auto& box = Picture(toggleObject, "demo_button", kPanel);
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&box);
  GameObject& check = Element(world, "Check", toggleObject, {0.5f, 0.5f}, {}, {40, 40});
  // The mark lies on top of the box, so it must let taps through to the toggle's own image.
  Picture(check, "demo_ball", kAccent).SetRaycastTarget(false);
  toggle.SetCheckMark(&check);
  toggle.SetIsOn(true);
  // The caption is a child of the canvas, not of the toggle. With both centred on their positions,
  // the box ends at x -165 and the caption starts at -150.
  GameObject& toggleText = Element(world, "SoundLabel", canvas, {0.5f, 0.5f}, {40, 60}, {380, 70});
  Text(world, toggleText, "サウンド  Sound", 34, engine::HorizontalAlignment::Left);

  BuildList(world, canvas);

  GameObject& input = Element(world, "NameField", canvas, {0.5f, 0}, {0, 180}, {600, 90});
  auto& inputImage = Picture(input, "demo_button", Color{1, 1, 1, 0.15f});
  auto& field = input.AddComponent<engine::InputField>();
  field.SetTargetGraphic(&inputImage);
  field.SetCharacterLimit(12);
  field.SetContentType(engine::InputField::ContentType::Name);
  // The hint and the typed text are two labels over the same area with the same size and
  // alignment, so the text appears where the hint stood. Half alpha tells the hint apart.
  auto& placeholder = Text(world, input, "名前 / Name", 34);
  placeholder.SetColor(kText.WithAlpha(0.5f));
  field.SetPlaceholder(&placeholder.GetGameObject());
  field.SetTextComponent(&Text(world, input, "", 34));
}

}  // namespace orvessa
