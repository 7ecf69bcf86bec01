/*
 * Builds the home scene's atlases, each from a list of name prefixes, a size and a shape. The
 * shared Make wraps these in a callback that the atlas asks for a sprite by name; the callback
 * registers a coloured placeholder with the engine's assets and returns it, or null for a name of
 * another kind.
 */
#include "home/HomeAtlases.h"

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/ui/Presentation.h"

namespace Orvessa::Home::HomeAtlases {
namespace {

// A colour that tells the names apart, the same for a name on every run.
engine::Color ColourOf(std::string_view name, float lightness) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  const auto channel = [hash, lightness](int shift) {
    // Takes one byte of the hash per channel and maps it to 0.35 to 1 before the lightness: at
    // lightness 0.9, byte 0 gives 0.315 and byte 255 gives 0.9, so no colour turns black.
    return lightness * (0.35f + 0.65f * static_cast<float>((hash >> shift) & 0xFF) / 255.0f);
  };
  return {channel(0), channel(8), channel(16), 1.0f};
}

// Names that start with one of the prefixes get a placeholder of the given size on first use.
std::shared_ptr<const engine::SpriteAtlas> Make(std::string atlasName,
                                                std::vector<std::string> prefixes, int width,
                                                int height, engine::PlaceholderShape shape) {
  // The callback owns copies of the prefixes and sizes, as it outlives this call inside the atlas.
  auto source = [prefixes = std::move(prefixes), width, height,
                 shape](std::string_view name) -> engine::SpritePtr {
    if (!engine::Presentation::HasCurrent()) return nullptr;
    bool known = false;
    for (const std::string& prefix : prefixes) known = known || name.starts_with(prefix);
    if (!known) return nullptr;
    engine::Assets& assets = engine::Presentation::Current().GetAssets();
    {  // a second call for the same name adds nothing
      const bool grey = name.ends_with("_grayscale");
      // Cuts the ten characters of "_grayscale" so the grey version starts from the same colour as
      // its plain sprite and differs only by the luma step.
      engine::Color colour = ColourOf(grey ? name.substr(0, name.size() - 10) : name, 0.9f);
      if (grey) {
        const float luma = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
        colour = {luma, luma, luma, 1.0f};
      }
      assets.AddPlaceholderSprite(std::string(name), width, height, colour, shape);
    }
    return assets.FindSprite(name);
  };
  return std::make_shared<const engine::SpriteAtlas>(std::move(atlasName), std::move(source));
}

}  // namespace

std::shared_ptr<const engine::SpriteAtlas> Game() {
  return Make("Game", {"icon_"}, 64, 64, engine::PlaceholderShape::Circle);
}
std::shared_ptr<const engine::SpriteAtlas> Collection() {
  return Make("Collection", {"image_collection_"}, 128, 128,
              engine::PlaceholderShape::RoundedRectangle);
}
std::shared_ptr<const engine::SpriteAtlas> BG() {
  return Make("BG", {"bg_stage_"}, 720, 1280, engine::PlaceholderShape::Rectangle);
}
std::shared_ptr<const engine::SpriteAtlas> UI() {
  return Make("UI", {"icon_bingocoin", "icon_coin", "icon_daub_alert", "icon_skill"}, 64, 64,
              engine::PlaceholderShape::Circle);
}
std::shared_ptr<const engine::SpriteAtlas> Dialog() {
  return Make("Dialog", {"icon_skill_rare_", "icon_skill_"}, 96, 96,
              engine::PlaceholderShape::RoundedRectangle);
}

}  // namespace Orvessa::Home::HomeAtlases
