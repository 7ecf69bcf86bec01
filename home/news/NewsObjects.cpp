/*
 * Builds the objects of the news list, its detail pop-up and the operator's message, and wires
 * them to the components that run them. Labels, notices and dialogs are stored in the components
 * as handles, and clicks are bound to their methods. News rows are not built here up front: the
 * dialog receives a factory and calls it when it needs another row. The manager is given the
 * finished dialogs last.
 */
#include "home/news/NewsObjects.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/sound/SoundManager.h"
#include "home/HomeManager.h"
#include "home/lists/ScrollList.h"
#include "home/news/MessageDialog.h"
#include "home/news/NewsContent.h"
#include "home/news/NewsDialog.h"

namespace Orvessa::Home::NewsObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr Color kRow = Palette::ListRow;
constexpr Color kUnread = Palette::Badge;

// Makes an empty row under `content`. It has no news until NewsContent::Initialize is called, and
// its button does nothing before that, because the click handler checks for both the news and the
// callback.
NewsContent& MakeRow(GameObject& content) {
  GameObject& row = SceneBuilding::MakeElement(content, "NewsContent", RectLayout::Stretch());
  SceneBuilding::AddImage(row, kRow);
  auto& news = row.AddComponent<NewsContent>();
  // Leaves room for the mark on the left and the button on the right. In a row 620 wide the mark
  // spans 12 to 88, the title 100 to 420 and the button 438 to 608.
  news.newsTitleText =
      &SceneBuilding::MakeLabel(row, "Title", {{0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-300, 0}},
                                {.fontSize = Palette::Type::Caption, .color = Palette::Ink});
  GameObject& unread = SceneBuilding::MakeElement(
      row, "UnreadFlag", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {76, 40}});
  SceneBuilding::AddImage(unread, kUnread);
  SceneBuilding::MakeLabel(unread, "Text", RectLayout::Stretch(),
                           {.key = "news_unread", .fontSize = 22, .color = Palette::OnColour});
  news.unreadFlagObject = &unread;
  SceneBuilding::MakeButton(
      row, "OpenButton", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {170, 70}},
      {.key = "news_open",
       .color = Palette::Link,
       .fontSize = Palette::Type::Small,
       .onClick = SceneBuilding::Bind(news, &NewsContent::OnClickOpenButton)});
  // NewsDialog::Open shows the row once it has been filled, so an unfilled one is not seen.
  row.SetActive(false);
  return news;
}

void BuildNews(GameObject& canvas, HomeManager& manager) {
  auto parts = SceneBuilding::MakeDialog(canvas, "NewsDialog", DialogAnimation::A, {660, 1000});
  auto& news = SceneBuilding::AddWrapper<NewsDialog>(parts);
  SceneBuilding::AddTitle(parts, "news_title");
  ScrollList::Parts list = ScrollList::Make(parts.panel, RectLayout::Centred({0, 10}, {620, 780}),
                                            {.cellSize = {0, 110}, .spacing = {0, 10}});
  // The factory runs after this function has returned, so it captures a handle and not the local
  // `list`. The content object must still exist at each call, since the result is dereferenced
  // directly.
  const engine::Ref<GameObject> content(list.content);
  news.makeNewsContent = [content]() -> NewsContent& { return MakeRow(*content.Get()); };
  news.noNewsObj =
      &SceneBuilding::MakeLabel(
           parts.panel, "NoNews", RectLayout::Centred({0, 10}, {560, 80}),
           {.key = "news_none", .fontSize = Palette::Type::Body, .color = Palette::Ink})
           .GetGameObject();
  // Hidden until NewsDialog::Open has counted the news.
  news.noNewsObj->SetActive(false);
  SceneBuilding::MakeButton(parts.panel, "CloseButton", RectLayout::Centred({0, -440}, {220, 70}),
                            {.key = "close",
                             .color = Palette::Negative,
                             .onClick = SceneBuilding::Bind(news, [](NewsDialog& dialog) {
                               SoundManager::PlaySe("se_button_neg");
                               // Has to go through NewsDialog::Close, which records the list as
                               // read before it closes.
                               dialog.Close();
                             })});

  auto detail =
      SceneBuilding::MakeDialog(canvas, "NewsDetailDialog", DialogAnimation::A, {640, 900});
  // The pop-up's labels belong to the list's component, because NewsDialog::OpenDetailDialog
  // writes both texts before it opens the pop-up.
  news.newsTitleText = &SceneBuilding::AddTitle(detail, "");
  news.newsDetailText = &SceneBuilding::MakeLabel(
      detail.panel, "Detail", RectLayout::Centred({0, 20}, {580, 640}),
      {.fontSize = Palette::Type::Fine, .color = Palette::Ink, .wrap = true});
  SceneBuilding::MakeCloseButton(detail, RectLayout::Centred({0, -380}, {220, 70}));
  news.newsDetailDialog = &detail.dialog;
  manager.newsDialog = &news;
}

// A single dialog without rows, so everything is made at once and no factory is needed. The title
// and message labels are left for the component to write.
void BuildMessage(GameObject& canvas, HomeManager& manager) {
  auto parts = SceneBuilding::MakeDialog(canvas, "MessageDialog", DialogAnimation::A, {620, 680});
  auto& message = SceneBuilding::AddWrapper<MessageDialog>(parts);
  message.titleText = &SceneBuilding::AddTitle(parts, "");
  message.messageText = &SceneBuilding::MakeLabel(
      parts.panel, "Message", RectLayout::Centred({0, 30}, {560, 420}),
      {.fontSize = Palette::Type::Body, .color = Palette::Ink, .wrap = true});
  SceneBuilding::MakeButton(
      parts.panel, "ConfirmButton", RectLayout::Centred({0, -260}, SceneBuilding::kButtonSize),
      {.key = "message_confirm",
       .onClick = SceneBuilding::Bind(message, &MessageDialog::OnClickConfirmButton)});
  manager.messageDialog = &message;
}

}  // namespace

// The two builders share just the canvas and the manager, and neither uses what the other made.
void Build(GameObject& canvas, HomeManager& manager) {
  BuildMessage(canvas, manager);
  BuildNews(canvas, manager);
}

}  // namespace Orvessa::Home::NewsObjects
