#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 digests as lower-case hexadecimal text, the form the content catalog stores them in.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const void* data, std::size_t size);
  // The digest of everything given so far; the object is spent afterwards.
  std::string Finish();

  static std::string Of(std::string_view data);
  // Empty when the file cannot be read.
  static std::string OfFile(const std::filesystem::path& file);
  // 64 lower-case hexadecimal digits.
  static bool IsDigest(std::string_view text);

 private:
  struct Context;
  std::unique_ptr<Context> _context;
};

}  // namespace engine
