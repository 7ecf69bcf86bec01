/*
 * Sign turns a payload into JSON text, computes an HMAC over exactly that text and wraps both in
 * an outer JSON object. Verify goes the other way and checks the signature before it parses the
 * payload. The payload travels as a string inside the receipt, so both sides hash the same bytes
 * and no second serialisation can alter them. Both use HmacHex, which keeps signer and checker in
 * step.
 */
#include "platform/store/StoreReceipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>

namespace platform {
namespace {

// The high half of a byte comes first, so 0xaf gives "af"; the output has two lowercase digits per
// byte.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return out;
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return Hex(digest.data(), digest.size());
}

std::string HmacHex(std::string_view text, std::string_view key) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  // HMAC writes the real size into `length`: 32 bytes for SHA-256, so the result is 64 hex digits
  // although the buffer is larger.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac.data(), &length);
  return Hex(mac.data(), length);
}

std::string PayloadText(const ReceiptPayload& payload) {
  const nlohmann::json json{{"orderId", payload.orderId},
                            {"productId", payload.productId},
                            {"obfuscatedAccountId", payload.accountTag},
                            {"purchaseTime", payload.purchaseTimeMillis}};
  return json.dump();
}

}  // namespace

std::string StoreReceipt::Sign(const ReceiptPayload& payload, std::string_view key) {
  const std::string text = PayloadText(payload);
  const nlohmann::json receipt{{"Store", kStoreName},
                               {"TransactionID", payload.orderId},
                               {"Payload", text},
                               {"Signature", HmacHex(text, key)}};
  return receipt.dump();
}

std::optional<ReceiptPayload> StoreReceipt::Verify(std::string_view receipt, std::string_view key) {
  // An HMAC under an empty key could be computed by anyone, so no receipt verifies without a key.
  if (key.empty()) return std::nullopt;
  // The last argument turns parse exceptions off; malformed text yields a discarded value, which
  // the object check refuses.
  const nlohmann::json json = nlohmann::json::parse(receipt, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto text = json.find("Payload");
  const auto signature = json.find("Signature");
  if (text == json.end() || signature == json.end() || !text->is_string() ||
      !signature->is_string()) {
    return std::nullopt;
  }
  const std::string expected = HmacHex(text->get_ref<const std::string&>(), key);
  const std::string& given = signature->get_ref<const std::string&>();
  // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both. Its
  // running time does not depend on where they differ.
  if (given.size() != expected.size() ||
      CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  const nlohmann::json payload =
      nlohmann::json::parse(text->get_ref<const std::string&>(), nullptr, false);
  if (!payload.is_object()) return std::nullopt;
  // at() throws on a missing field and get() on a wrong type; either ends as no payload.
  try {
    return ReceiptPayload{payload.at("orderId").get<std::string>(),
                          payload.at("productId").get<std::string>(),
                          payload.at("obfuscatedAccountId").get<std::string>(),
                          payload.at("purchaseTime").get<std::int64_t>()};
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> StoreReceipt::KeyFromEnvironment() {
  const char* value = std::getenv(std::string(kKeyVariable).c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string ObfuscatedAccountId(std::string_view accountId) { return Sha256Hex(accountId); }

std::string ReceiptLogText(std::string_view receipt) {
  return "length " + std::to_string(receipt.size()) + ", sha256 " + Sha256Hex(receipt).substr(0, 8);
}

}  // namespace platform
