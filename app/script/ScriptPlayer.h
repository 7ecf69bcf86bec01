#pragma once
// Plays a read script against the running game: a frame system at the input step (after the
// UI has taken the frame's input) that starts the next step once the previous one is done and
// runs it once a frame, all on game time, so a headless run goes as fast as the frames do. When
// the last step is done it quits the game; when a step fails it writes one line to stderr
// naming the step's line and why, and quits.
//
// The game never sees the player: it only taps, types and reads the log and the scenes, as a
// person at the window would.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/script/ScriptReader.h"
#include "app/script/ScriptStep.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
class Presentation;
}

namespace Orvessa::Script {

class ScriptPlayer final : public engine::FrameSystem, private StepContext {
public:
  static constexpr int kExitDone = 0;
  static constexpr int kExitFailed = 3;

  // Listens to the log and the scene loads from now on: make it before the game starts.
  // `isWaitingOnServer` tells whether a server exchange is still running (none: never).
  ScriptPlayer(Script script, engine::Engine& engine, engine::Presentation& ui,
               std::function<bool()> isWaitingOnServer = {});
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  void RunFrame(engine::Engine& engine) override;

  // After the frame loop: the program's exit status. A script cut short (the game quit, or
  // the frame limit came first) fails at the step it was on, with its line on stderr.
  int Finish();

private:
  // Lines reach the log from worker threads too; the player reads them at its frame.
  class LogListener final : public engine::LogSink {
  public:
    void Write(const engine::LogLine& line) override;
    std::vector<std::string> Take();

  private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
  };

  engine::Engine& GetEngine() override { return m_Engine; }
  engine::Presentation& GetPresentation() override { return m_Ui; }
  double Elapsed() const override;
  double ElapsedNotWaiting() const override { return Elapsed() - m_StepWaited; }
  std::span<const std::string> UnreadLog() const override { return m_UnreadLog; }
  void MarkLogRead(std::size_t count) override;
  bool HasSceneFinishedSetUp(std::string_view name) const override;

  void Fail(const std::string& reason);

  Script m_Script;
  engine::Engine& m_Engine;
  engine::Presentation& m_Ui;
  LogListener m_Log;
  // Unread lines of the previous step's run, then those of the running step's from
  // m_RunningStepLog on.
  std::vector<std::string> m_UnreadLog;
  std::size_t m_RunningStepLog = 0;
  std::size_t m_Next = 0;  // the step running, or the next to start
  bool m_IsStepStarted = false;
  bool m_IsArgumentHidden = false;  // the running step's argument is a secret
  double m_StepStart = 0.0;
  double m_StepWaited = 0.0;  // game seconds of this step spent waiting on the server
  std::function<bool()> m_IsWaitingOnServer;
  bool m_HasFailed = false;
  std::string m_LoadedScene;  // the latest scene loaded, and the frame it was loaded in
  std::int64_t m_LoadedFrame = 0;
};

}  // namespace Orvessa::Script
