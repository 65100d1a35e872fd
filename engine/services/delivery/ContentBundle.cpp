/*
 * Turns a map of files into one byte string and back, with Put writing the numbers and Cursor
 * reading them in the same order. Unpack checks each step before it uses the result, and on
 * failure leaves the file map empty with the reason in the problem text.
 */
#include "engine/services/delivery/ContentBundle.h"

#include <cstdint>

#include "engine/services/delivery/DeliveryNames.h"

namespace engine {

namespace {

// Writes the lowest byte first whatever the host's byte order: a u32 of 1 becomes 01 00 00 00.
template <class T>
void Put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads numbers and byte runs from the front of a bundle, never past its end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : _bytes(bytes) {}

  template <class T>
  bool Take(T& value) {
    // _at never passes the size, so the subtraction cannot wrap, whereas adding a huge count to
    // _at could. With 10 bytes and _at at 8, a u32 is refused and the position stays.
    if (_bytes.size() - _at < sizeof(T)) return false;
    value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      value |= static_cast<T>(static_cast<unsigned char>(_bytes[_at + i])) << (8 * i);
    }
    _at += sizeof(T);
    return true;
  }
  bool Take(std::uint64_t count, std::string_view& run) {
    if (_bytes.size() - _at < count) return false;
    run = _bytes.substr(_at, static_cast<std::size_t>(count));
    _at += static_cast<std::size_t>(count);
    return true;
  }
  std::size_t Offset() const { return _at; }
  bool AtEnd() const { return _at == _bytes.size(); }

 private:
  std::string_view _bytes;
  std::size_t _at = 0;
};

}  // namespace

// The map is walked in path order, so equal files give equal bytes and therefore an equal digest.
std::string ContentBundle::Pack(const Files& files) {
  std::string out(Magic);
  Put<std::uint32_t>(out, Version);
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(files.size()));
  for (const auto& [path, bytes] : files) {
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(path.size()));
    out += path;
    Put<std::uint64_t>(out, bytes.size());
    out += bytes;
  }
  return out;
}

bool ContentBundle::Unpack(std::string_view bytes, Files& files, std::string& problem) {
  files.clear();
  Cursor cursor(bytes);
  std::string_view magic;
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!cursor.Take(Magic.size(), magic) || magic != Magic) {
    problem = "not a bundle (it does not start with \"" + std::string(Magic) + "\")";
    return false;
  }
  if (!cursor.Take(version) || version != Version) {
    problem = "bundle version " + std::to_string(version) + ", but this game reads version " + std::to_string(Version);
    return false;
  }
  if (!cursor.Take(count)) {
    problem = "cut short before its file count";
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    // Taken before the reads, so the offset is where this file's record starts: 16 for the first,
    // after 8 + 4 + 4 header bytes.
    const std::string place = "file " + std::to_string(i + 1) + " of " + std::to_string(count) + " (byte " +
                              std::to_string(cursor.Offset()) + ")";
    std::uint32_t pathLength = 0;
    std::string_view path;
    std::uint64_t size = 0;
    std::string_view content;
    // The order of the operands is the order of the layout, and each length must be read before
    // the run it measures.
    if (!cursor.Take(pathLength) || !cursor.Take(pathLength, path) || !cursor.Take(size) || !cursor.Take(size, content)) {
      problem = place + ": cut short";
      files.clear();
      return false;
    }
    if (!DeliveryNames::IsContentPath(path)) {
      problem = place + ": \"" + std::string(path) + "\" is not a plain content path inside the content folder";
      files.clear();
      return false;
    }
    if (!files.emplace(std::string(path), std::string(content)).second) {
      problem = place + ": \"" + std::string(path) + "\" is packed twice";
      files.clear();
      return false;
    }
  }
  // Leftover bytes mean the count and the content disagree, so the whole bundle is refused.
  if (!cursor.AtEnd()) {
    problem = "bytes after its last file (byte " + std::to_string(cursor.Offset()) + ")";
    files.clear();
    return false;
  }
  return true;
}

}  // namespace engine
