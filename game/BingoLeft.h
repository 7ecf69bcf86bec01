#pragma once
// The places-taken counter: places taken so far against the game's bingo limit, pulsing while
// fewer than six places are left.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace Orvessa {

class BingoLeft final : public engine::Component {
public:
  engine::Ref<engine::Label> bingoLimit;

  void Set(std::int32_t nowRank, std::int32_t max, std::int32_t left);
  bool IsPulsing() const { return m_IsPulsing; }

protected:
  void Update() override;

private:
  bool m_IsPulsing = false;
  float m_Phase = 0.0f;
};

}  // namespace Orvessa
