#pragma once
// The orvessa program's command-line options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvessa {

// The answers --store-sheet can script.
enum class StoreSheetAnswer { Bought, PaidLater, Cancelled, Declined, Never };

struct Options {
  bool isHeadless = false;
  std::string serverOrigin;  // empty: the origin of the "Url" asset
  std::string dataDir;       // empty: the user's data directory (headless: nothing is stored)
  std::string logFile;
  std::int64_t exitAfterFrames = -1;
  std::string exitOnScene;
  std::optional<int> systemLanguage;
  std::string screenshotFile;  // with screenshotAfterFrames: write that frame as a PNG
  std::int64_t screenshotAfterFrames = -1;
  std::string scriptFile;             // a player script to play (app/script/), then quit
  std::optional<std::uint64_t> seed;  // pins the game's random source and the device clock
  // How the stand-in store answers every purchase sheet (a test option); none: the window
  // shows its sheet, a headless run buys.
  std::optional<StoreSheetAnswer> storeSheet;
  // Whether the stand-in store has a newer version of the app (a test option).
  bool isStoreUpdateAvailable = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // empty on an error
  std::string error;
  bool isHelp = false;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace orvessa
