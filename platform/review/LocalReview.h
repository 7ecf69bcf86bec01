#pragma once
// Stand-in for the store's review service: answers the request and the launch as scripted (no
// error and one piece of review information unless told otherwise) and records each launch.

#include "platform/ScriptedAnswer.h"
#include "platform/review/ReviewService.h"

#include <vector>

namespace platform {

class LocalReview final : public ReviewService {
public:
  AsyncOperation<ReviewRequestResult> RequestReviewFlow() override;
  AsyncOperation<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

  ScriptedAnswer<ReviewRequestResult>& RequestAnswer() { return m_RequestAnswer; }
  ScriptedAnswer<ReviewErrorCode>& LaunchAnswer() { return m_LaunchAnswer; }

  int RequestCount() const { return m_RequestAnswer.CallCount(); }
  const std::vector<ReviewInfo>& Launches() const { return m_Launches; }

private:
  ScriptedAnswer<ReviewRequestResult> m_RequestAnswer{{ReviewErrorCode::NoError, {"local-review"}}};
  ScriptedAnswer<ReviewErrorCode> m_LaunchAnswer{ReviewErrorCode::NoError};
  std::vector<ReviewInfo> m_Launches;
};

}  // namespace platform
