// Taps and drags through the UI tree: who gets the click, who gets the drag, who gets nothing.

#include "tests/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

class InputTest : public UiFixture {
protected:
  int clicks = 0;

  Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position = {}) {
    GameObject& object = MakeElement(name, parent, position, {200, 80});
    auto& button = object.AddComponent<Button>();
    button.OnClick().AddListener([this] { ++clicks; });
    return button;
  }
};

TEST_F(InputTest, ATapIsAClickAndAMissIsNot) {
  MakeButton("Ok", canvas);
  ASSERT_TRUE(ui.Tap("Canvas/Ok"));
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  ui.TapAt({10, 10});  // the top-left corner: nothing there
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.Tap("Canvas/Missing"));
}

TEST_F(InputTest, PressOnOneButtonReleaseOnAnotherClicksNeither) {
  MakeButton("A", canvas, {0, 200});
  MakeButton("B", canvas, {0, -200});
  const Vector2 a = *ui.ScreenCentreOf(*ui.FindUiObject("A"));
  const Vector2 b = *ui.ScreenCentreOf(*ui.FindUiObject("B"));
  ui.QueueInput({InputKind::PointerDown, a, 0, {}});
  ui.QueueInput({InputKind::PointerUp, b, 0, {}});
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, NonInteractableOrSwitchedOffButtonsGetNoClick) {
  Button& button = MakeButton("Ok", canvas);
  button.SetInteractable(false);
  ui.Tap("Ok");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);

  button.SetInteractable(true);
  button.SetEnabled(false);  // the component switched off: taps are ignored
  ui.Tap("Ok");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);

  button.SetEnabled(true);
  auto& group = canvas.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  ui.Tap("Ok");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);
  group.SetInteractable(true);
  ui.Tap("Ok");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AModalBlockerSwallowsTheTapAndRaisesItsOwnEvent) {
  MakeButton("Ok", canvas);
  GameObject& blockerObject = h.GetWorld().CreateObject("Blocker", &canvas);
  blockerObject.AddComponent<RectTransform>().Stretch();
  int blockerTaps = 0;
  blockerObject.AddComponent<ModalBlocker>().OnTap().AddListener([&] { ++blockerTaps; });

  ui.TapAt(*ui.ScreenCentreOf(*ui.FindUiObject("Ok")));
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(blockerTaps, 1);

  blockerObject.SetActive(false);
  ui.Tap("Ok");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ADragThatStartsOnAButtonInAScrollViewScrollsAndDoesNotClick) {
  GameObject& view = MakeElement("List", canvas, {}, {400, 400});
  auto& scroll = view.AddComponent<ScrollRect>();
  view.AddComponent<RectMask>();
  GameObject& content = h.GetWorld().CreateObject("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetLayout({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});  // top-anchored, 1200 tall
  scroll.SetContent(&contentRect);
  scroll.SetHorizontal(false);
  scroll.SetInertia(false);
  Button& button = MakeButton("Item", content);
  button.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -300}, {200, 80});

  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);  // at the top
  // Drag upwards by 200 pixels in 5 steps (the canvas scale is 1 on a 720 x 1280 screen). The
  // drag starts once the first 40-pixel step passes the threshold, and follows from there.
  ASSERT_TRUE(ui.Drag("Item", {0, -200}));
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(contentRect.AnchoredPosition().y, 160.0f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 160.0f / 800.0f, 1e-5f);

  // A tap on the same button is still a click; a drag beyond the end stops at the end.
  ui.Tap("Item");
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  ui.Drag("List", {0, -5000});
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
}

