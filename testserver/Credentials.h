#pragma once
// Secrets of the local game server: random identifiers and salted password hashes.
//
// Identifiers come from OpenSSL's cryptographic generator, because `generate_id` is the account's
// login credential and a transfer ID is half of a take-over. Passwords are kept as PBKDF2-SHA256
// hashes with a random salt per password and compared in constant time.

#include <string>
#include <string_view>

namespace testserver {

// `length` characters drawn uniformly from `alphabet` (rejection sampling, no modulo bias).
std::string RandomText(std::size_t length, std::string_view alphabet);

std::string NewGenerateId();  // 32 hex digits: 128 bits
std::string NewPublicId();    // 10 decimal digits, shown to the player
std::string NewTakeoverId();  // 12 characters without look-alikes (0/O, 1/I), typed by the player

struct PasswordHash {
  std::string salt;  // raw bytes
  std::string hash;  // raw bytes
};

PasswordHash HashPassword(std::string_view password);
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

}  // namespace testserver
