/*
 * Opening refills the rows from the cached news, and closing saves the highest number, which is
 * what each row compares itself with when it is filled. The unread marks therefore stay as they
 * are while the list is open and change at the next opening.
 */
#include "home/news/NewsDialog.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "foundation/controls/ReusedRows.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "home/news/NewsContent.h"

namespace Orvessa::Home {

std::optional<std::int32_t> NewsDialog::NewestNumber(const wire::List<NewsDto>& news) {
  std::optional<std::int32_t> newest;
  if (!news) return newest;
  for (const auto& row : *news) {
    // The first row found supplies its own number as the start, so no artificial minimum is
    // needed: null, 3, 7, 5 gives 3, 7, 7.
    if (row) newest = std::max(newest.value_or(row->news_number), row->news_number);
  }
  return newest;
}

void NewsDialog::Open() {
  const wire::List<NewsDto>& news = GameData::NewsList();
  const size_t count = news ? news->size() : 0;
  engine::Log::Info("NewsDialog.Open: " + std::to_string(count) + " news");
  // Hidden first, so that going from five news to three leaves the last two rows hidden.
  ReusedRows::HideAll(newsContents);
  if (engine::GameObject* none = noNewsObj.Get()) none->SetActive(count == 0);
  const engine::Ref<NewsDialog> self(*this);
  for (size_t i = 0; i < count; ++i) {
    NewsContent* content = ReusedRows::At(newsContents, i, makeNewsContent);
    if (!content) continue;
    content->Initialize((*news)[i], [self](const std::shared_ptr<NewsDto>& newsDto) {
      if (NewsDialog* live = self.Get()) live->OpenDetailDialog(newsDto);
    });
    content->GetGameObject().SetActive(true);
  }
  DialogWrapper::Open();
}

void NewsDialog::Close() {
  // An empty list yields no number and leaves the saved one untouched.
  if (const std::optional<std::int32_t> newest = NewestNumber(GameData::NewsList()))
    SaveData::SetLastNewsId(*newest);
  DialogWrapper::Close();
}

void NewsDialog::OpenDetailDialog(const std::shared_ptr<NewsDto>& newsDto) {
  if (!newsDto) return;
  if (engine::Label* title = newsTitleText.Get())
    title->SetText(NewsContent::TitleOf(*newsDto).value_or(""));
  if (engine::Label* detail = newsDetailText.Get())
    detail->SetText(NewsContent::DescriptionOf(*newsDto).value_or(""));
  if (Dialog* detail = newsDetailDialog.Get()) detail->Open(true);
}

}  // namespace Orvessa::Home
