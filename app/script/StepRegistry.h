#pragma once
// The steps a player script may use, by name. Each entry makes its step from the rest of the
// line, or says why that argument will not do; the script reader knows steps only through
// this registry, so a new step is one `Add` (PlayerSteps.cpp) and the reader stays as it is.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptStep.h"

namespace Orvessa::Script {

// A made step, or the reason the argument will not do (then `step` is null).
struct MadeStep {
  std::unique_ptr<ScriptStep> step;
  std::string error;
};

struct StepKind {
  using Factory = std::function<MadeStep(std::string_view argument)>;
  Factory make;
  // Whether the step needs frames drawn: a headless run then draws them offscreen.
  bool drawsFrames = false;
};

class StepRegistry {
public:
  // A name already added is replaced.
  void Add(std::string name, StepKind kind);
  const StepKind* Find(std::string_view name) const;
  // Every name, in alphabetical order (for the error of an unknown step).
  std::vector<std::string> Names() const;

private:
  std::map<std::string, StepKind, std::less<>> m_Kinds;
};

// The kind of a step whose argument is free text that must not be empty (`needs` says what it
// is, for the error); the step is made from that text.
template <class Step>
StepKind TextArgumentStep(const char* needs, bool drawsFrames = false) {
  return {[needs](std::string_view argument) -> MadeStep {
            if (argument.empty()) return {nullptr, std::string("needs ") + needs};
            return {std::make_unique<Step>(std::string(argument)), {}};
          },
          drawsFrames};
}

}  // namespace Orvessa::Script
