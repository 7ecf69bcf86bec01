#pragma once
// The device's key store, as a phone keeps one: a key that stays on the device and out of the
// settings store, with which the game seals what it must keep but must not leave in the clear
// (the account's credential). Here the key is 32 random bytes in a file of its own (owner-only)
// beside the settings, made on first use; without a folder, a key for this run only.
//
// Sealing is AES-256-GCM with a fresh nonce each time; a sealed text reads "sealed1:" and
// base64. A text that was changed, or sealed under another key (the key file lost), does not
// open. Main thread only, like the settings store it serves.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DeviceKeystore {
public:
  static constexpr std::string_view kKeyFileName = "device.key";

  // `keyFile` empty: a key for this run only.
  explicit DeviceKeystore(std::filesystem::path keyFile = {});

  std::string Seal(std::string_view plain);
  // None when `sealed` is no sealed text of this key.
  std::optional<std::string> Open(std::string_view sealed);
  static bool IsSealed(std::string_view text);

  // The keystore of the running app: the one installed by the program's main (or a test) for
  // the scope of an Installation, else one with a key for this run only.
  static DeviceKeystore& Current();

  class Installation {
  public:
    explicit Installation(DeviceKeystore& keystore);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

  private:
    DeviceKeystore* m_Previous;
  };

private:
  // The key, read from its file or made (and written) on first use.
  const std::vector<unsigned char>& Key();

  std::filesystem::path m_KeyFile;
  std::vector<unsigned char> m_Key;
};

}  // namespace platform
