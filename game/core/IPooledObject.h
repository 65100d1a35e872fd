#pragma once

// A reused object learns here that a pool has taken it out again.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};
