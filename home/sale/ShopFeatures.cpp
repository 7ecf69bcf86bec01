/*
 * Ends the store set-up at once: it logs a warning and raises the failed flag, leaving the success
 * flag untouched.
 */
#include "home/sale/ShopFeatures.h"

#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Orvessa::Home {
namespace {

void NotThereYet(std::string_view what) {
  engine::Log::Warning(std::string(what) + ": not there yet");
}

}  // namespace

void ShopController::Initialize() {
  NotThereYet("ShopController.Initialize (the store)");
  m_Failed = true;
}

}  // namespace Orvessa::Home
