#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Lines drawn for debugging (shots, casts, paths). A line stays for its duration in scaled
// seconds counted from the frame it was drawn in; a duration of 0 shows it for that frame only.
class DebugLines {
 public:
  struct Line {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
    float remaining = 0.0f;  // s
    bool fresh = true;       // drawn during the current frame
  };

  void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Colors::White, float duration = 0.0f);
  void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Colors::White, float duration = 0.0f);
  void Clear() { _lines.clear(); }
  const std::vector<Line>& Lines() const { return _lines; }

  // Called by the render system after every LateUpdate with the frame's scaled delta: lines drawn
  // in earlier frames age, and those whose time is over go.
  void Advance(float deltaTime);

 private:
  std::vector<Line> _lines;
};

}  // namespace engine
