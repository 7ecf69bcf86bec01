/*
 * Defines the steps that act on the interface, and registers their factories in AddUiSteps. A tap
 * tries again each frame until its control can be reached, and a screenshot waits for its file;
 * the other steps finish or fail on their first run. Text and key presses are queued as input
 * events, so a step being done means its input was queued, not that the game has reacted. Copy and
 * paste steps pass their text through one shared optional string.
 */
#include "app/script/UiSteps.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/script/TappableControls.h"
#include "engine/core/Engine.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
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
    // Gives, for example: tappable: "OK" (OkButton), CloseButton. A control without a label shows
    // its bare object name.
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
    // Looked up afresh on each run, since dialogs may open or close between frames and the object
    // pointers are not kept.
    const std::vector<TappableControl> controls = FindTappableControls(ui);
    if (TapFirst(ui, controls, m_Text)) return StepResult::Done();
    // Tested after the tap attempt, so a control that turns up just as the limit is reached is
    // still tapped. Time spent waiting on the server is left out: 12 s elapsed with 9 s of waiting
    // counts as 3 s.
    if (context.ElapsedNotWaiting() < kTapWaitSeconds) return StepResult::Pending();
    return StepResult::Failed("no active, interactable control named or labelled " +
                              Quoted(m_Text) + " in " + SecondsText(kTapWaitSeconds) + "; " +
                              TappableList(controls));
  }

private:
  std::string m_Text;
};

// Enters `text` into the focused field through the event system, as typed keys go, so the
// field's validation applies; false when no field has focus.
bool TypeIntoFocusedField(engine::Presentation& ui, std::string text) {
  // Only the focus at this moment is tested; the text goes in when the queue is handled.
  if (!ui.GetEvents().Focused()) return false;
  ui.QueueInput({engine::InputKind::TextInput, {}, 0, std::move(text)});
  return true;
}

constexpr const char* kNoFocus = "no text field has focus (tap one first)";

class TypeStep final : public ScriptStep {
public:
  explicit TypeStep(std::string text) : m_Text(std::move(text)) {}

  StepResult Run(StepContext& context) override {
    // There is no waiting for focus, so the field must have it by the step's first run.
    if (!TypeIntoFocusedField(context.GetPresentation(), m_Text))
      return StepResult::Failed(kNoFocus);
    return StepResult::Done();
  }
  // Goes by the field focused when asked, not by the text. The player asks once, before the first
  // Run, and uses the same answer for a later failure line.
  bool HidesArgument(StepContext& context) const override {
    const engine::InputField* field = context.GetPresentation().GetEvents().Focused();
    return field && (field->GetContentType() == engine::InputField::ContentType::Password ||
                     field->GetContentType() == engine::InputField::ContentType::Pin);
  }

private:
  std::string m_Text;
};

// What `copy` kept for `paste`, shared by the steps of one script; none before the first copy.
using Clipboard = std::shared_ptr<std::optional<std::string>>;

// The text shown by the field or label named `name`: of the active ones, the last drawn (the
// top-most); none when no active object of that name holds text.
std::optional<std::string> ShownTextNamed(engine::Presentation& ui, std::string_view name) {
  // Each match overwrites the one before, which is how the last drawn wins. An empty field still
  // yields a text, the empty one, and not none.
  std::optional<std::string> text;
  for (engine::GameObject* object : ShownObjects(ui)) {
    if (object->Name() != name) continue;
    // On an object that has both, the field's text is taken and the label ignored.
    if (const engine::InputField* field = object->GetComponent<engine::InputField>()) {
      text = field->Text();
    } else if (engine::Label* label = object->GetComponent<engine::Label>()) {
      text = label->ShownText();
    }
  }
  return text;
}

class CopyStep final : public ScriptStep {
public:
  CopyStep(std::string name, Clipboard clipboard)
      : m_Name(std::move(name)), m_Clipboard(std::move(clipboard)) {}

