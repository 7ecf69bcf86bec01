#pragma once
// The news list: one row per news of the home data, newer-than-read ones marked, each opening
// its detail. Closing the list counts every news of it as read on this device (the highest
// number is kept), whether its detail was opened or not. Rows made once are reused by position
// at the next opening and the rows not needed are hidden. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/news/NewsDto.h"

namespace engine {
class Label;
}

namespace Orvessa::Home {

class NewsContent;

class NewsDialog final : public DialogWrapper {
public:
  // Scene settings. `makeNewsContent` is the scene's copy of the row template, made under the
  // template's parent.
  std::function<NewsContent&()> makeNewsContent;
  engine::Ref<Dialog> newsDetailDialog;
  engine::Ref<engine::Label> newsTitleText;
  engine::Ref<engine::Label> newsDetailText;
  engine::Ref<engine::GameObject> noNewsObj;

  std::vector<engine::Ref<NewsContent>> newsContents;

  // Fills the list from GameData::NewsList and opens it.
  void Open() override;
  // Records the list as read, then closes it.
  void Close() override;
  void OpenDetailDialog(const std::shared_ptr<NewsDto>& newsDto);

  // The highest news number of the list, or none for an empty list.
  static std::optional<std::int32_t> NewestNumber(const wire::List<NewsDto>& news);
};

}  // namespace Orvessa::Home
