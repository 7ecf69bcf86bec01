#pragma once
// The store's in-app review service: first a request for the review information, then the
// launch of the rating sheet with it. Each step answers with an error code; whether the store
// really shows its sheet is the store's decision and is never reported.

#include "platform/AsyncOperation.h"

#include <string>
#include <string_view>

namespace platform {

enum class ReviewErrorCode {
  NoError,
  StoreNotFound,
  NetworkError,
  InvalidRequest,
  InternalError,
  Cancelled
};

std::string_view ToString(ReviewErrorCode code);

// Opaque token of one review request, handed back to the launch.
struct ReviewInfo {
  std::string token;
  bool operator==(const ReviewInfo&) const = default;
};

struct ReviewRequestResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

class ReviewService {
public:
  virtual ~ReviewService() = default;
  virtual AsyncOperation<ReviewRequestResult> RequestReviewFlow() = 0;
  virtual AsyncOperation<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace platform
