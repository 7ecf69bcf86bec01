/*
 * Runs both halves through one coroutine, Fade, which moves the image's alpha a little each frame
 * and differs only in its direction and length. Each fade gets its own cancellation source in
 * m_Play, and a newer fade or a reset cancels the previous one, so two fades never write the same
 * image in turn.
 */
#include "foundation/transition/FadeInOutEffect.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"

namespace {

// Ends the calling coroutine with TaskCanceled as soon as one token is cancelled.
void ThrowIfAnyCancelled(std::initializer_list<const engine::CancellationToken*> tokens) {
  for (const engine::CancellationToken* token : tokens) {
    if (token->IsCancellationRequested()) {
      throw engine::TaskCanceled();
    }
  }
}

}  // namespace

engine::Task<> FadeInOutEffect::PlayTransitionOpenEffect(
    engine::CancellationToken cancellationToken) {
  return Fade(std::move(cancellationToken), true);
}

engine::Task<> FadeInOutEffect::PlayTransitionCloseEffect(
    engine::CancellationToken cancellationToken) {
  return Fade(std::move(cancellationToken), false);
}

void FadeInOutEffect::ResetEffect() {
  if (m_Play) {
    m_Play->Cancel();
  }
  if (engine::Image* shown = image.Get()) {
    shown->SetColor(shown->GetColor().WithAlpha(0.0f));
  }
  GetGameObject().SetActive(false);
}

engine::Task<> FadeInOutEffect::Fade(engine::CancellationToken cancellationToken, bool isFadeIn) {
  const engine::Ref<engine::Image> target = image;
  if (!target) {
    engine::Log::Error(GetGameObject().Path() + ": FadeInOutEffect has no image; nothing to fade");
    co_return;
  }
  if (m_Play) {
    m_Play->Cancel();
  }
  m_Play = std::make_unique<engine::CancellationSource>();
  // Copies in this frame: the tokens stay readable after the effect or the image is gone, so
  // each frame tests them before touching either.
  const engine::CancellationToken reset = m_Play->Token();
  const engine::CancellationToken effectGone = DestroyToken();
  const engine::CancellationToken imageGone = target->GetGameObject().DestroyToken();
  // Tested before the first write, so a request already cancelled changes neither the alpha nor
  // the object's visibility.
  ThrowIfAnyCancelled({&cancellationToken, &reset, &effectGone, &imageGone});

  const float seconds = isFadeIn ? fadeInSeconds : fadeOutSeconds;
  const float from = isFadeIn ? 0.0f : 1.0f;
  const float to = 1.0f - from;
  const engine::Color color = target->GetColor();
  target->SetColor(color.WithAlpha(from));
  GetGameObject().SetActive(true);

  float elapsed = 0.0f;
  // A length of zero skips the loop, and with it the division, and goes straight to the end alpha.
  while (elapsed < seconds) {
    co_await engine::NextFrame(cancellationToken);
    ThrowIfAnyCancelled({&reset, &effectGone, &imageGone});
    elapsed += engine::Engine::Current().GetTime().DeltaTime();
    // Halfway through a 0.3 second fade-out, at 0.15, this gives 1 + (0 - 1) * 0.5 = 0.5.
    target->SetColor(color.WithAlpha(from + (to - from) * (elapsed / seconds)));
  }
  // The last step can overshoot (0.33 of 0.3 seconds gives alpha 1.1 on a fade-in); this sets the
  // exact end value in the same frame.
  target->SetColor(color.WithAlpha(to));
  if (!isFadeIn) {
    GetGameObject().SetActive(false);
  }
}
