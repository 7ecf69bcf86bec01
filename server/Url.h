#pragma once
// Where the game server is: the "Url" configuration asset with the origins of one build and the
// switch between the test and the production server. Every endpoint URL starts at Url::Mvc().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace QV4 {

enum class Platform : std::int32_t {
  Editor = -2,
  None = -1,
  Android = 0,
  iOS = 1,
  Amazon = 2,
  Windows = 3,
  Huawei = 4
};

// The value's name, the platform segment of server URLs.
std::string_view PlatformName(Platform platform);

}  // namespace QV4

class Url {
public:
  // The server settings of this build, as stored in the asset.
  struct Environment {
    bool testMode = false;
    std::string test;
    std::string android;
    std::string ios;
    std::string amazon;
    std::string huawei;
    bool disableAuthentication = false;

    // Missing members keep their defaults; members of the wrong type are logged and ignored.
    static Environment FromJson(const nlohmann::json& json);
  };

  // This build is the Android build; nothing chooses the platform at run time.
  static constexpr QV4::Platform kPlatform = QV4::Platform::Android;

  // The loaded asset, or null (logged) when it cannot be loaded; loaded on first use.
  static const Url* Instance();
  // origin + "/" + "Android". Throws std::runtime_error when the asset cannot be loaded.
  static std::string Mvc();
  // `test` when testMode is on, else `android`.
  static std::string MvcOrigin();
  static bool DisableAuthentication();

  // Replaces the chosen origin for this run (the program's --server option, tests); nullopt
  // goes back to the asset's origins.
  static void OverrideOrigin(std::optional<std::string> origin);
  // Replaces the loaded asset (tests of the origin choice); nullopt reloads it on next use.
  static void SetEnvironment(std::optional<Environment> environment);

  const Environment& GetEnvironment() const { return m_Mvc; }

private:
  explicit Url(Environment environment) : m_Mvc(std::move(environment)) {}
  static std::optional<Url>& Cached();
  static std::optional<std::string>& Override();

  Environment m_Mvc;
};
