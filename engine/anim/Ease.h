#pragma once
// The usual tween easings. Every one maps 0 to exactly 0 and 1 to exactly 1, so a tween ends
// on its exact end value.

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
