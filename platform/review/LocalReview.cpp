/*
 * Records launches and hands out scripted operations for both review steps, which run
 * independently: a launch does not check that a request came before it.
 */
#include "platform/review/LocalReview.h"

#include "platform/system/PlatformLog.h"

namespace platform {

std::string_view ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
    case ReviewErrorCode::NetworkError:
      return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::InternalError:
      return "InternalError";
    case ReviewErrorCode::Cancelled:
      return "Cancelled";
  }
  // Only for a value outside the enumerators.
  return "InternalError";
}

AsyncOperation<ReviewRequestResult> LocalReview::RequestReviewFlow() {
  return m_RequestAnswer.Start();
}

AsyncOperation<ReviewErrorCode> LocalReview::LaunchReviewFlow(const ReviewInfo& info) {
  // Recorded before the answer starts, so a launch counts whatever its outcome.
  m_Launches.push_back(info);
  LogInfo("Review", "rating sheet requested with " + info.token);
  return m_LaunchAnswer.Start();
}

}  // namespace platform
