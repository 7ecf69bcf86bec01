#include "platform/system/PlatformLog.h"

namespace platform {

void LogInfo(std::string_view, std::string_view) {}
void LogWarning(std::string_view, std::string_view) {}

}  // namespace platform
