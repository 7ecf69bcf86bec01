#pragma once
// The first panel of the result screen: bingos, daubed squares and skills used, and one badge
// per place won, in ascending order. Its tap hides it and sets End.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace Orvessa::Result {

class PlayResult final : public engine::Component {
public:
  engine::Ref<engine::Label> bingoNumText;
  engine::Ref<engine::Label> markNumText;
  engine::Ref<engine::Label> itemUseNumText;
  engine::Ref<engine::GameObject> rankBase;  // template of one place badge, holding rankText
  engine::Ref<engine::Label> rankText;
  // Makes a copy of rankBase, as it stands, under rankBase's parent (the engine copies no
  // objects, so the scene builder supplies the copy).
  std::function<engine::GameObject&(engine::GameObject& base)> copyRankBase;

  // Fills the panel from GameManager::ResultDataUtility and shows it.
  void Show();
  void Tap();
  bool End() const { return m_End; }
  // The badges made by Show, in the order made.
  const std::vector<engine::Ref<engine::GameObject>>& RankBadges() const { return m_Badges; }

private:
  std::vector<engine::Ref<engine::GameObject>> m_Badges;
  bool m_End = false;
};

}  // namespace Orvessa::Result
