/*
 * Computes SHA-256 through OpenSSL's digest context, hidden behind a pointer so the header needs
 * no OpenSSL types. Data goes in by Update in pieces of any size, and Finish ends the digest and
 * writes it as text; the static helpers run that sequence for a string or a file.
 */
#include "engine/services/delivery/Sha256.h"

#include <array>
#include <fstream>

#include <openssl/evp.h>

namespace engine {

struct Sha256::Context {
  EVP_MD_CTX* digest = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) { EVP_DigestInit_ex(_context->digest, EVP_sha256(), nullptr); }

Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) { EVP_DigestUpdate(_context->digest, data, size); }

std::string Sha256::Finish() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(_context->digest, digest.data(), &length);
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xA7 becomes "a7", so 32 bytes give 64 digits.
    text.push_back(Digits[digest[i] >> 4]);
    text.push_back(Digits[digest[i] & 0xF]);
  }
  return text;
}

std::string Sha256::Of(std::string_view data) {
  Sha256 sha;
  sha.Update(data.data(), data.size());
  return sha.Finish();
}

std::string Sha256::OfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  Sha256 sha;
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually falls short and ends the loop, so gcount gives the real size: 70000
    // bytes arrive as 65536 and 4464.
    sha.Update(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end also sets the fail state; only bad() marks a real read error.
  if (in.bad()) return {};
  return sha.Finish();
}

bool Sha256::IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  // Upper case is refused because Finish writes lower case and a text comparison would not match.
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace engine
