#pragma once
// The window's input, read once per frame at the start of the input step: the mouse as a
// touch (left button = finger), touches themselves, Escape as the back key, typed text and
// the editing keys for input fields, focus changes and the window's close button (quit).

#include "engine/core/Engine.h"

namespace engine {

class SdlRenderDevice;

class SdlEventPump final : public FrameSystem {
public:
  explicit SdlEventPump(SdlRenderDevice& device) : m_Device(device) {}
  void RunFrame(Engine& engine) override;

private:
  SdlRenderDevice& m_Device;
  bool m_IsMouseDown = false;
};

}  // namespace engine
