#pragma once
// The engine's UI demo: a canvas with a title in Japanese and English, a button that bursts
// particles and plays a tone, a toggle, a scrolling list, an input field and a bouncing ball
// (a looping tween). Built into the "Main" scene while the game's own scenes are not there yet.

namespace engine {
class World;
}

namespace orvessa {

// Needs a running presentation (engine::Presentation); without one it builds nothing.
void BuildUiDemo(engine::World& world);

}  // namespace orvessa
