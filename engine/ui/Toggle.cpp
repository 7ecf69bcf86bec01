/*
 * Flips an on/off value and keeps grouped toggles exclusive. Clicks, submits and the setters meet
 * in Apply, which updates the check mark, has the group switch the others off and then raises the
 * event. In NotifyOn the group writes the other toggles' fields directly instead of calling Apply,
 * so the rule against switching off does not hold it back.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) { Apply(isOn, true); }
void Toggle::SetIsOnWithoutNotify(bool isOn) { Apply(isOn, false); }

void Toggle::Apply(bool isOn, bool notify) {
  // Only notifying calls are refused; SetIsOnWithoutNotify can leave the group with none on.
  if (!isOn && m_IsOn) {
    // The last toggle of a group that must keep one on cannot go off by itself.
    if (ToggleGroup* group = m_Group.Get(); group && !group->IsSwitchOffAllowed() && notify) return;
  }
  const bool changed = isOn != m_IsOn;
  m_IsOn = isOn;
  if (GameObject* mark = m_CheckMark.Get()) mark->SetActive(m_IsOn);
  if (m_IsOn) {
    // The others go off and raise their events first, and they do so even when notify is false.
    if (ToggleGroup* group = m_Group.Get()) group->NotifyOn(*this);
  }
  if (changed && notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetCheckMark(GameObject* mark) {
  m_CheckMark = mark;
  if (mark) mark->SetActive(m_IsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_Group.Get()) old->Unregister(*this);
  m_Group = group;
  if (group) {
    group->Register(*this);
    // A toggle that joins while on turns the rest of the group off.
    if (m_IsOn) group->NotifyOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& event) {
  if (!IsInteractableNow()) return;
  event.used = true;
  SetIsOn(!m_IsOn);
}

void Toggle::OnSubmit() {
  if (IsInteractableNow()) SetIsOn(!m_IsOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = m_Group.Get()) group->Unregister(*this);
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& t : m_Toggles) {
    if (t.Get() == &toggle) return;
  }
  m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(m_Toggles,
                [&](const Ref<Toggle>& t) { return !t.IsAlive() || t.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
  // Iterates over a copy, since a listener may add or remove toggles during Invoke and so change
  // m_Toggles.
  for (const auto& ref : std::vector<Ref<Toggle>>(m_Toggles)) {
    Toggle* other = ref.Get();
    if (other && other != &toggle && other->IsOn()) {
      other->m_IsOn = false;
      if (GameObject* mark = other->m_CheckMark.Get()) mark->SetActive(false);
      other->m_OnValueChanged.Invoke(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& ref : m_Toggles) {
    if (Toggle* t = ref.Get(); t && t->IsOn()) on.push_back(t);
  }
  return on;
}

}  // namespace engine
