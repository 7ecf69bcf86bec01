#pragma once
// The frame system that hands the plug-ins' messages to their receivers once per frame, at the
// input step, so that a reply is seen by the tasks and components of the same frame.

#include "platform/messaging/ReceiverRegistry.h"

#include "engine/core/Engine.h"

namespace platform {

class ReceiverDispatch final : public engine::FrameSystem {
public:
  explicit ReceiverDispatch(ReceiverRegistry& receivers) : m_Receivers(receivers) {}
  void RunFrame(engine::Engine&) override { m_Receivers.DispatchPending(); }

  // Adds the system to `engine`; the registry must outlive the engine's frames.
  static void Install(engine::Engine& engine, ReceiverRegistry& receivers) {
    engine.AddSystem<ReceiverDispatch>(engine::FramePhase::Input, receivers);
  }

private:
  ReceiverRegistry& m_Receivers;
};

}  // namespace platform
