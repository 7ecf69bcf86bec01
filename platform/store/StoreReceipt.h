#pragma once
// The stand-in store's receipts: a JSON text with the purchase's payload and an HMAC-SHA256 of
// it under a key that the store and the local game server share as a setting (the environment
// variable named by kKeyVariable; tests hand both the same key). The server takes a receipt
// only when the signature holds, so a receipt made up or changed by a client is refused.
//
// Receipts are store secrets: logs carry ReceiptLogText (length and a short hash) only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ReceiptPayload {
  std::string orderId;     // the store's transaction identifier, unique per purchase
  std::string productId;   // the store product identifier
  std::string accountTag;  // ObfuscatedAccountId of the buyer
  std::int64_t purchaseTimeMillis = 0;

  bool operator==(const ReceiptPayload&) const = default;
};

class StoreReceipt {
public:
  static constexpr std::string_view kStoreName = "LocalStore";
  static constexpr std::string_view kKeyVariable = "ORVESSA_STORE_KEY";

  // The receipt text of `payload`, signed under `key` (not empty).
  static std::string Sign(const ReceiptPayload& payload, std::string_view key);
  // The payload of a well-formed receipt whose signature holds under `key`; none otherwise.
  static std::optional<ReceiptPayload> Verify(std::string_view receipt, std::string_view key);
  // The shared key from the environment; none when it is unset or empty.
  static std::optional<std::string> KeyFromEnvironment();
};

// Ties a purchase to an account without putting the account's credential into the receipt:
// the SHA-256 of the identifier in hex, as the store is asked to keep.
std::string ObfuscatedAccountId(std::string_view accountId);

// What a log may say of a receipt: "length N, sha256 0123abcd" (the hash's first 8 hex digits).
std::string ReceiptLogText(std::string_view receipt);

}  // namespace platform
