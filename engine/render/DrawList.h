#pragma once
// What the UI hands to a renderer each frame: triangles in screen pixels (y down), grouped into
// batches that share one texture. Every backend draws the same list, so the headless run and the
// window show the same frame and a benchmark can time the UI without drawing.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A texture known to the renderer; 0 is "no texture" (plain colour).
enum class TextureId : std::uint32_t { None = 0 };

struct UiVertex {
  Vector2 position;  // screen pixels, y down
  Color32 color;
  Vector2 uv;
};

// A clip rectangle in screen pixels (y down); drawing outside it is cut off.
struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool isEnabled = false;
  constexpr bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
  TextureId texture = TextureId::None;
  ClipRect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList {
public:
  void Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Clip = {};
  }

  // Quads added from now on are clipped to `clip` (a disabled clip draws everywhere).
  void SetClip(const ClipRect& clip) { m_Clip = clip; }
  const ClipRect& Clip() const { return m_Clip; }

  // Corners in the order lower-left, upper-left, upper-right, lower-right of the quad as the UI
  // sees it; a rotated or bent quad is fine.
  void AddQuad(TextureId texture, const UiVertex (&corners)[4]) {
    const auto base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), corners, corners + 4);
    if (m_Batches.empty() || m_Batches.back().texture != texture ||
        !(m_Batches.back().clip == m_Clip)) {
      m_Batches.push_back({texture, m_Clip, static_cast<std::uint32_t>(m_Indices.size()), 0});
    }
    for (const int k : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + k);
    m_Batches.back().indexCount += 6;
  }

  const std::vector<UiVertex>& Vertices() const { return m_Vertices; }
  const std::vector<int>& Indices() const { return m_Indices; }
  const std::vector<DrawBatch>& Batches() const { return m_Batches; }
  std::size_t QuadCount() const { return m_Vertices.size() / 4; }

private:
  std::vector<UiVertex> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<DrawBatch> m_Batches;
  ClipRect m_Clip;
};

}  // namespace engine
