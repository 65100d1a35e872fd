#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace desktop {

// Writes 8-bit RGBA pixels, top row first, as a PNG. False (with a log line) when the file cannot
// be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace desktop
