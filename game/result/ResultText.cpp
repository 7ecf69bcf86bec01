/*
 * Turns integers into label text by filling the {0} slot of a fixed pattern.
 */
#include "game/result/ResultText.h"

#include "foundation/util/PlaceholderText.h"

namespace Orvessa::Result::ResultText {

std::string Count(std::int32_t value) {
  return PlaceholderText::Fill("={0}", std::to_string(value));
}

std::string Gain(std::int32_t value) {
  return PlaceholderText::Fill("+{0}", std::to_string(value));
}

// Place 2 gives "#<size=50>2</size>", so the label must have rich text on.
std::string Place(std::int32_t place) {
  return PlaceholderText::Fill("#<size=50>{0}</size>", std::to_string(place));
}

}  // namespace Orvessa::Result::ResultText
