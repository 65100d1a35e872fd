#pragma once

#include <string>

namespace engine {
class Image;
}

// The screens' pictures are sprite names, and the front ends draw no textures: a picture that
// names an object template (a content path ending in ".json") is drawn by the shapes that template
// holds, copied as the image's only child. Any other name stays a plain sprite.
class UiPicture {
 public:
  static bool IsTemplate(const std::string& picture);
  // Sets the image's sprite and puts the picture's shapes in it; showing the picture it already
  // shows changes nothing.
  static void Show(engine::Image& image, const std::string& picture);
  // No sprite and no shapes.
  static void Clear(engine::Image& image);
};
