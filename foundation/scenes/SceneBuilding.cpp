/*
 * Assembles UI objects in layers: MakeElement creates a placed child, AddImage and AddLabel put a
 * graphic on it, and the button, field and dialog builders combine these. MakeDialog returns
 * references to its parts, which the title, close button and answer row builders take to fill the
 * panel. MakeNotice runs the whole chain for one message. CaptionOf finds a label again by the
 * child name MakeButton gave it.
 */
#include "foundation/scenes/SceneBuilding.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/localization/LocalizationLabel.h"
#include "foundation/screen/ScreenFitting.h"

namespace SceneBuilding {
namespace {

constexpr engine::Vector2 kFieldSize{520, 84};

}  // namespace

engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder) {
  engine::GameObject& object = world.CreateObject(std::move(name));
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  // The scaler has its mode and reference size before CanvasScalerInitializer joins the object, so
  // that component meets a configured scaler.
  auto& scaler = object.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({720, 1280});
  object.AddComponent<CanvasScalerInitializer>();
  return object;
}

engine::GameObject& MakeElement(engine::GameObject& parent, std::string name,
                                const engine::RectLayout& layout) {
  engine::GameObject& object = parent.GetWorld().CreateObject(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().SetLayout(layout);
  return object;
}

engine::Image& AddImage(engine::GameObject& object, const engine::Color& color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Label& AddLabel(engine::GameObject& object, LabelOptions options) {
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(std::move(options.text));
  label.SetFontSize(options.fontSize);
  label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  label.SetColor(options.color);
  if (options.wrap) {
    label.SetWrap(true);
  }
  // Comes after the Label is added: LocalizationLabel is given only the key here, so on enabling
  // it takes the Label it finds on this object.
  if (!options.key.empty()) {
    object.AddComponent<LocalizationLabel>(std::move(options.key));
  }
  return label;
}

engine::Label& MakeLabel(engine::GameObject& parent, std::string name,
                         const engine::RectLayout& layout, LabelOptions options) {
  return AddLabel(MakeElement(parent, std::move(name), layout), std::move(options));
}

engine::Button& MakeButton(engine::GameObject& parent, std::string name,
                           const engine::RectLayout& layout, ButtonOptions options) {
  engine::GameObject& object = MakeElement(parent, std::move(name), layout);
  auto& image = AddImage(object, options.color);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  MakeLabel(object, "Text", engine::RectLayout::Stretch(),
            {.key = std::move(options.key),
             .text = std::move(options.caption),
             .fontSize = options.fontSize,
             .color = Palette::OnColour});
  // An empty std::function is not added, since calling one throws std::bad_function_call.
  if (options.onClick) {
    button.OnClick().AddListener(std::move(options.onClick));
  }
  return button;
}

// Relies on the child name "Text" and the Label that MakeButton puts there, so the button must
// come from MakeButton and the name must change in both places.
engine::Label& CaptionOf(engine::Button& button) {
  return *button.GetGameObject().FindChild("Text")->GetComponent<engine::Label>();
}

engine::InputField& MakeField(engine::GameObject& parent, std::string name,
                              engine::Vector2 position, FieldOptions options) {
  // A width of 300 gives a 300 x 84 field; 0 or less falls back to 520 x 84.
  engine::GameObject& object =
      MakeElement(parent, std::move(name),
                  engine::RectLayout::Centred(
                      position, {options.width > 0 ? options.width : kFieldSize.x, kFieldSize.y}));
  engine::Image& back = AddImage(object, Palette::FieldBack);
  engine::InputField& field = object.AddComponent<engine::InputField>();
  field.SetTargetGraphic(&back);
  field.SetContentType(options.contentType);
  field.SetInteractable(options.isEditable);
  engine::GameObject& hint = MakeElement(object, "Placeholder", engine::RectLayout::Stretch());
  AddLabel(hint, {.key = std::move(options.hintKey), .color = Palette::HintInk});
  engine::GameObject& text = MakeElement(object, "Text", engine::RectLayout::Stretch());
  // This label gets no key and no text, so it starts empty and no LocalizationLabel replaces what
  // is typed.
  field.SetTextComponent(&AddLabel(text, {.fontSize = Palette::Type::Message}));
  field.SetPlaceholder(&hint);
  return field;
}

DialogParts MakeDialog(engine::GameObject& parent, std::string name, DialogAnimation animation,
                       engine::Vector2 panelSize) {
  engine::GameObject& object = MakeElement(parent, std::move(name), engine::RectLayout::Stretch());
  auto& animator = object.AddComponent<engine::Animator>();
  // ToName can return no name; the animator is then left as it was created.
  if (const auto controller = DialogAnimationUtils::ToName(animation)) {
    animator.SetController(*controller);
  }

  engine::GameObject& root = MakeElement(object, "Root", engine::RectLayout::Stretch());
  root.AddComponent<engine::CanvasGroup>();  // the clips fade the whole dialog
  // Only the root is hidden: the Dialog and the Animator sit on the object above it, so they are
  // not switched off with it.
  root.SetActive(false);
  engine::GameObject& backdrop = MakeElement(root, "Backdrop", engine::RectLayout::Stretch());
  backdrop.AddComponent<engine::ModalBlocker>().SetColor(Palette::Backdrop);
  engine::GameObject& panel =
      MakeElement(root, "Panel", engine::RectLayout::Centred({0, 0}, panelSize));
  AddImage(panel, Palette::Panel);
  // Created last, so that it is the third child, after backdrop and panel; its clear image leaves
  // the panel visible underneath.
  engine::GameObject& filter = MakeElement(root, "TapFilter", engine::RectLayout::Stretch());
  AddImage(filter, engine::Color::Clear());

  auto& dialog = object.AddComponent<Dialog>();
  dialog.animator = &animator;
  dialog.dialogAnimation = animation;
  dialog.root = &root;
  return {dialog, backdrop, panel, panelSize};
}

engine::Label& AddTitle(const DialogParts& parts, std::string key) {
  const engine::Vector2 size = parts.panelSize;
  // On a 580 x 420 panel the centre lies at y 210 - 70 = 140, so the 80-high title spans 100 to
  // 180, 30 below the top edge, with 30 free on each side.
  return MakeLabel(parts.panel, "Title",
                   engine::RectLayout::Centred({0, size.y / 2 - 70}, {size.x - 60, 80}),
                   {.key = std::move(key), .fontSize = Palette::Type::Title, .wrap = true});
}

engine::Button& MakeCloseButton(const DialogParts& parts, const engine::RectLayout& layout) {
  engine::Button& button =
      MakeButton(parts.panel, "CloseButton", layout, {.key = "close", .color = Palette::Negative});
  // No onClick is passed above, because TapToClose on the same object is given the dialog to
  // close.
  button.GetGameObject().AddComponent<Orvessa::TapToClose>().dialog = &parts.dialog;
  return button;
}

engine::Button& MakeAnswerRow(const DialogParts& parts, AnswerOptions options) {
  // With kButtonSize 240 wide, centres at -130 and 130 give -250 to -10 and 10 to 250, a gap of
  // 20.
  MakeButton(parts.panel, "CancelButton",
             engine::RectLayout::Centred({-130, options.y}, kButtonSize),
             {.key = "cancel", .color = Palette::Negative, .onClick = std::move(options.onCancel)});
  return MakeButton(parts.panel, std::move(options.name),
                    engine::RectLayout::Centred({130, options.y}, kButtonSize),
                    std::move(options.answer));
}

Dialog& MakeNotice(engine::GameObject& parent, std::string name, std::string messageKey) {
  DialogParts parts = MakeDialog(parent, std::move(name), DialogAnimation::A, kNoticeSize);
  MakeLabel(parts.panel, "Message", engine::RectLayout::Centred({0, 60}, {500, 200}),
            {.key = std::move(messageKey), .fontSize = Palette::Type::Message, .wrap = true});
  // On the 420-high panel the message covers y -40 to 160 and the button -165 to -75, so 35
  // separates them and 45 remains below.
  MakeButton(
      parts.panel, "CloseButton", engine::RectLayout::Centred({0, -120}, kButtonSize),
      {.key = "close", .color = Palette::Negative, .onClick = Bind(parts.dialog, &Dialog::Close)});
  return parts.dialog;
}

}  // namespace SceneBuilding
