/*
 * Plays the fixed "ready" and "go" clips on SoundManager's voice channel.
 */
#include "foundation/sound/PlayVoice.h"

#include "foundation/sound/SoundManager.h"

void PlayVoice::PlayReady() { SoundManager::PlayVoice("ready"); }

void PlayVoice::PlayGo() { SoundManager::PlayVoice("go"); }
