#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "foundation/transition/TransitionEffectBase.h"

namespace engine {
class Image;
}  // namespace engine

// Fades an image over the whole screen in (alpha 0 to 1) and out (1 to 0), counting scaled
// time. The effect's own object holds the image and is shown only while the fade is on screen;
// the image's red, green and blue are scene data, the fade writes only its alpha. A fade stops
// at its next frame when its caller's token is cancelled, when the effect or the image object
// is destroyed, or when the effect is reset; the image then keeps the alpha last written.
class FadeInOutEffect : public TransitionEffectBase {
public:
  engine::Task<> PlayTransitionOpenEffect(engine::CancellationToken cancellationToken) override;
  engine::Task<> PlayTransitionCloseEffect(engine::CancellationToken cancellationToken) override;
  // Alpha 0 (colour kept) and the object hidden.
  void ResetEffect() override;

  engine::Ref<engine::Image> image;
  float fadeInSeconds = 0.3f;
  float fadeOutSeconds = 0.3f;

private:
  engine::Task<> Fade(engine::CancellationToken cancellationToken, bool isFadeIn);

  // Cancelled by a reset, so that the fade it hid does not write over it; one per fade.
  std::unique_ptr<engine::CancellationSource> m_Play;
};
