#pragma once
// The start-up manager: at load it sets the frame rate, multi-touch and the language and notes
// whether the app started in "Main"; when its component starts it runs the start-up chain once
// (general settings, analytics, the retention measurement, the ads SDK and the ad invokers, the
// attribution event "app_open" and, only when started in "Main", the change to "Title").
//
// It lives on the "Main" scene's object "MainManager" and survives every scene change, so the
// chain runs once per run. The chain's steps run strictly one after another; the general
// settings and the retention measurement never stop it, and any other error ends it in the
// log of unhandled errors (the change to "Title" then does not happen).

#include "foundation/SingletonBehaviour.h"

#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"

namespace Orvessa {
class AdPresenter;
class PlatformServices;
}  // namespace Orvessa

namespace Orvessa::Main {

class MainManager final : public SingletonBehaviour<MainManager> {
public:
  // The services the chain starts; made by the program, they outlive the engine's frames.
  struct Services {
    PlatformServices& platform;  // analytics, the retention measurement, attribution
    AdPresenter& ads;
  };

  static constexpr const char* ObjectName = "MainManager";

  explicit MainManager(Services services) : m_Services(services) {}

  // The engine runs this once, when the first scene is built and before any of its objects
  // has woken. The records' codecs are chosen at compile time, so there is no formatter chain
  // to install here.
  static void OnAppLoad();
  // Set by OnAppLoad: the first scene is "Main".
  static bool isStartedFromMainScene() { return StartedFromMainScene(); }

  // The general settings and the terms text into the local settings. Never fails: a failed
  // request or an unusable reply is logged ("General取得失敗: ...") and what was stored stays.
  static engine::Task<> LoadGeneral();

protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override {}
  void Start() override;

private:
  static bool& StartedFromMainScene();
  static engine::Task<> RunStartUpChain(Services services);

  Services m_Services;
};

}  // namespace Orvessa::Main
