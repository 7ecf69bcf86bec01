#pragma once
// How the stand-ins write their lines: one place, so every stand-in tags its lines the same way
// ("[Analytics] ...", "[Notifications] ...").

#include <string_view>

namespace platform {

void LogInfo(std::string_view service, std::string_view text);
void LogWarning(std::string_view service, std::string_view text);

}  // namespace platform
