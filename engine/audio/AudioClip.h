#pragma once

#include <string>

namespace engine {

// A sound (a data asset): the name the front end loads its samples by, and its length.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // s, at pitch 1
};

}  // namespace engine