TEST_F(InputTest, ScrolledAwayItemsCannotBeTappedOutsideTheViewport) {
  GameObject& view = MakeElement("List", canvas, {}, {400, 200});
  view.AddComponent<RectMask>();
  MakeButton("Below", view, {0, -300});  // inside the view's tree, outside its rectangle
  const Vector2 at = *ui.ScreenCentreOf(*ui.FindUiObject("Below"));
  ui.TapAt(at);
  h.RunFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, TogglesInAGroupKeepOneOn) {
  auto& group = canvas.AddComponent<ToggleGroup>();
  Toggle* toggles[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& object =
        MakeElement("Toggle" + std::to_string(i), canvas, {0, i * 200.0f}, {100, 100});
    toggles[i] = &object.AddComponent<Toggle>();
    toggles[i]->SetGroup(&group);
  }
  std::vector<bool> changes;
  toggles[0]->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  toggles[0]->SetIsOn(true);
  ui.Tap("Toggle1");
  h.RunFrames(1);
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  ui.Tap("Toggle1");  // the only one on cannot switch itself off
  h.RunFrames(1);
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, InputFieldValidatesTypedTextAndMasksPasswords) {
  GameObject& object = MakeElement("Code", canvas, {}, {300, 60});
  auto& field = object.AddComponent<InputField>();
  GameObject& text = h.GetWorld().CreateObject("Text", &object);
  text.AddComponent<RectTransform>().Stretch();
  auto& label = text.AddComponent<Label>();
  field.SetTextComponent(&label);
  field.SetContentType(InputField::ContentType::Password);
  field.SetCharacterLimit(6);
  std::vector<std::string> changes;
  field.OnValueChanged().AddListener([&](const std::string& value) { changes.push_back(value); });

  ui.Tap("Code");
  ui.QueueInput({InputKind::TextInput,
                 {},
                 0,
                 "ab\x01"
                 "cd<b>x"});
  ui.QueueInput({InputKind::Backspace, {}, 0, {}});
  h.RunFrames(1);
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(field.Text(), "abcd<");  // the control character is dropped, the limit holds
  EXPECT_EQ(label.Text(), "*****");
  EXPECT_EQ(changes.size(), 2u);

  field.SetContentType(InputField::ContentType::IntegerNumber);
  field.SetText("");
  field.AppendTyped("-12a3-");
  EXPECT_EQ(field.Text(), "-123");
}

// A read-only field shows its text and takes neither typing nor the focus from a tap; once
// editable, an entry started from code selects the whole text, so the first typing replaces it.
TEST_F(InputTest, AReadOnlyFieldTakesNothingAndAnEntryFromCodeReplacesTheText) {
  GameObject& object = MakeElement("Name", canvas, {}, {300, 60});
  auto& field = object.AddComponent<InputField>();
  field.SetTextWithoutNotify("Ann");
  field.SetReadOnly(true);
  ui.Tap("Name");
  ui.QueueInput({InputKind::TextInput, {}, 0, "x"});
  h.RunFrames(1);
  EXPECT_FALSE(field.IsFocused());
  field.AppendTyped("x");
  field.ActivateInputField();
  EXPECT_EQ(field.Text(), "Ann");
  EXPECT_FALSE(field.IsFocused());

  field.SetReadOnly(false);
  field.ActivateInputField();
  EXPECT_TRUE(field.IsFocused());
  EXPECT_TRUE(field.IsAllSelected());
  field.AppendTyped("\x01");  // refused: the selection stays
  EXPECT_TRUE(field.IsAllSelected());
  field.AppendTyped("Bo");
  field.AppendTyped("b");
  EXPECT_EQ(field.Text(), "Bob");
  field.ActivateInputField();
  field.DeleteLastCharacter();  // a backspace on the selection empties the field
  EXPECT_EQ(field.Text(), "");
}

TEST_F(InputTest, TheBackKeyIsSeenForOneFrame) {
  ui.PressBack();
  h.RunFrames(1);
  EXPECT_TRUE(ui.GetEvents().WasBackPressed());
  h.RunFrames(1);
  EXPECT_FALSE(ui.GetEvents().WasBackPressed());
}

}  // namespace
}  // namespace engine::testing
