#include "engine/render/DebugLines.h"

#include <algorithm>

namespace engine {

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  _lines.push_back(Line{from, to, color, std::max(duration, 0.0f), true});
}

void DebugLines::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration) {
  DrawLine(start, start + direction, color, duration);
}

void DebugLines::Advance(float deltaTime) {
  // Slack for float sums, so a 0.5 s line at 60 frames per second lasts its 30 frames.
  constexpr float Slack = 1e-5f;
  for (Line& line : _lines) {
    if (line.fresh) {
      line.fresh = false;
    } else {
      line.remaining -= deltaTime;
    }
  }
  std::erase_if(_lines, [](const Line& line) { return line.remaining < -Slack; });
}

}  // namespace engine
