/*
 * Empties SDL's event queue once per frame and sorts it two ways: quit, focus and background
 * changes go straight to the application, and pointer, key and text events are queued for the
 * current presentation. Mouse and touch positions are both converted to drawable pixels before
 * queuing. The mouse button state is kept between frames, so a drag may span many calls.
 */
#include "engine/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Presentation.h"

namespace engine {

void SdlEventPump::RunFrame(Engine& engine) {
  // Without a presentation the queue is still emptied and window events still work; only the UI
  // input is dropped.
  Presentation* ui = Presentation::HasCurrent() ? &Presentation::Current() : nullptr;
  const auto queue = [ui](InputEvent event) {
    if (ui) ui->QueueInput(std::move(event));
  };
  const auto pointer = [&](InputKind kind, float x, float y, int id) {
    // Mouse positions come in window units, which differ from pixels on a high-density display.
    queue({kind, m_Device.WindowToPixels({x, y}), id, {}});
  };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine.GetApplication().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          engine.GetApplication().SetFocused(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          engine.GetApplication().SetFocused(false);
        // A minimised or hidden window is the app in the background; losing focus to another
        // window is not.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN) {
          engine.GetApplication().SetInBackground(true);
        }
        if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN) {
          engine.GetApplication().SetInBackground(false);
        }
        break;
      // Touches also arrive as synthesised mouse events; those carry SDL_TOUCH_MOUSEID and are
      // skipped so that a finger is not counted twice.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          // Remembered so that moves are sent only during a drag and a release is sent only after
          // a press that was seen here.
          m_IsMouseDown = true;
          pointer(InputKind::PointerDown, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y), 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_IsMouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
          pointer(InputKind::PointerMove, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y), 0);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_IsMouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID) {
          m_IsMouseDown = false;
          pointer(InputKind::PointerUp, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y), 0);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const InputKind kind = event.type == SDL_FINGERDOWN ? InputKind::PointerDown
                               : event.type == SDL_FINGERUP ? InputKind::PointerUp
                                                            : InputKind::PointerMove;
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // pixel size directly: 0.5 across 720 pixels is 360. WindowToPixels would scale them
        // wrongly.
        const Vector2 size = m_Device.ScreenSize();
        // Touch ids are large; the first finger is pointer 1 onwards, the mouse is 0.
        queue({kind,
               {event.tfinger.x * size.x, event.tfinger.y * size.y},
               static_cast<int>(event.tfinger.fingerId % 1000) + 1,
               {}});
        break;
      }
      // Only editing and back keys are handled here; characters arrive as text input events.
      // Repeats of a held key are not filtered, so holding Backspace queues one event for each
      // repeat.
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
          queue({InputKind::Back, {}, 0, {}});
        if (event.key.keysym.sym == SDLK_BACKSPACE) queue({InputKind::Backspace, {}, 0, {}});
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
          queue({InputKind::Submit, {}, 0, {}});
        break;
      case SDL_TEXTINPUT:
        queue({InputKind::TextInput, {}, 0, event.text.text});
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
