#pragma once
// The app's own Android plug-in that reads the store's install referrer. It answers later, once,
// by delivering one text to the named receiver's method (through the ReceiverRegistry): the
// referrer, the click time and the install-begin time in epoch seconds, joined by ",", or an
// empty text when the store has no referrer.

#include <stdexcept>
#include <string_view>

namespace platform {

// The plug-in could not be called at all.
class PluginCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class InstallReferrerPlugin {
public:
  virtual ~InstallReferrerPlugin() = default;
  // Throws PluginCallError when the call fails; the answer, if any, arrives later.
  virtual void GetReferrer(std::string_view objectName, std::string_view methodName) = 0;
};

}  // namespace platform
