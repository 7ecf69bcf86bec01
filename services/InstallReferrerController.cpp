/*
 * Sends one install-referrer record as a four-field form through the base class's post.
 */
#include "services/InstallReferrerController.h"

namespace QV4::InstallReferrer {

engine::Task<> InstallReferrerController::InsertInstallReferrerHistory(
    wire::String generate_id, wire::String referrer, engine::DateTime click_datetime,
    engine::DateTime install_begin_datetime) {
  Network::FormFields form{{"generate_id", std::move(generate_id)},
                           {"referrer", std::move(referrer)},
                           {"click_datetime", click_datetime.ToString()},
                           {"install_begin_datetime", install_begin_datetime.ToString()}};
  // The form is passed by address; it lives in this coroutine's frame, so it stays valid until the
  // awaited post ends.
  co_await PostAsync("InsertInstallReferrerHistory", &form, kTimeout);
}

}  // namespace QV4::InstallReferrer
