#pragma once
// The base of the in-house framework's controllers: one server service at
// base + "/" + platform + "/" + service, where the service is the controller type's own name
// with every "Controller" removed (InstallReferrerController posts to ".../InstallReferrer").

#include "foundation/util/TypeName.h"
#include "server/Url.h"
#include "server/network/WebRequest.h"

#include <string>
#include <string_view>

namespace QV4::Network {

// The service name of a controller type name: the last segment, every "Controller" removed.
std::string ServiceName(std::string_view typeName);

template <class Derived>
class ControllerBase {
public:
  explicit ControllerBase(const std::string& baseUrl)
      : url(baseUrl + "/" + std::string(PlatformName(Url::kPlatform)) + "/" +
            ServiceName(TypeName<Derived>())) {}

  engine::Task<engine::http::Response> PostAsync(std::string functionName,
                                                 FormFields* formFields = nullptr,
                                                 int timeout = WebRequest::kDefaultTimeout) const {
    return WebRequest::PostAsync(url + "/" + functionName, formFields, timeout);
  }
  template <wire::Record T>
  engine::Task<wire::Ptr<T>> PostAsync(std::string functionName, FormFields* formFields = nullptr,
                                       int timeout = WebRequest::kDefaultTimeout) const {
    return WebRequest::PostAsync<T>(url + "/" + functionName, formFields, timeout);
  }

  const std::string url;
};

}  // namespace QV4::Network
