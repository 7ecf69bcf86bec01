#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/DialogAnimation.h"
#include "foundation/scenes/Palette.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// The small steps the scene builders repeat: UI elements, canvases, labels, buttons, text fields
// and dialogs laid out the way every dialog of the game is, so that each scene reads as its
// layout. Each builder takes the object it builds under and creates in that object's world.
namespace SceneBuilding {

// A root canvas on the 720 x 1280 portrait reference, fitted to the screen's safe area.
engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder);
// A UI element under `parent` with the given layout rectangle.
engine::GameObject& MakeElement(engine::GameObject& parent, std::string name,
                                const engine::RectLayout& layout);
engine::Image& AddImage(engine::GameObject& object, const engine::Color& color);

// What a label shows and how; centred in its rectangle. A label with a key shows that row of the
// localisation table and follows the language; one without shows `text`, which code fills in.
struct LabelOptions {
  std::string key{};
  std::string text{};
  float fontSize = Palette::Type::Body;
  engine::Color color = Palette::Ink;
  bool wrap = false;
};
engine::Label& AddLabel(engine::GameObject& object, LabelOptions options);
// A text element: an element under `parent` that holds only a label.
engine::Label& MakeLabel(engine::GameObject& parent, std::string name,
                         const engine::RectLayout& layout, LabelOptions options);

// A button: a coloured image that the button tints, with its caption on a "Text" child.
struct ButtonOptions {
  std::string key{};      // the caption's localisation key
  std::string caption{};  // or a caption that code fills in
  engine::Color color = Palette::Positive;
  float fontSize = Palette::Type::Button;
  std::function<void()> onClick{};  // none: the caller binds it later
};
engine::Button& MakeButton(engine::GameObject& parent, std::string name,
                           const engine::RectLayout& layout, ButtonOptions options);
// The caption label of a button made by MakeButton.
engine::Label& CaptionOf(engine::Button& button);

// A one-line text field of the standard size centred at `position`; a password field shows a
// mask character per character typed, a field that only displays takes no taps.
struct FieldOptions {
  std::string hintKey{};  // the localisation key of the hint shown while the field is empty
  engine::InputField::ContentType contentType = engine::InputField::ContentType::Standard;
  bool isEditable = true;
  float width = 0;  // 0: a form's width; less leaves room beside the field
};
engine::InputField& MakeField(engine::GameObject& parent, std::string name,
                              engine::Vector2 position, FieldOptions options);

// An action on a component through a handle: run once the component is gone, it does nothing.
// `action` is a member function without arguments or a callable taking the component.
template <class T, class Action>
std::function<void()> Bind(T& target, Action action) {
  return [handle = engine::Ref<T>(target), action] {
    if (T* live = handle.Get()) {
      std::invoke(action, *live);
    }
  };
}

// A dialog: the Dialog and its animator (one of the standard controllers) on `name`, and its
// root as the first child, hidden, holding the backdrop that blocks the screen [0], the panel
// [1] and the tap filter that catches taps while the dialog animates [2].
struct DialogParts {
  Dialog& dialog;
  engine::GameObject& backdrop;
  engine::GameObject& panel;
  engine::Vector2 panelSize;
};
DialogParts MakeDialog(engine::GameObject& parent, std::string name, DialogAnimation animation,
                       engine::Vector2 panelSize);
// The title across the top of a dialog's panel: the text of a localisation key, or empty for
// code to fill in.
engine::Label& AddTitle(const DialogParts& parts, std::string key);
// A dialog wrapper component on the dialog's object, wrapping it.
template <class T>
T& AddWrapper(const DialogParts& parts) {
  T& wrapper = parts.dialog.GetGameObject().template AddComponent<T>();
  wrapper.dialog = &parts.dialog;
  return wrapper;
}
// A close button ("close") on the panel: closes the dialog with the negative click sound.
engine::Button& MakeCloseButton(const DialogParts& parts, const engine::RectLayout& layout);

// The row of two answers at the foot of a dialog: the answer on the right, "CancelButton" (with
// the "cancel" caption) on the left. Returns the answer's button.
struct AnswerOptions {
  std::string name{};      // the answer's object name
  ButtonOptions answer{};  // its caption, colour and action
  std::function<void()> onCancel{};
  float y = -250;  // the row's height on the panel
};
engine::Button& MakeAnswerRow(const DialogParts& parts, AnswerOptions options);

// The standard sizes: a notice's panel, the panel of a dialog with a form (fields and buttons),
// a button and a wide one.
inline constexpr engine::Vector2 kNoticeSize{580, 420};
inline constexpr engine::Vector2 kFormSize{640, 760};
inline constexpr engine::Vector2 kButtonSize{240, 90};
inline constexpr engine::Vector2 kWideButtonSize{420, 96};

// A notice of the standard size: the message of a localisation key and a button that closes it.
Dialog& MakeNotice(engine::GameObject& parent, std::string name, std::string messageKey);

}  // namespace SceneBuilding
