/*
 * Turns the command line into either a full set of options, a request for help or one error text.
 * ParseOptions goes through the arguments from left to right and stops at the first bad one;
 * ParseCount and ParseStoreSheet check the values that need more than copying. Rules between two
 * options are tested after the loop, so the order they are given in does not matter. An option
 * given twice keeps its last value.
 */
#include "app/Options.h"

#include "engine/http/ServerOrigin.h"

#include <charconv>

namespace orvessa {
namespace {

// Accepts a text only if all of it is a number from 0 up to the largest 64-bit signed value. "12x"
// fails because parsing ends before the x, "-5" because of its sign, and an empty or overflowing
// text through the error code. A leading space or plus sign is refused too.
std::optional<std::int64_t> ParseCount(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Matches the exact lower-case word. An empty result here is an error to ParseOptions, unlike an
// empty Options::storeSheet, which stands for the option not being given.
std::optional<StoreSheetAnswer> ParseStoreSheet(const std::string& text) {
  if (text == "bought") return StoreSheetAnswer::Bought;
  if (text == "paid-later") return StoreSheetAnswer::PaidLater;
  if (text == "cancelled") return StoreSheetAnswer::Cancelled;
  if (text == "declined") return StoreSheetAnswer::Declined;
  if (text == "never") return StoreSheetAnswer::Never;
  return std::nullopt;
}

}  // namespace

std::string Usage() {
  return "usage: orvessa [options]\n"
         "  --headless               virtual clock, no window\n"
         "  --server URL             the game server's origin (http or https), in place of the\n"
         "                           \"Url\" asset's\n"
         "  --data-dir DIR           where the settings store and the log live\n"
         "  --log-file FILE          also write the debug log to FILE\n"
         "  --exit-after-frames N    quit after N frames\n"
         "  --exit-on-scene NAME     quit once scene NAME has finished its set-up\n"
         "  --system-language N      the system language to report (22 Japanese, 10 English)\n"
         "  --screenshot FILE        write a frame as a PNG (headless or window), then quit\n"
         "  --after-frames N         the frame --screenshot writes (default 1)\n"
         "  --seed N                 pin the game's random source and the device clock, so a\n"
         "                           game repeats exactly (a test option)\n"
         "  --store-sheet ANSWER     how the stand-in store answers each purchase (a test\n"
         "                           option): bought, paid-later (delivered at the next start),\n"
         "                           cancelled, declined or never; by default the window asks\n"
         "                           and a headless run buys\n"
         "  --store-update           the stand-in store has a newer version of the app (a\n"
         "                           test option)\n"
         "  --script FILE            play a script of player steps, one a line (tap TEXT,\n"
         "                           type TEXT, copy NAME, paste, press KEY, wait-scene NAME,\n"
         "                           wait-log TEXT, wait SECONDS, screenshot FILE, autoplay,\n"
         "                           wait-result); exit 0 when done, 3 when a step fails, 2\n"
         "                           for a bad script. The log then stays off stderr.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options options;
  ParsedOptions result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so that the loop's own step then passes it: for "--seed 7" at index
    // 0, i becomes 1 here and 2 at the next turn. The next argument is taken whatever it looks
    // like, even with leading dashes. Null means that the option was the last argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      // Returns with options empty and no error text, so a caller has to test isHelp before it
      // treats empty options as a failure. An error earlier on the line is reported instead of the
      // help.
      result.isHelp = true;
      return result;
    }
    if (arg == "--headless") {
      options.isHeadless = true;
      continue;
    }
    if (arg == "--store-update") {
      options.isStoreUpdateAvailable = true;
      continue;
    }
    // Keep this list in step with the branches below. A name missing here is reported as unknown,
    // and a name without a branch of its own ends up in the number branch, whose last else sets
    // the system language.
    const bool takesValue = arg == "--server" || arg == "--data-dir" || arg == "--log-file" ||
                            arg == "--exit-after-frames" || arg == "--exit-on-scene" ||
                            arg == "--system-language" || arg == "--screenshot" ||
                            arg == "--after-frames" || arg == "--script" || arg == "--seed" ||
                            arg == "--store-sheet";
    if (!takesValue) {
      result.error = "unknown option: " + arg;
      return result;
    }
    const std::string* text = value();
    if (!text) {
      result.error = arg + " needs a value";
      return result;
    }
    if (arg == "--server") {
      const std::optional<std::string> origin = engine::http::ParseServerOrigin(*text);
      if (!origin) {
        result.error = "--server needs an http or https address of a host (no path), not " + *text;
        return result;
      }
      // Stores what the parser returned, not the text as typed.
      options.serverOrigin = *origin;
    } else if (arg == "--data-dir") {
      options.dataDir = *text;
    } else if (arg == "--log-file") {
      options.logFile = *text;
    } else if (arg == "--exit-on-scene") {
      options.exitOnScene = *text;
    } else if (arg == "--screenshot") {
      options.screenshotFile = *text;
    } else if (arg == "--script") {
      options.scriptFile = *text;
    } else if (arg == "--store-sheet") {
      options.storeSheet = ParseStoreSheet(*text);
      if (!options.storeSheet) {
        result.error =
            "--store-sheet needs bought, paid-later, cancelled, declined or never, not " + *text;
        return result;
      }
    } else {
      // The options left here all take a count. The limit of 1000 holds for the language alone and
      // keeps its cast to int in range; the seed's cast keeps its value because ParseCount lets no
      // negative number through.
      const std::optional<std::int64_t> number = ParseCount(*text);
      if (!number || (arg == "--system-language" && *number > 1000)) {
        result.error = arg + " needs a whole number, not " + *text;
        return result;
      }
      if (arg == "--exit-after-frames")
        options.exitAfterFrames = *number;
      else if (arg == "--after-frames")
        options.screenshotAfterFrames = *number;
      else if (arg == "--seed")
        options.seed = static_cast<std::uint64_t>(*number);
      else
        options.systemLanguage = static_cast<int>(*number);
    }
  }
  // ParseCount refuses negative numbers, so -1 can only mean that --after-frames was not given; 0
  // counts as given.
  if (options.screenshotAfterFrames >= 0 && options.screenshotFile.empty()) {
    result.error = "--after-frames needs --screenshot";
    return result;
  }
  // The default is filled in after the test above, which relies on -1 still meaning "not given".
  // Were 1 the default from the start, every run without --screenshot would end in that error.
  if (!options.screenshotFile.empty() && options.screenshotAfterFrames < 0)
    options.screenshotAfterFrames = 1;
  // The one place that fills result.options, so each earlier return leaves it empty.
  result.options = options;
  return result;
}

}  // namespace orvessa
