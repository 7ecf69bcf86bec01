#include "app/script/ScriptPlayer.h"

#include <algorithm>
#include <iostream>

#include "engine/ui/Presentation.h"

namespace Orvessa::Script {
namespace {

// The player's own lines start so; a `wait-log` must not find its own step in them.
constexpr std::string_view kStepLine = "Script: ";
constexpr std::string_view kFailureLine = "Script failed: ";

}  // namespace

void ScriptPlayer::LogListener::Write(const engine::LogLine& line) {
  if (line.text.starts_with(kStepLine) || line.text.starts_with(kFailureLine)) return;
  const std::lock_guard lock(m_Mutex);
  m_Lines.push_back(line.text);
}

std::vector<std::string> ScriptPlayer::LogListener::Take() {
  const std::lock_guard lock(m_Mutex);
  return std::exchange(m_Lines, {});
}

ScriptPlayer::ScriptPlayer(Script script, engine::Engine& engine, engine::Presentation& ui,
                           std::function<bool()> isWaitingOnServer)
    : m_Script(std::move(script)),
      m_Engine(engine),
      m_Ui(ui),
      m_IsWaitingOnServer(std::move(isWaitingOnServer)) {
  engine::Log::AddSink(&m_Log);
  // The scene manager keeps its listeners for the engine's life, and the engine owns this
  // player as one of its systems, so the pointer cannot outlive it.
  engine.GetScenes().AddSceneLoadedListener([this](const std::string& name) {
    m_LoadedScene = name;
    m_LoadedFrame = m_Engine.GetTime().FrameCount();
  });
}

ScriptPlayer::~ScriptPlayer() { engine::Log::RemoveSink(&m_Log); }

double ScriptPlayer::Elapsed() const {
  return m_Engine.GetTime().UnscaledTimeSinceStart() - m_StepStart;
}

// Loaded and awoken at the scene step of frame N; its Start and first Update run in frame N+1,
// so from the input step of frame N+2 on its set-up is done.
bool ScriptPlayer::HasSceneFinishedSetUp(std::string_view name) const {
  return m_LoadedScene == name && m_Engine.GetScenes().ActiveSceneName() == name &&
         m_Engine.GetTime().FrameCount() >= m_LoadedFrame + 2;
}

void ScriptPlayer::RunFrame(engine::Engine& engine) {
  std::vector<std::string> lines = m_Log.Take();
  m_UnreadLog.insert(m_UnreadLog.end(), std::make_move_iterator(lines.begin()),
                     std::make_move_iterator(lines.end()));
  if (m_HasFailed || engine.GetApplication().IsQuitRequested()) return;
  if (m_Next >= m_Script.entries.size()) {
    engine.GetApplication().Quit();
    return;
  }
  ScriptEntry& entry = m_Script.entries[m_Next];
  if (!m_IsStepStarted) {
    m_IsStepStarted = true;
    m_StepStart = engine.GetTime().UnscaledTimeSinceStart();
    m_StepWaited = 0.0;
    m_IsArgumentHidden = entry.step->HidesArgument(*this);
    engine::Log::Info(std::string(kStepLine) + DescribeEntry(m_Script, entry, m_IsArgumentHidden));
  } else if (m_IsWaitingOnServer && m_IsWaitingOnServer()) {
    m_StepWaited += engine.GetTime().UnscaledDeltaTime();
  }
  const StepResult result = entry.step->Run(*this);
  switch (result.kind) {
    case StepResult::Kind::Pending:
      return;
    case StepResult::Kind::Failed:
      Fail(result.reason);
      return;
    case StepResult::Kind::Done:
      // The next step starts next frame, once the input this one queued has gone in.
      ++m_Next;
      m_IsStepStarted = false;
      // What the step before wrote is behind the next step; what this one wrote is not.
      m_UnreadLog.erase(m_UnreadLog.begin(),
                        m_UnreadLog.begin() + static_cast<std::ptrdiff_t>(m_RunningStepLog));
      m_RunningStepLog = m_UnreadLog.size();
      if (m_Next >= m_Script.entries.size()) engine.GetApplication().Quit();
      return;
  }
}

void ScriptPlayer::MarkLogRead(std::size_t count) {
  count = std::min(count, m_UnreadLog.size());
  m_UnreadLog.erase(m_UnreadLog.begin(), m_UnreadLog.begin() + static_cast<std::ptrdiff_t>(count));
  m_RunningStepLog -= std::min(m_RunningStepLog, count);
}

void ScriptPlayer::Fail(const std::string& reason) {
  m_HasFailed = true;
  const std::string line =
      DescribeEntry(m_Script, m_Script.entries[m_Next], m_IsArgumentHidden) + ": " + reason;
  engine::Log::Error(std::string(kFailureLine) + line);
  std::cerr << "orvessa: " << line << std::endl;
  m_Engine.GetApplication().Quit();
}

int ScriptPlayer::Finish() {
  if (m_HasFailed) return kExitFailed;
  if (m_Next >= m_Script.entries.size()) return kExitDone;
  Fail("the game ended before this step was done");
  return kExitFailed;
}

}  // namespace Orvessa::Script
