#include "services/InAppReviewController.h"

#include "platform/WaitForAnswer.h"

#include "engine/log/Log.h"

namespace Orvessa {
namespace {

// The warning of a failed step: its error code's name and "."; a platform call that broke
// outright reports its own text instead.
template <class T>
bool Succeeded(const platform::AsyncOperation<T>& step, platform::ReviewErrorCode error) {
  if (step.HasFailed()) {
    engine::Log::Warning(step.Error() + ".");
    return false;
  }
  if (error != platform::ReviewErrorCode::NoError) {
    engine::Log::Warning(std::string(platform::ToString(error)) + ".");
    return false;
  }
  return true;
}

}  // namespace

engine::Task<> InAppReviewController::LaunchReviewFlow(platform::ReviewService& review) {
  const auto request = review.RequestReviewFlow();
  co_await platform::WaitForAnswer(request);
  if (!Succeeded(request, request.HasFailed() ? platform::ReviewErrorCode::NoError
                                              : request.Result().error)) {
    co_return;
  }
  const auto launch = review.LaunchReviewFlow(request.Result().info);
  co_await platform::WaitForAnswer(launch);
  Succeeded(launch, launch.HasFailed() ? platform::ReviewErrorCode::NoError : launch.Result());
}

}  // namespace Orvessa
