#pragma once
// Asks the store's in-app review service for its rating sheet. The home screen runs the flow on
// arrival once the player has started at least ShowPlayTime games; whether the store shows the
// sheet is its own decision, and the game hears nothing back.

#include "platform/review/ReviewService.h"

#include "engine/tasks/Task.h"

namespace Orvessa {

class InAppReviewController {
public:
  static constexpr int ShowPlayTime = 5;

  // The home screen's test on arrival: at least ShowPlayTime started games.
  static constexpr bool IsReviewDue(int playCount) { return playCount >= ShowPlayTime; }

  // Requests the review information and, only when that succeeded, launches the flow with it.
  // Each failing step writes one warning with its own error and ends the flow.
  static engine::Task<> LaunchReviewFlow(platform::ReviewService& review);
};

}  // namespace Orvessa
