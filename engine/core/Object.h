#pragma once

#include <cstdint>

namespace engine {

// A small generational id. Index 0 is never handed out, so a default ObjectId means "nothing".
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything that lives in a world and can be referenced weakly: game objects and
// components. Its id stays valid until the destructor runs; afterwards every Ref to it reads null.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return _id; }

  // True while the object has not been destroyed. The registry is process-wide and single-threaded,
  // like the rest of the engine.
  static bool IsAlive(ObjectId id);

 protected:
  Object();

 private:
  ObjectId _id;
};

}  // namespace engine
