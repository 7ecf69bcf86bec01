#pragma once
// One step of a player script (`tap`, `wait-scene`, ...) and what it sees of the running game.
// The script player starts a step at the input step of a frame and runs it once a frame, from
// that frame on, until it is done or has failed; the next step starts on the next frame. Every
// limit is game time (the headless virtual clock in tests), never the wall clock.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Presentation;
}  // namespace engine

namespace Orvessa::Script {

// A text as the steps' messages quote it: "Title".
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A whole number of seconds as the messages give a step's time: "10 s".
inline std::string SecondsText(double seconds) {
  return std::to_string(static_cast<int>(seconds)) + " s";
}

struct StepResult {
  enum class Kind { Pending, Done, Failed };
  Kind kind = Kind::Pending;
  std::string reason;  // Failed: why, in one line

  static StepResult Pending() { return {}; }
  static StepResult Done() { return {Kind::Done, {}}; }
  static StepResult Failed(std::string reason) { return {Kind::Failed, std::move(reason)}; }
};

// What a step may look at and act on while it runs (the script player provides it).
class StepContext {
public:
  virtual ~StepContext() = default;
  virtual engine::Engine& GetEngine() = 0;
  virtual engine::Presentation& GetPresentation() = 0;
  // Game seconds (unscaled) since this step started: 0 at its first run.
  virtual double Elapsed() const = 0;
  // Elapsed, less the frames in which the game was waiting on the server: what a step's time
  // limit is measured in, since a headless run goes through game time far faster than a reply.
  virtual double ElapsedNotWaiting() const = 0;
  // The log lines written since the previous step started (since the start, for the first),
  // less those an earlier step has read. A line written while the previous step ran counts: the
  // game may write it in the very frame that ends that step.
  virtual std::span<const std::string> UnreadLog() const = 0;
  // The first `count` lines of UnreadLog are read: no later step sees them.
  virtual void MarkLogRead(std::size_t count) = 0;
  // Whether scene `name` is the active one and has run its first frame (Start and Update).
  virtual bool HasSceneFinishedSetUp(std::string_view name) const = 0;
};

class ScriptStep {
public:
  virtual ~ScriptStep() = default;
  // Once a frame until the result is no longer Pending.
  virtual StepResult Run(StepContext& context) = 0;
  // True while the step's argument is a secret (text typed into a password field): its lines in
  // the log and on standard error then show a mask in its place.
  virtual bool HidesArgument(StepContext&) const { return false; }
};

}  // namespace Orvessa::Script
