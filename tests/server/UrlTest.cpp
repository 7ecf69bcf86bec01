// The server address: origin chosen by testMode, the platform segment, the override, and the
// framework controllers' service addresses.

#include "server/Url.h"
#include "server/network/ControllerBase.h"

#include <gtest/gtest.h>

namespace {

// The environment and the override are static state shared by the whole test process. Resetting
// both in the destructor keeps one test's address from reaching the next, even when an assertion
// ends a test early.
class UrlTest : public ::testing::Test {
protected:
  ~UrlTest() override {
    Url::SetEnvironment(std::nullopt);
    Url::OverrideOrigin(std::nullopt);
  }
};

// An empty test origin doesn't fall back to the production one: the result is just the platform
// segment, "/Android". The iOS origin differs from the others so that picking it would show.
TEST_F(UrlTest, TestModeChoosesTheTestOriginEvenWhenEmpty) {
  Url::Environment environment;
  environment.testMode = true;
  environment.android = "https://prod.example";
  environment.ios = "https://ios.example";
  Url::SetEnvironment(environment);
  EXPECT_EQ(Url::Mvc(), "/Android");

  environment.test = "http://127.0.0.1:9000";
  Url::SetEnvironment(environment);
  EXPECT_EQ(Url::Mvc(), "http://127.0.0.1:9000/Android");

  environment.testMode = false;
  Url::SetEnvironment(environment);
  EXPECT_EQ(Url::Mvc(), "https://prod.example/Android");
  // The origin alone comes without the platform segment.
  EXPECT_EQ(Url::MvcOrigin(), "https://prod.example");

  environment.android.clear();
  Url::SetEnvironment(environment);
  EXPECT_EQ(Url::Mvc(), "/Android");
}

// The override takes the place of the environment's origin only; "/Android" is still appended.
TEST_F(UrlTest, OverrideReplacesTheAssetsOrigin) {
  Url::Environment environment;
  environment.android = "https://prod.example";
  Url::SetEnvironment(environment);
  Url::OverrideOrigin("http://127.0.0.1:1234");
  EXPECT_EQ(Url::Mvc(), "http://127.0.0.1:1234/Android");
}

// The number given for "android" leaves that field empty without failing the parse, and the
// entries around it are still read.
TEST_F(UrlTest, EnvironmentFromJsonIgnoresWrongTypes) {
  const Url::Environment environment = Url::Environment::FromJson(
      {{"testMode", true}, {"test", "http://t"}, {"android", 5}, {"disableAuthentication", true}});
  EXPECT_TRUE(environment.testMode);
  EXPECT_EQ(environment.test, "http://t");
  EXPECT_EQ(environment.android, "");
  EXPECT_TRUE(environment.disableAuthentication);
}

TEST_F(UrlTest, MissingAssetFailsTheUrlBuild) {
  // With no environment set, the address has to come from the asset, which can't be found here, so
  // building it throws instead of returning a partial address.
  Url::SetEnvironment(std::nullopt);
  EXPECT_EQ(Url::Instance(), nullptr);  // no presentation (and so no asset index) in this test
  EXPECT_THROW(Url::Mvc(), std::runtime_error);
}

// The class name is test data: the service name "InstallReferrer" is derived from it, so renaming
// the class changes the expected address.
class InstallReferrerController : public QV4::Network::ControllerBase<InstallReferrerController> {
public:
  using ControllerBase::ControllerBase;
};

TEST(ControllerBase, AddressIsBasePlatformAndServiceName) {
  EXPECT_EQ(InstallReferrerController("https://b.example").url,
            "https://b.example/Android/InstallReferrer");
  // The namespace part up to the last dot is dropped, then both occurrences of "Controller", not
  // just a trailing one, leaving "X".
  EXPECT_EQ(QV4::Network::ServiceName("QV4.InstallReferrer.ControllerControllerX"), "X");
}

}  // namespace
