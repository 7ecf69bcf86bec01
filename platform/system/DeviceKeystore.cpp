/*
 * Seals short texts with AES-256-GCM under one key and opens them again. Seal and Open both get
 * the key from Key, which takes it from memory, then from the key file, and otherwise makes a new
 * one and tries to store it. A sealed text is the prefix followed by the base64 of nonce,
 * ciphertext and tag, in that order; Open cuts it apart by the same sizes. Current returns the
 * keystore set by an Installation, or a fallback whose key has no file.
 */
#include "platform/system/DeviceKeystore.h"

#include "platform/system/PlatformLog.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::string_view kService = "DeviceKeystore";
constexpr std::string_view kPrefix = "sealed1:";
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

// Not owned: an Installation sets it and puts the previous value back. Null means that Current
// uses its fallback.
DeviceKeystore* g_Installed = nullptr;  // the named static holder of Current()

std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  // Keys and nonces both come from here. Throwing stops the caller from going on with a buffer
  // that is still all zeros.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
    throw std::runtime_error("no random bytes for the device key");
  return bytes;
}

// The whole file when it holds exactly one key.
std::optional<std::vector<unsigned char>> ReadKey(const std::filesystem::path& file) {
  // O_NOFOLLOW refuses a symbolic link in place of the key file, and O_CLOEXEC keeps the
  // descriptor out of programs the game starts.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  // The extra byte exposes a file that is too long: one of 33 bytes or more reads as 33 and is
  // refused, just as a short one is.
  std::vector<unsigned char> key(kKeyBytes + 1);
  const ssize_t got = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(kKeyBytes)) return std::nullopt;
  key.resize(kKeyBytes);
  return key;
}

// Written owner-only under a new name, synced, then moved over: a crash leaves the old key or
// the new one, never half of one.
bool WriteKey(const std::filesystem::path& file, const std::vector<unsigned char>& key) {
  // The error is not examined here: without the folder, the open below fails and reports it.
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // replaces the old key in one step.
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // A short write counts as failure. The sync comes before the rename so that the final name does
  // not point to data still missing from the disk.
  const bool isWritten =
      ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!isWritten) return false;
  std::filesystem::rename(temporary, file, error);
  return !error;
}

std::string Base64(const std::vector<unsigned char>& bytes) {
  // Four characters for each started group of three bytes: 28 bytes make 10 groups, so 40
  // characters. EVP_EncodeBlock also writes a terminating zero, which lands on the string's own
  // terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> bytes(3 * text.size() / 4);
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t size = static_cast<std::size_t>(length);
  // For 28 bytes the 40 characters decode to 30, and the two "=" at the end bring the size back to
  // 28.
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  bytes.resize(size);
  return bytes;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

DeviceKeystore::DeviceKeystore(std::filesystem::path keyFile) : m_KeyFile(std::move(keyFile)) {}

// Once loaded or made, the key stays in m_Key and the file is not read again. If the file yields
// no key, a new one takes its place, and texts sealed under the earlier key no longer open.
const std::vector<unsigned char>& DeviceKeystore::Key() {
  if (!m_Key.empty()) return m_Key;
  if (!m_KeyFile.empty()) {
    if (auto stored = ReadKey(m_KeyFile)) return m_Key = std::move(*stored);
  }
  m_Key = RandomBytes(kKeyBytes);
  // The new key is already in m_Key, so a failed write leaves sealing and opening working until
  // the program ends.
  if (!m_KeyFile.empty() && !WriteKey(m_KeyFile, m_Key))
    LogWarning(kService, "could not keep the device key; it lasts for this run only");
  return m_Key;
}

bool DeviceKeystore::IsSealed(std::string_view text) { return text.starts_with(kPrefix); }

std::string DeviceKeystore::Seal(std::string_view plain) {
  const std::vector<unsigned char>& key = Key();
  std::vector<unsigned char> sealed = RandomBytes(kNonceBytes);
  // GCM adds no padding, so the ciphertext is as long as the plain text: 5 bytes of text give 12 +
  // 5 + 16 = 33 bytes.
  sealed.resize(kNonceBytes + plain.size() + kTagBytes);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  int finalLength = 0;
  // The steps run in this order and stop at the first failure. The tag can be fetched only after
  // the final step, and the 12-byte nonce is GCM's default length, so none is set.
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) !=
          1 ||
      EVP_EncryptUpdate(context.get(), sealed.data() + kNonceBytes, &length,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), sealed.data() + kNonceBytes + length, &finalLength) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          sealed.data() + kNonceBytes + plain.size()) != 1)
    throw std::runtime_error("sealing failed");
  return std::string(kPrefix) + Base64(sealed);
}

std::optional<std::string> DeviceKeystore::Open(std::string_view sealed) {
  if (!IsSealed(sealed)) return std::nullopt;
  const auto bytes = FromBase64(sealed.substr(kPrefix.size()));
  // Exactly 28 bytes is a sealed empty text; anything shorter cannot hold both nonce and tag.
  if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const std::size_t cipherBytes = bytes->size() - kNonceBytes - kTagBytes;
  const std::vector<unsigned char>& key = Key();
  std::string plain(cipherBytes, '\0');
  std::array<unsigned char, kTagBytes> tag{};
  // A copy, because the control call below takes a pointer to non-const data.
  std::copy(bytes->end() - kTagBytes, bytes->end(), tag.begin());
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  int finalLength = 0;
  unsigned char spare[kTagBytes];  // the final step writes nothing for GCM
  // The update step writes plain text before anything is authenticated; the final step compares
  // the tag. That is why `plain` is returned only after the whole chain succeeds.
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) !=
          1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                        bytes->data() + kNonceBytes, static_cast<int>(cipherBytes)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                          tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), spare, &finalLength) != 1)
    return std::nullopt;
  return plain;
}

DeviceKeystore& DeviceKeystore::Current() {
  if (g_Installed) return *g_Installed;
  // Made at the first call without an installed keystore and kept until exit, so its texts open
  // within the same run only.
  static DeviceKeystore runOnly;
  return runOnly;
}

// Installations nest: an inner one remembers the outer keystore and restores it at scope end. The
// keystore must outlive its Installation.
DeviceKeystore::Installation::Installation(DeviceKeystore& keystore) : m_Previous(g_Installed) {
  g_Installed = &keystore;
}
DeviceKeystore::Installation::~Installation() { g_Installed = m_Previous; }

}  // namespace platform
