#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "records/news/NewsDto.h"

namespace engine {
class Label;
}

namespace Orvessa::Home {

// One row of the news list: the news's title in the player's language, a mark while it is newer
// than the news last read on this device, and a button that opens its detail.
class NewsContent : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Label> newsTitleText;
  engine::Ref<engine::GameObject> unreadFlagObject;

  std::shared_ptr<NewsDto> newsDto;
  std::function<void(const std::shared_ptr<NewsDto>&)> onOpen;

  void Initialize(std::shared_ptr<NewsDto> news,
                  std::function<void(const std::shared_ptr<NewsDto>&)> open);
  void OnClickOpenButton();

  // The title or text of a news in the player's language: Japanese, or English for any other.
  static const wire::String& TitleOf(const NewsDto& news);
  static const wire::String& DescriptionOf(const NewsDto& news);
};

}  // namespace Orvessa::Home
