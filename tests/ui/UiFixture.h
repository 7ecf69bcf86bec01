#pragma once
// A headless engine with a presentation and a 720 x 1280 canvas, and helpers that build the
// small UI trees the tests tap at.

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
  Headless h;
  Presentation ui{h.GetEngine(), Presentation::Headless()};
  GameObject& canvas = MakeCanvas();

  GameObject& MakeCanvas() {
    GameObject& root = h.GetWorld().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    return root;
  }

  // A UI element with an image, centred at `position` under `parent`.
  GameObject& MakeElement(const std::string& name, GameObject& parent, Vector2 position,
                          Vector2 size) {
    GameObject& object = h.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, position, size);
    object.AddComponent<Image>();
    return object;
  }
};

}  // namespace engine::testing
