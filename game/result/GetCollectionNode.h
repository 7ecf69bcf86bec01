#pragma once
// One collection piece on the after-game collection reward (and in the collection list's
// fly-in): the piece's picture and, for a repeated piece, the frame showing what it was turned
// into. A picture is named by its sprite name; the home screen's atlas draws it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class GameObject;
class Label;
}  // namespace engine

namespace Orvessa::Result {

class GetCollectionNode final : public engine::Component {
public:
  engine::Ref<engine::Label>
      collectionImage;                      // the piece's picture (its name until the atlas lands)
  engine::Ref<engine::Label> overlapImage;  // the conversion's icon
  engine::Ref<engine::Label> overlapText;
  engine::Ref<engine::Animator> overlapAnimator;
  engine::Ref<engine::Animator> fitInAnimator;
  engine::Ref<engine::GameObject> overlapParent;

  void Set(const std::string& spriteName);
  // The conversion frame shows exactly when there is an icon.
  void SetOverLap(const std::optional<std::string>& sprite, std::int32_t num);
  engine::Task<> WaitOverlapOpenAnimatorEnd();
  void PlayOverlapCloseAnimator();
  void PlayFitInAnimator();

  const std::string& CollectionName() const { return collectionName; }
  bool IsOverlapShown() const;
  const std::optional<std::string>& OverlapSprite() const { return m_OverlapSprite; }

private:
  std::string collectionName;
  std::optional<std::string> m_OverlapSprite;
};

}  // namespace Orvessa::Result
