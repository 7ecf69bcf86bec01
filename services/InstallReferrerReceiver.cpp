/*
 * Turns the plug-in's callback into an awaitable result. The read registers a receiver component,
 * calls the plug-in, then looks once a frame at the flag OnReceive sets beside the text. The
 * registration has to exist before the plug-in is called, since the answer is addressed by object
 * and method name.
 */
#include "services/InstallReferrerReceiver.h"

#include "services/InstallReferrerReply.h"

#include "platform/system/Guid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

namespace Orvessa {

void InstallReferrerReceiver::OnReceive(const std::string& text) {
  message = text;
  isReceived = true;
}

engine::Task<std::string> InstallReferrerReceiver::GetInstallReferrer(
    platform::InstallReferrerPlugin& plugin, platform::ReceiverRegistry& receivers, float limit) {
  const std::string objectName = kObjectNamePrefix + platform::NewGuid();
  auto& running = engine::Engine::Current();
  auto& object = running.GetWorld().CreateObject(objectName);
  object.KeepAcrossScenes();
  auto& created = object.AddComponent<InstallReferrerReceiver>();
  // The callback holds a checked reference, not a pointer, so an answer that arrives after the
  // object is gone is dropped.
  const engine::Ref<InstallReferrerReceiver> receiver(created);
  // The registration lives in the component and goes with it.
  created.m_Registration =
      receivers.Register(objectName, kMethodName, [receiver](const std::string& text) {
        if (auto* alive = receiver.Get()) alive->OnReceive(text);
      });

  try {
    plugin.GetReferrer(objectName, kMethodName);
  } catch (const std::exception& error) {
    engine::Log::Debug(std::string("QV.InstallReferrer.GetReferrer : ") + error.what());
  }

  const double begin = running.GetTime().RealTimeSinceStartup();
  const engine::Ref<engine::GameObject> receiverObject(object);
  // Every way out (reply, time-out, a cancelled wait) removes the receiver object.
  const auto removeReceiver = [&receiverObject] {
    if (auto* toDestroy = receiverObject.Get()) toDestroy->Destroy();
  };
  try {
    while (true) {
      // Looked up again each frame, because other code may destroy the object while this coroutine
      // is suspended.
      auto* current = receiver.Get();
      if (!current || current->IsDestroying()) {
        throw InstallReferrerError("install referrer receiver " + objectName + " was destroyed");
      }
      if (current->isReceived) {
        // The text is taken out before the object that owns it is destroyed.
        std::string reply = std::move(current->message);
        removeReceiver();
        co_return reply;
      }
      co_await engine::NextFrame();
      // With a limit of 3 and a start at 10.0, the first frame later than 13.0 throws.
      if (limit > 0 && running.GetTime().RealTimeSinceStartup() - begin > limit) {
        throw InstallReferrerError("制限時間を超過しました。");
      }
    }
  } catch (...) {
    removeReceiver();
    throw;
  }
}

}  // namespace Orvessa
