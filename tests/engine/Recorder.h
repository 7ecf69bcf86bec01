#pragma once
// A component that writes each life-cycle call it receives into a shared trace.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine::test {

using Trace = std::vector<std::string>;

class Recorder : public Component {
public:
  explicit Recorder(Trace& trace) : m_Trace(&trace) {}

protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* step) { m_Trace->push_back(Name() + "." + step); }

private:
  Trace* m_Trace;
};

}  // namespace engine::test
