/*
 * Checks a link and hands it on to whatever opens it. Open is the public way in: it refuses what
 * IsOpenable rejects and passes the rest to the virtual Launch, which starts xdg-open or records
 * the link. Both variants log the link through LogForm, which leaves out its private parts.
 */
#include "platform/system/UrlOpener.h"

#include "platform/system/PlatformLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kService = "Url";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool HasControlOrSpace(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned value matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters.
    return byte <= 0x20 || byte == 0x7f;
  });
}

// What the log shows of a link: a web address without its query, never the text of a mail (the
// contact mail carries the player's details).
std::string LogForm(std::string_view url) {
  if (StartsWithNoCase(url, "mailto:")) return "a mailto link";
  // Cuts at the first "?" or "#"; with neither, the position is npos and the whole link stays.
  return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (HasControlOrSpace(url)) return false;
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kMailto = "mailto:";
  if (StartsWithNoCase(url, kHttps)) {
    const std::string_view rest = url.substr(kHttps.size());
    // A slash right after the scheme would mean an empty host.
    return !rest.empty() && rest.front() != '/';
  }
  return StartsWithNoCase(url, kMailto) && url.size() > kMailto.size();
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    LogWarning(kService, "refused to open a link that is neither https nor mailto");
    return false;
  }
  // The check has ruled out zero bytes, so the link cannot be cut short when passed as a C string.
  return Launch(std::string(url));
}

bool DesktopUrlOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  // argv needs writable, zero-terminated strings, hence the local copies.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the log text comes from that value and not
  // from errno.
  if (const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
      error != 0) {
    LogWarning(kService, std::string("could not start xdg-open: ") + std::strerror(error));
    return false;
  }
  // The opener hands the link to the browser and ends; reap it without holding up the frame.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  LogInfo(kService, "opened " + LogForm(url));
  return true;
}

bool RecordingUrlOpener::Launch(const std::string& url) {
  m_Opened.push_back(url);
  LogInfo(kService, "opened " + LogForm(url));
  return true;
}

}  // namespace platform
