#include "game/UserAwayChecker.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "foundation/time/TimeManager.h"
#include "game/GameManager.h"
#include "server/ErrorManager.h"
#include "services/ads/AdInterstitial.h"

namespace Orvessa {
namespace {

bool IsPlaying() { return GameManager::CurrentGameState() == GameManager::GameState::Play; }

// No interstitial set up means none is on screen.
bool IsAdShowing() {
  const AdInterstitial* ads = AdInterstitial::Instance();
  return ads && ads->AdShowing();
}

}  // namespace

// On the desktop a window losing focus to another is not leaving the game: only the focus
// coming back clears an away that the background started.
void UserAwayChecker::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) Away(false);
}

void UserAwayChecker::OnApplicationPause(bool paused) { Away(paused); }

void UserAwayChecker::Away(bool isAway) {
  if (!IsPlaying() || IsAdShowing()) return;
  left = isAway;
  if (isAway) leftDateTime = TimeManager::GetServerDateTime();
}

void UserAwayChecker::Update() {
  if (errorShowing || !IsPlaying()) return;
  if (left && leftDateTime.AddSeconds(limitSecond) < TimeManager::GetServerDateTime()) {
    RaiseError();
    return;
  }
  const bool reachable =
      !engine::http::HttpClient::HasCurrent() || engine::http::HttpClient::Current().IsReachable();
  if (reachable) {
    disconnectSeconds = 0.0f;
    disconnected = false;
  } else {
    disconnected = true;
    disconnectSeconds += engine::Engine::Current().GetTime().DeltaTime();
  }
  if (disconnectSeconds > limitSecond) RaiseError();
}

void UserAwayChecker::RaiseError() {
  errorShowing = true;
  if (GameManager* game = GameManager::Instance()) game->EndWithError();
  GameManager::CurrentGameState() = GameManager::GameState::Error;
  if (ErrorManager* errors = ErrorManager::Instance())
    errors->Open(ErrorManager::Reason::CommunicationFailure);
}

}  // namespace Orvessa
