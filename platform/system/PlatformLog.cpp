/*
 * Puts the service name in brackets before the text and passes the line to the engine's log.
 */
#include "platform/system/PlatformLog.h"

#include "engine/log/Log.h"

#include <string>

namespace platform {
namespace {

std::string Tagged(std::string_view service, std::string_view text) {
  std::string line;
  // The 3 covers both brackets and the space, so the appends need no reallocation.
  line.reserve(service.size() + text.size() + 3);
  line.append("[").append(service).append("] ").append(text);
  return line;
}

}  // namespace

void LogInfo(std::string_view service, std::string_view text) {
  engine::Log::Info(Tagged(service, text));
}

void LogWarning(std::string_view service, std::string_view text) {
  engine::Log::Warning(Tagged(service, text));
}

}  // namespace platform
