#pragma once
// An on/off switch: a tap flips it (a toggle in a group that forbids switching off stays on),
// its graphic (the check mark) shows while it is on, and it raises its value event on a change.
// A ToggleGroup keeps at most one of its toggles on.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
  bool IsOn() const { return m_IsOn; }
  // Sets the value and raises the event when it changed.
  void SetIsOn(bool isOn);
  // Sets the value without raising the event (restoring a saved setting).
  void SetIsOnWithoutNotify(bool isOn);
  UiEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

  // The object shown while the toggle is on.
  void SetCheckMark(GameObject* mark);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return m_Group.Get(); }

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override;

protected:
  void OnDestroy() override;

private:
  friend class ToggleGroup;
  void Apply(bool isOn, bool notify);
  bool m_IsOn = false;
  Ref<GameObject> m_CheckMark;
  Ref<ToggleGroup> m_Group;
  UiEvent<bool> m_OnValueChanged;
};

class ToggleGroup final : public Component {
public:
  bool IsSwitchOffAllowed() const { return m_IsSwitchOffAllowed; }
  void SetAllowSwitchOff(bool allow) { m_IsSwitchOffAllowed = allow; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;

private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // A toggle turned on: every other toggle of the group goes off.
  void NotifyOn(Toggle& toggle);
  bool m_IsSwitchOffAllowed = false;
  std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace engine
