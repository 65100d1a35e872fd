/*
 * Checks that a pixel buffer matches its stated size and hands it to stb_image_write as a PNG.
 */
#include "app/desktop/PngFile.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace desktop {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Widened before multiplying, so a large image cannot overflow int; a 2 by 3 image needs 24
  // bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    engine::Log::Error("Screenshot ", file.string(), ": no image to write");
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    engine::Log::Error("Screenshot ", file.string(), ": the file cannot be written");
    return false;
  }
  return true;
}

}  // namespace desktop
