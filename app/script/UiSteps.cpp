#include "app/script/UiSteps.h"

#include <filesystem>

#include "app/script/TappableControls.h"
#include "engine/core/Engine.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/Presentation.h"

namespace Orvessa::Script {
namespace {

// What the failure of a tap lists: each tappable control by its label and its object's name
// ("同意する" (AcceptButton)), either of which a script may tap.
std::string TappableList(const std::vector<TappableControl>& controls) {
  if (controls.empty()) return "nothing was tappable";
  std::string list = "tappable: ";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const TappableControl& control = controls[i];
    list += i ? ", " : "";
    list += control.label.empty() ? control.object->Name()
                                  : Quoted(control.label) + " (" + control.object->Name() + ")";
  }
  return list;
}

class TapStep final : public ScriptStep {
public:
  explicit TapStep(std::string text) : m_Text(std::move(text)) {}

  StepResult Run(StepContext& context) override {
    engine::Presentation& ui = context.GetPresentation();
    const std::vector<TappableControl> controls = FindTappableControls(ui);
    if (TapFirst(ui, controls, m_Text)) return StepResult::Done();
    if (context.ElapsedNotWaiting() < kTapWaitSeconds) return StepResult::Pending();
    return StepResult::Failed("no active, interactable control named or labelled " +
                              Quoted(m_Text) + " in " + SecondsText(kTapWaitSeconds) + "; " +
                              TappableList(controls));
  }

private:
  std::string m_Text;
};

class TypeStep final : public ScriptStep {
public:
  explicit TypeStep(std::string text) : m_Text(std::move(text)) {}

  StepResult Run(StepContext& context) override {
    engine::Presentation& ui = context.GetPresentation();
    if (!ui.GetEvents().Focused())
      return StepResult::Failed("no text field has focus (tap one first)");
    // Through the event system, as typed keys go, so the field's validation applies.
    ui.QueueInput({engine::InputKind::TextInput, {}, 0, m_Text});
    return StepResult::Done();
  }
  bool HidesArgument(StepContext& context) const override {
    const engine::InputField* field = context.GetPresentation().GetEvents().Focused();
    return field && (field->GetContentType() == engine::InputField::ContentType::Password ||
                     field->GetContentType() == engine::InputField::ContentType::Pin);
  }

private:
  std::string m_Text;
};

class ScreenshotStep final : public ScriptStep {
public:
  explicit ScreenshotStep(std::string file) : m_File(std::move(file)) {}

  StepResult Run(StepContext& context) override {
    engine::Presentation& ui = context.GetPresentation();
    if (!m_IsRequested) {
      // A file left from an earlier run must not pass for this frame's picture.
      std::error_code error;
      std::filesystem::remove(m_File, error);
      ui.RequestScreenshot(m_File, context.GetEngine().GetTime().FrameCount() + 1);
      m_IsRequested = true;
      return StepResult::Pending();
    }
    if (ui.HasPendingScreenshot()) return StepResult::Pending();
    if (std::filesystem::exists(m_File)) return StepResult::Done();
    return StepResult::Failed("the frame could not be written to " + m_File);
  }

private:
  std::string m_File;
  bool m_IsRequested = false;
};

}  // namespace

void AddUiSteps(StepRegistry& steps) {
  steps.Add("tap", TextArgumentStep<TapStep>("the label or name of a control"));
  steps.Add("type", TextArgumentStep<TypeStep>("the text to enter"));
  steps.Add("screenshot", TextArgumentStep<ScreenshotStep>("a file name", true));
}

}  // namespace Orvessa::Script
