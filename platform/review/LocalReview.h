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

  ScriptedAnswer<ReviewRequestResult>& RequestAnswer() { return m_requestAnswer; }
  ScriptedAnswer<ReviewErrorCode>& LaunchAnswer() { return m_launchAnswer; }

  int RequestCount() const { return m_requestAnswer.CallCount(); }
  const std::vector<ReviewInfo>& Launches() const { return m_launches; }

 private:
  ScriptedAnswer<ReviewRequestResult> m_requestAnswer{{ReviewErrorCode::NoError, {"local-review"}}};
  ScriptedAnswer<ReviewErrorCode> m_launchAnswer{ReviewErrorCode::NoError};
  std::vector<ReviewInfo> m_launches;
};

}  // namespace platform
