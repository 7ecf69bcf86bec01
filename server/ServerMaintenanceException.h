#pragma once

#include <stdexcept>
#include <string>

namespace Orvessa {

// Raised by the game server client after it opened the maintenance dialog; callers let it pass
// and open no dialog of their own. It carries no data.
class ServerMaintenanceException : public std::runtime_error {
public:
  ServerMaintenanceException() : std::runtime_error("server maintenance") {}
  explicit ServerMaintenanceException(const std::string& message) : std::runtime_error(message) {}
  ServerMaintenanceException(const std::string& message, const std::exception&)
      : std::runtime_error(message) {}
};

}  // namespace Orvessa
