#pragma once
// Opens a link outside the game: a web page in the device's browser, a "mailto:" link in its
// mail client. Only those two kinds are handed on; anything else (a file, a custom scheme, a
// link with control characters or spaces) is refused with a log line, because links can come
// from settings and server data. The check is made once, here, for every implementation.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
  virtual ~UrlOpener() = default;

  // True when the link was handed to the system; false (logged) when refused or not handed on.
  bool Open(std::string_view url);

  // An "https://" link with a host, or a "mailto:" link with something after the colon; the
  // scheme in any case; no control characters and no spaces anywhere.
  static bool IsOpenable(std::string_view url);

protected:
  // Only called with openable links.
  virtual bool Launch(const std::string& url) = 0;
};

// The desktop's opener: runs "xdg-open" with the link as its one argument (found on PATH,
// started directly, never through a shell) and reaps it on a thread of its own.
class DesktopUrlOpener final : public UrlOpener {
protected:
  bool Launch(const std::string& url) override;
};

// Stand-in for tests and headless runs: records and logs each link it was asked to open.
class RecordingUrlOpener final : public UrlOpener {
public:
  const std::vector<std::string>& Opened() const { return m_Opened; }

protected:
  bool Launch(const std::string& url) override;

private:
  std::vector<std::string> m_Opened;
};

}  // namespace platform
