/*
 * Makes random identifiers and salted password hashes with OpenSSL's random generator and PBKDF2
 * over SHA-256. RandomBytes feeds both, and a failing OpenSSL call throws. HashPassword draws a
 * new salt each time, so VerifyPassword has to derive again with the stored salt before it can
 * compare.
 */
#include "testserver/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace testserver {
namespace {

// The count is not stored with a hash, so changing it or kHashBytes makes passwords already stored
// fail to verify.
constexpr int kIterations = 100'000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("RAND_bytes failed");
  return bytes;
}

std::string Derive(std::string_view password, std::string_view salt) {
  std::string hash(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                        static_cast<int>(hash.size()),
                        reinterpret_cast<unsigned char*>(hash.data())) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return hash;
}

}  // namespace

// A plain remainder would favour the first characters: for ten digits the limit is 250, as bytes
// 250 to 255 would give 0 to 5 once more. The alphabet must hold 1 to 256 characters.
std::string RandomText(std::size_t length, std::string_view alphabet) {
  // The largest multiple of the alphabet size below 256: bytes at or above it are drawn again.
  const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
  std::string text;
  while (text.size() < length) {
    for (unsigned char byte : RandomBytes(length)) {
      if (byte >= limit) continue;
      text += alphabet[byte % alphabet.size()];
      if (text.size() == length) break;
    }
  }
  return text;
}

std::string NewGenerateId() { return RandomText(32, "0123456789abcdef"); }
// The first digit is never 0, so the ID keeps its ten digits even when read as a number.
std::string NewPublicId() { return RandomText(1, "123456789") + RandomText(9, "0123456789"); }
std::string NewTakeoverId() { return RandomText(12, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"); }

PasswordHash HashPassword(std::string_view password) {
  PasswordHash stored;
  stored.salt = RandomBytes(kSaltBytes);
  stored.hash = Derive(password, stored.salt);
  return stored;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
  // Refuses the empty blobs TakeOver leaves, and keeps CRYPTO_memcmp, which reads kHashBytes from
  // both sides, within the stored hash.
  if (stored.salt.empty() || stored.hash.size() != kHashBytes) return false;
  const std::string candidate = Derive(password, stored.salt);
  return CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
}

}  // namespace testserver
