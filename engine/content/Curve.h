#pragma once

#include <vector>

namespace engine {

// A curve of keys with tangents, evaluated as authored: cubic Hermite between neighbouring keys,
// using the left key's out tangent and the right key's in tangent (value per unit of time).
// Before the first key and after the last the curve holds their values; an empty curve is 0.
class Curve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Key&, const Key&) = default;
  };

  Curve() = default;
  // Keys must be sorted by time; content loading checks this.
  explicit Curve(std::vector<Key> keys) : _keys(std::move(keys)) {}

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return _keys; }

  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  std::vector<Key> _keys;
};

}  // namespace engine
