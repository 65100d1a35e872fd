/*
 * Reads 16-bit PCM WAV files into mono float samples and writes float samples back as 16-bit PCM.
 * Read loads the whole file, walks its chunks, takes the format from "fmt " and converts the first
 * "data" chunk it meets. WriteMono and WriteStereo share Write, which puts out a fixed header and
 * then the samples. The small helpers handle the little-endian numbers whatever the machine's own
 * byte order.
 */
#include "app/common/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {
namespace {

std::uint32_t U32(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast to unsigned keeps a byte of 0x80 or more from spreading its sign into the higher
  // bits. Bytes 44 AC 00 00 give 0xAC44, or 44100. Callers check that the bytes exist.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
std::uint16_t U16(const std::vector<char>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void PutU32(std::ofstream& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void PutU16(std::ofstream& out, std::uint16_t value) {
  out.put(static_cast<char>(value & 0xFF));
  out.put(static_cast<char>(value >> 8));
}

bool Write(const std::filesystem::path& file, std::span<const float> interleaved, int channels, int sampleRate,
           std::string& problem) {
  std::ofstream out(file, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(interleaved.size() * 2);
  const auto frameBytes = static_cast<std::uint16_t>(2 * channels);
  out.write("RIFF", 4);
  // The size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data header, then the samples. 100 mono samples take 200 bytes, so 236 is written.
  PutU32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * frameBytes);
  PutU16(out, frameBytes);
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, bytes);
  for (const float sample : interleaved) {
    // Full scale is 32767 both ways, so 1 and -1 both fit in 16 bits.
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
  }
  if (!out) problem = file.string() + ": cannot be written";
  return static_cast<bool>(out);
}

}  // namespace

bool WavFile::Read(const std::filesystem::path& file, SampleBuffer& out, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = file.string() + ": cannot be opened";
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is tested first, so the two tags are not read past the end of a short file.
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE") {
    problem = file.string() + ": not a WAV file";
    return false;
  }
  int channels = 0;
  int bits = 0;
  int rate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const std::size_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than the file has ends the walk, and the read fails as having
    // no sample data.
    if (body + size > bytes.size()) break;
    if (id == "fmt " && size >= 16) {
      if (U16(bytes, body) != 1) {
        problem = file.string() + ": not PCM";
        return false;
      }
      channels = U16(bytes, body + 2);
      rate = static_cast<int>(U32(bytes, body + 4));
      bits = U16(bytes, body + 14);
    } else if (id == "data") {
      if (bits != 16 || channels < 1 || rate <= 0) {
        problem = file.string() + ": needs 16-bit samples and a format chunk before its data";
        return false;
      }
      // An incomplete last frame is dropped: 10 bytes of stereo make 2 frames of 4 bytes.
      const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
      out.sampleRate = rate;
      out.samples.assign(frames, 0.0f);
      for (std::size_t frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (int channel = 0; channel < channels; ++channel) {
          const std::size_t offset = body + 2 * (frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel));
          sum += static_cast<float>(static_cast<std::int16_t>(U16(bytes, offset))) / 32768.0f;
        }
        // Channels are averaged, so 0.5 on the left and 0 on the right become 0.25.
        out.samples[frame] = sum / static_cast<float>(channels);
      }
      return true;
    }
    // Chunks start on even offsets, so a body of 5 bytes is followed by one byte of padding.
    at = body + size + (size & 1);
  }
  problem = file.string() + ": no sample data";
  return false;
}

bool WavFile::WriteMono(const std::filesystem::path& file, std::span<const float> samples, int sampleRate,
                        std::string& problem) {
  return Write(file, samples, 1, sampleRate, problem);
}

bool WavFile::WriteStereo(const std::filesystem::path& file, std::span<const float> interleaved, int sampleRate,
                          std::string& problem) {
  return Write(file, interleaved, 2, sampleRate, problem);
}

}  // namespace app
