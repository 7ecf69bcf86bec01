#pragma once
// Two effects on a UI graphic of the same object: a dissolve that fades the graphic out as its
// factor goes from 0 (whole) to 1 (gone), and a grey-out switch that draws it in grey.

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIDissolve : public Component {
public:
  float EffectFactor() const { return m_Factor; }
  void SetEffectFactor(float factor) {
    m_Factor = std::clamp(factor, 0.0f, 1.0f);
    if (Graphic* graphic = GetGameObject().GetComponent<Graphic>()) {
      Color color = graphic->GetColor();
      color.a = 1.0f - m_Factor;
      graphic->SetColor(color);
    }
  }

private:
  float m_Factor = 0.0f;
};

class UIGreyOut : public Component {
public:
  bool IsGrey() const { return m_IsGrey; }
  void SetGrey(bool isGrey) {
    m_IsGrey = isGrey;
    if (Graphic* graphic = GetGameObject().GetComponent<Graphic>()) {
      graphic->SetStateTint(isGrey ? Color{0.55f, 0.55f, 0.55f, 1.0f} : Color::White());
    }
  }

private:
  bool m_IsGrey = false;
};

}  // namespace engine
