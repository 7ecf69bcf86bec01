#pragma once
// The reward lines of a cell or a pop-up: lines made from the scene's template on first need,
// kept, and reused by position at every filling; the lines not needed are hidden.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"

namespace Orvessa {

class GetItemNode;

class GetItemNodeList {
public:
  // The scene's copy of the line template, made under the template's parent.
  std::function<GetItemNode&()> makeNode;

  // Starts a filling: the next Add fills the first line.
  void Begin() { m_Used = 0; }
  // Shows the next line with an icon and "x{0}".
  void Add(engine::SpritePtr icon, int volume);
  // Ends a filling: hides every line not used by it.
  void End();

  std::size_t ShownCount() const { return m_Used; }
  GetItemNode* At(std::size_t index) const;

private:
  std::vector<engine::Ref<GetItemNode>> m_Nodes;
  std::size_t m_Used = 0;
};

}  // namespace Orvessa
