/*
 * Fills one row of the news list from its record and hands a tap to the callback it was given, so
 * the row needs no knowledge of the dialog. The text pickers are static because the detail pop-up
 * uses them as well.
 */
#include "home/news/NewsContent.h"

#include <utility>

#include "engine/ui/Label.h"
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"

namespace Orvessa::Home {
namespace {

bool IsJapanese() { return Localization::Language() == Localization::Japanese; }

}  // namespace

const wire::String& NewsContent::TitleOf(const NewsDto& news) {
  return IsJapanese() ? news.title_jp : news.title_en;
}

const wire::String& NewsContent::DescriptionOf(const NewsDto& news) {
  return IsJapanese() ? news.des_jp : news.des_en;
}

void NewsContent::Initialize(std::shared_ptr<NewsDto> news,
                             std::function<void(const std::shared_ptr<NewsDto>&)> open) {
  // Stored before the null check, so a reused row given no news drops its old one.
  newsDto = std::move(news);
  onOpen = std::move(open);
  if (!newsDto) return;
  if (engine::Label* title = newsTitleText.Get()) title->SetText(TitleOf(*newsDto).value_or(""));
  // With 11 saved, news 12 is marked and news 11 is not.
  if (engine::GameObject* unread = unreadFlagObject.Get())
    unread->SetActive(SaveData::LastNewsId() < newsDto->news_number);
}

void NewsContent::OnClickOpenButton() {
  if (onOpen && newsDto) onOpen(newsDto);
}

}  // namespace Orvessa::Home
