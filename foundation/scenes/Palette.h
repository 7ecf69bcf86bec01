#pragma once

#include "engine/math/Color.h"

// The game's colours and type sizes, named for what they are used for, so that every screen
// and dialog draws from one set. Colours that belong to one picture only (the title's logo, the
// balls behind it) stay with that picture.
namespace SceneBuilding::Palette {

// Text on a dialog's panel or a light surface.
inline constexpr engine::Color Ink{0.20f, 0.16f, 0.12f, 1.0f};
// The hint an empty text field shows.
inline constexpr engine::Color HintInk{0.60f, 0.58f, 0.55f, 1.0f};
// Text on a coloured button or plate.
inline constexpr engine::Color OnColour = engine::Color::White();

// A dialog's panel, the backdrop that dims the screen under it, and a text field's box.
inline constexpr engine::Color Panel{0.98f, 0.96f, 0.90f, 1.0f};
inline constexpr engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color FieldBack = engine::Color::White();

// Buttons, by what they do: go on (accept, OK, set), step back (close, cancel, no), do
// something that cannot be undone (delete, quit), open a page or a menu, start the game, and
// try a failed call again.
inline constexpr engine::Color Positive{0.93f, 0.55f, 0.20f, 1.0f};
inline constexpr engine::Color Negative{0.55f, 0.57f, 0.62f, 1.0f};
inline constexpr engine::Color Danger{0.90f, 0.36f, 0.30f, 1.0f};
inline constexpr engine::Color Link{0.30f, 0.40f, 0.58f, 1.0f};
inline constexpr engine::Color Start{0.22f, 0.70f, 0.36f, 1.0f};
inline constexpr engine::Color Retry{0.30f, 0.62f, 0.40f, 1.0f};

// The mark on what is new or waiting (an unread news, a present, a sale), and the plate of a
// row in a list or a cell in a grid.
inline constexpr engine::Color Badge{0.86f, 0.22f, 0.30f, 1.0f};
inline constexpr engine::Color ListRow{1.0f, 1.0f, 1.0f, 0.9f};

// Type sizes on the 720 x 1280 reference.
namespace Type {
inline constexpr float Title = 40;      // a dialog's title
inline constexpr float Prominent = 36;  // the one thing a dialog asks for, the loading text
inline constexpr float Message = 32;    // a notice's one message, a question, a field's text
inline constexpr float Button = 32;     // a button's caption
inline constexpr float Body = 30;       // explanations, a field's hint
inline constexpr float Caption = 28;    // a field's caption, a link under the title
inline constexpr float Small = 26;      // long captions on narrow buttons
inline constexpr float Fine = 24;       // long scrolled text
}  // namespace Type

}  // namespace SceneBuilding::Palette
