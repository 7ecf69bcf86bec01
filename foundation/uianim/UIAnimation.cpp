/*
 * Ties a tween helper to a component's life: Play hands the request over, LateUpdate advances it,
 * and Stop ends it.
 */
#include "foundation/uianim/UIAnimation.h"

#include <utility>

namespace Sorvane::Coffee::Transition {

void UIAnimation::Play(PlayDirection dir, PlayMode mode, UIAnimationHelper::Callback callback,
                       float delay) {
  helper.Play(dir, mode, std::move(callback), delay);
  isPlaying = helper.isPlaying;
}

void UIAnimation::Stop() {
  helper.Stop(false);
  isPlaying = false;
}

void UIAnimation::Awake() {
  if (m_PlayOnCreate) {
    PlayForward();
  }
}

void UIAnimation::LateUpdate() {
  if (!isPlaying) {
    return;
  }
  helper.Update(GetGameObject(), m_AnimationData.TweenDatas(), m_IgnoreTimeScale, false, false);
  // Copied back after each update, so an animation that ended in it is not updated at the next
  // late step.
  isPlaying = helper.isPlaying;
}

}  // namespace Sorvane::Coffee::Transition