  StepResult Run(StepContext& context) override {
    std::optional<std::string> text = ShownTextNamed(context.GetPresentation(), m_Name);
    // Fails at once if the object is not shown yet, and leaves what an earlier copy kept
    // untouched.
    if (!text) return StepResult::Failed("no shown text field or label named " + Quoted(m_Name));
    *m_Clipboard = std::move(text);
    return StepResult::Done();
  }

private:
  std::string m_Name;
  Clipboard m_Clipboard;
};

class PasteStep final : public ScriptStep {
public:
  explicit PasteStep(Clipboard clipboard) : m_Clipboard(std::move(clipboard)) {}

  StepResult Run(StepContext& context) override {
    // Can only be tested at run time: when the script is read, no copy has run yet. A copied empty
    // text counts as copied.
    if (!*m_Clipboard) return StepResult::Failed("nothing was copied (copy a field first)");
    // Passes a copy of the text, so the clipboard stays filled and can be pasted again.
    if (!TypeIntoFocusedField(context.GetPresentation(), **m_Clipboard))
      return StepResult::Failed(kNoFocus);
    return StepResult::Done();
  }

private:
  Clipboard m_Clipboard;
};

// The device's keys by the names a desktop gives them.
struct Key {
  std::string_view name;
  engine::InputKind input;
};
// A new row is enough for a new key: Make uses this table both to match and to list the known
// names in its error.
constexpr Key kKeys[] = {{"Escape", engine::InputKind::Back}};

class PressStep final : public ScriptStep {
public:
  explicit PressStep(engine::InputKind input) : m_Input(input) {}

  // Runs while the script is read, so a wrong key is refused before any step runs. The match is
  // exact: "escape" gives: needs a key (Escape), not "escape".
  static MadeStep Make(std::string_view argument) {
    std::string known;
    for (const Key& key : kKeys) {
      if (key.name == argument) return {std::make_unique<PressStep>(key.input), {}};
      known += (known.empty() ? "" : ", ") + std::string(key.name);
    }
    const std::string needs = "needs a key (" + known + ")";
    return {nullptr, argument.empty() ? needs : needs + ", not " + Quoted(argument)};
  }

  StepResult Run(StepContext& context) override {
    context.GetPresentation().QueueInput({m_Input, {}, 0, {}});
    return StepResult::Done();
  }

private:
  engine::InputKind m_Input;
};

// Works over several frames: the first run requests the picture, later runs wait until the request
// is no longer pending, and then the file's existence decides between done and failed.
class ScreenshotStep final : public ScriptStep {
public:
  explicit ScreenshotStep(std::string file) : m_File(std::move(file)) {}

  StepResult Run(StepContext& context) override {
    engine::Presentation& ui = context.GetPresentation();
    if (!m_IsRequested) {
      // A file left from an earlier run must not pass for this frame's picture.
      std::error_code error;
      // The error is ignored because there is often no file to remove.
      std::filesystem::remove(m_File, error);
      ui.RequestScreenshot(m_File, context.GetEngine().GetTime().FrameCount() + 1);
      // Without this flag, each later run would delete the picture and request it again.
      m_IsRequested = true;
      return StepResult::Pending();
    }
    // Must come before the existence test, which means something only once the request has been
    // dealt with.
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
  // The true marks the step as needing drawn frames; ReadScript passes that on to the whole
  // script.
  steps.Add("screenshot", TextArgumentStep<ScreenshotStep>("a file name", true));
  steps.Add("press", {&PressStep::Make});
  // Both factories below capture this pointer and hand it to the steps they make, so the text
  // lives as long as the last of them.
  auto clipboard = std::make_shared<std::optional<std::string>>();
  steps.Add("copy", {[clipboard](std::string_view argument) -> MadeStep {
              if (argument.empty()) return {nullptr, "needs the name of a text field or label"};
              return {std::make_unique<CopyStep>(std::string(argument), clipboard), {}};
            }});
  // Refuses an argument while reading, so "paste Title" is an error and its word is not silently
  // dropped.
  steps.Add("paste", {[clipboard](std::string_view argument) -> MadeStep {
              if (!argument.empty())
                return {nullptr, "takes nothing after its name, not " + Quoted(argument)};
              return {std::make_unique<PasteStep>(clipboard), {}};
            }});
}

}  // namespace Orvessa::Script
