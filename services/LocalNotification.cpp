/*
 * Keeps the on/off switch in the settings store and hands channel, scheduling and cancelling to
 * the platform service. Scheduling neither reads the switch nor registers the channel: the caller
 * checks Enabled and calls Initialize beforehand.
 */
#include "services/LocalNotification.h"

#include "engine/log/Log.h"

namespace Orvessa {

// A missing key reads as 1, so a fresh install is on; any stored value but 1 reads as off.
bool LocalNotification::Enabled() const { return m_Settings.GetInt(EnabledKey, 1) == 1; }

void LocalNotification::SetEnabled(bool isEnabled) {
  m_Settings.SetInt(EnabledKey, isEnabled ? 1 : 0);
  m_Settings.Flush();
}

void LocalNotification::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  m_Service.RegisterChannel({.id = ChannelId,
                             .name = ChannelName,
                             .description = Description,
                             .importance = platform::NotificationImportance::Default,
                             .canShowBadge = true});
}

void LocalNotification::RemoveAll() { m_Service.CancelAll(); }

void LocalNotification::SetNotification(std::string_view title, std::string_view text,
                                        int delayTime, int badge, std::string_view smallIcon,
                                        std::string_view largeIcon) {
  // Worked out once, so that the logged time and the scheduled one agree: a delay of 3600 at 10:00
  // gives 11:00.
  const engine::DateTime fireTime = m_Clock.Now().AddSeconds(delayTime);
  engine::Log::Debug(
      "<color=#FFD580>LocalNotification.SetNotification</color>\n<color=#FFD580>Title : </color>" +
      std::string(title) + "\n<color=#FFD580>Text : </color>" + std::string(text) +
      "\n<color=#FFD580>FireTime : </color>" + fireTime.ToString());
  m_Service.Schedule({.channelId = ChannelId,
                      .title = std::string(title),
                      .text = std::string(text),
                      .smallIcon = std::string(smallIcon),
                      .largeIcon = std::string(largeIcon),
                      .badge = badge,
                      .fireTime = fireTime});
}

}  // namespace Orvessa
