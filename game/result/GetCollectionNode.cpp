/*
 * Fills the view of one piece and drives its two animators, looking up each scene reference when
 * it is used and passing over one that is gone. The setters also keep the values given, so
 * CollectionName and OverlapSprite answer even when no label could show them.
 */
#include "game/result/GetCollectionNode.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {

void GetCollectionNode::Set(const std::string& spriteName) {
  collectionName = spriteName;
  if (engine::Label* picture = collectionImage.Get()) picture->SetText(spriteName);
}

void GetCollectionNode::SetOverLap(const std::optional<std::string>& sprite, std::int32_t num) {
  m_OverlapSprite = sprite;
  if (engine::GameObject* frame = overlapParent.Get()) frame->SetActive(sprite.has_value());
  if (engine::Label* icon = overlapImage.Get()) icon->SetText(sprite.value_or(""));
  if (engine::Label* text = overlapText.Get()) text->SetText(ResultText::Gain(num));
}

bool GetCollectionNode::IsOverlapShown() const {
  const engine::GameObject* frame = overlapParent.Get();
  return frame && frame->IsActiveSelf();
}

engine::Task<> GetCollectionNode::WaitOverlapOpenAnimatorEnd() {
  // A frame passes before the first check, so the state read is not the one from before the call.
  co_await engine::NextFrame();
  // The lambda holds its own copy of the reference, not this node. A normalizedTime of 1.0 is one
  // full pass, and a missing animator ends the wait at once.
  co_await engine::WaitUntil([animator = overlapAnimator] {
    const engine::Animator* live = animator.Get();
    return !live || live->CurrentStateInfo().normalizedTime >= 1.0f;
  });
}

void GetCollectionNode::PlayOverlapCloseAnimator() {
  if (engine::Animator* animator = overlapAnimator.Get())
    animator->Play("ResultOverlappingCollectionCloseAnimation", 0.0f);
}

void GetCollectionNode::PlayFitInAnimator() {
  if (engine::Animator* animator = fitInAnimator.Get()) {
    // Unlike the close animation, this one switches its animator on first, so it also plays on one
    // left disabled.
    animator->SetEnabled(true);
    animator->Play("CollectionDialog_CollectionFitIn Animation", 0.0f);
  }
}

}  // namespace Orvessa::Result
