/*
 * Shows one drawn number as a ball and plays its arrival. SetNumber stores the number and fills
 * the display; PushAnimation then drops the ball and, once the tween completes, has CallNumber
 * speak the stored number, so SetNumber has to come first. Letter and face colour both follow from
 * one column index, which keeps them in agreement.
 */
#include "game/BallManager.h"

#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/sound/SoundManager.h"

namespace Orvessa {
namespace {

constexpr engine::Color kFaces[] = {{0.20f, 0.52f, 0.92f, 1},
                                    {0.90f, 0.30f, 0.32f, 1},
                                    {0.96f, 0.70f, 0.10f, 1},
                                    {0.24f, 0.66f, 0.36f, 1},
                                    {0.62f, 0.38f, 0.86f, 1}};

// Fifteen numbers to a column: 15 gives 0, 16 gives 1, and 61 or more gives 4. The result stays
// within 0 to 4 for every input, so it can index the letters and kFaces directly.
int ColumnOf(std::int32_t number) {
  if (number <= 15) return 0;
  if (number <= 30) return 1;
  if (number <= 45) return 2;
  if (number <= 60) return 3;
  return 4;
}

}  // namespace

char BallManager::LetterOf(std::int32_t number) { return "BINGO"[ColumnOf(number)]; }

engine::Color BallManager::FaceOf(std::int32_t number) { return kFaces[ColumnOf(number)]; }

void BallManager::SetNumber(std::int32_t number) {
  m_Number = number;
  GetGameObject().SetActive(number > 0);
  // The hidden ball keeps its old text and colour until the next positive number overwrites them.
  if (number <= 0) return;
  if (engine::Label* text = numText.Get()) text->SetText(std::to_string(number));
  if (engine::Label* letter = letterText.Get()) letter->SetText(std::string(1, LetterOf(number)));
  if (engine::Image* face = backGround.Get()) face->SetColor(FaceOf(number));
}

void BallManager::PushAnimation() {
  engine::RectTransform* rect = engine::RectTransform::Of(GetGameObject());
  if (!rect) return;
  // The resting place is noted before the first drop moves the ball away from it.
  if (!m_IsMoved) {
    m_RestingY = rect->AnchoredPosition().y;
    // Noted once only: a drop started while another is running would otherwise take a height in
    // mid-air as the resting place.
    m_IsMoved = true;
  }
  // The tween's callbacks run in later frames, so they hold Refs and test them on each call
  // instead of keeping plain pointers.
  const engine::Ref<engine::RectTransform> target(*rect);
  const float restingY = m_RestingY;
  const engine::Ref<BallManager> self(*this);
  auto place = [target](float y) {
    if (engine::RectTransform* live = target.Get())
      live->SetAnchoredPosition({live->AnchoredPosition().x, y});
  };
  place(restingY + kDropHeight);
  engine::TweenValue(GetGameObject(), restingY + kDropHeight, restingY, place,
                     engine::TweenOptions()
                         .Duration(kDropSeconds)
                         .WithEase(engine::Ease::OutBounce)
                         .OnComplete([self] {
                           // The number is read when the drop ends, so one set during the fall is
                           // the one spoken.
                           if (const BallManager* live = self.Get()) live->CallNumber();
                         }));
}

void BallManager::CallNumber() const { SoundManager::PlayVoice(std::to_string(m_Number)); }

}  // namespace Orvessa
