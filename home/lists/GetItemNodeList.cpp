/*
 * Keeps a pool of reward lines that grows on demand; m_Used parts the lines of the current filling
 * from the spare ones, so the calls go Begin, Add per reward, End.
 */
#include "home/lists/GetItemNodeList.h"

#include "engine/core/GameObject.h"
#include "foundation/widgets/RewardWidgets.h"

namespace Orvessa {

void GetItemNodeList::Add(engine::SpritePtr icon, int volume) {
  if (m_Used == m_Nodes.size()) {
    if (!makeNode) return;
    m_Nodes.emplace_back(makeNode());
  }
  GetItemNode* node = m_Nodes[m_Used].Get();
  // Counted even when the node is gone, so At can give null below ShownCount.
  ++m_Used;
  if (!node) return;
  node->Initailzie(std::move(icon), volume);
  node->GetGameObject().SetActive(true);
}

void GetItemNodeList::End() {
  for (std::size_t i = m_Used; i < m_Nodes.size(); ++i) {
    if (GetItemNode* node = m_Nodes[i].Get()) node->GetGameObject().SetActive(false);
  }
}

GetItemNode* GetItemNodeList::At(std::size_t index) const {
  return index < m_Used ? m_Nodes[index].Get() : nullptr;
}

}  // namespace Orvessa
