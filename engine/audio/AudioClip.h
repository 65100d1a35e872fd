#pragma once

#include <string>

namespace engine {

template <class T>
class TypeBuilder;

// A sound (a data asset): the name the front end loads its samples by, and its length.
struct AudioClip {
  static void Describe(TypeBuilder<AudioClip>& type);

  std::string name;
  float length = 0.0f;  // s, at pitch 1
};

}  // namespace engine
