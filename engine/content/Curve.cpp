/*
 * Finds the value of a curve at a given time with a binary search for the surrounding pair of
 * keys, which relies on the keys being in time order.
 */
#include "engine/content/Curve.h"

#include <algorithm>

namespace engine {

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The first key after `time`; the clamps above guarantee one exists and is not the first.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Halfway, at s = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125. The tangents are slopes
  // per unit of time, so span scales them to this segment.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
