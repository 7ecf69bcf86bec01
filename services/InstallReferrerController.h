#pragma once
// The in-house framework's install-referrer service: reports where an install came from to its
// own address, base + "/Android/InstallReferrer". The game reports through
// OrvessaController::InsertInstallReferrerHistory instead and never makes one of these.

#include "server/network/ControllerBase.h"

#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"
#include "records/wire/Types.h"

namespace QV4::InstallReferrer {

class IInstallReferrerController {
public:
  virtual ~IInstallReferrerController() = default;
  virtual engine::Task<> InsertInstallReferrerHistory(wire::String generate_id,
                                                      wire::String referrer,
                                                      engine::DateTime click_datetime,
                                                      engine::DateTime install_begin_datetime) = 0;
};

class InstallReferrerController : public Network::ControllerBase<InstallReferrerController>,
                                  public IInstallReferrerController {
public:
  static constexpr int kTimeout = 30;

  using ControllerBase::ControllerBase;

  // One form POST to url + "/InsertInstallReferrerHistory" with "generate_id", "referrer",
  // "click_datetime" and "install_begin_datetime" in this order, the date-times in their
  // default text as they stand (no zone conversion); a text that is none is left out. The
  // reply is not read; a failed exchange raises the network layer's failure.
  engine::Task<> InsertInstallReferrerHistory(wire::String generate_id, wire::String referrer,
                                              engine::DateTime click_datetime,
                                              engine::DateTime install_begin_datetime) override;
};

}  // namespace QV4::InstallReferrer
