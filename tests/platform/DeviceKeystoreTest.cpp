// The device's keystore: what it seals opens again, under the same key only, and only as it
// was sealed; the key lasts in its own owner-only file across runs.

#include "platform/system/DeviceKeystore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running side by side do not share a
// key file. It is cleared before each test as well, since ids are reused and a broken-off run may
// leave one behind.
class DeviceKeystoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("orvessa-keystore-" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  fs::path KeyFile() const { return m_Dir / platform::DeviceKeystore::kKeyFileName; }

  fs::path m_Dir;
};

TEST_F(DeviceKeystoreTest, SealedTextsOpenAgainAndHideWhatTheyHold) {
  platform::DeviceKeystore keystore;
  for (const std::string plain : {"", "a", "3509b794edb6ee2d45fb61801e298515", "値 credential"}) {
    const std::string sealed = keystore.Seal(plain);
    EXPECT_TRUE(platform::DeviceKeystore::IsSealed(sealed));
    // An empty text is found in every string, and a single letter may turn up in the sealed text
    // by chance, so only longer texts are searched for.
    if (plain.size() > 1) {
      EXPECT_EQ(sealed.find(plain), std::string::npos);
    }
    EXPECT_EQ(keystore.Open(sealed), plain);
    EXPECT_NE(keystore.Seal(plain), sealed) << "a fresh nonce each time";
  }
}

TEST_F(DeviceKeystoreTest, AChangedTextAnotherKeyOrAPlainTextDoNotOpen) {
  platform::DeviceKeystore keystore;
  const std::string sealed = keystore.Seal("credential");
  std::string changed = sealed;
  // Picks 'B' when the character already is 'A', so that the text really changes.
  changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(keystore.Open(changed));
  EXPECT_FALSE(keystore.Open(sealed.substr(0, sealed.size() - 4)));
  // A keystore made without a file has a key of its own, different from the first one's.
  EXPECT_FALSE(platform::DeviceKeystore().Open(sealed));
  EXPECT_FALSE(keystore.Open("credential"));
  EXPECT_FALSE(keystore.Open("sealed1:"));
  EXPECT_FALSE(keystore.Open("sealed1:!!!!"));
}

TEST_F(DeviceKeystoreTest, TheKeyLastsInAnOwnerOnlyFileOfItsOwn) {
  std::string sealed;
  {
    // The scope ends this keystore before the file is examined, so the later one can only get the
    // key from disk. The folder does not exist beforehand either.
    platform::DeviceKeystore first(KeyFile());
    sealed = first.Seal("credential");
  }
  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(fs::file_size(KeyFile()), 32u);
  EXPECT_EQ(platform::DeviceKeystore(KeyFile()).Open(sealed), "credential");

  fs::remove(KeyFile());  // the key lost: what it sealed stays shut
  EXPECT_FALSE(platform::DeviceKeystore(KeyFile()).Open(sealed));
}

}  // namespace
