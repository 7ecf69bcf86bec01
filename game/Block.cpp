/*
 * Brings one square of the rules to the screen and redraws it only when its look has changed. Show
 * compares the square with the copy it drew last; on a difference it stores the new one, picks the
 * background through BackOf and updates the number and markers. That copy lets a caller pass the
 * square every frame.
 */
#include "game/Block.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GamePalette.h"

namespace Orvessa {
namespace {

// Every field that Show or BackOf reads has to be compared here, or a change in that field alone
// would never reach the screen.
bool SameLook(const Game::Square& a, const Game::Square& b) {
  return a.number == b.number && a.hole == b.hole && a.marked == b.marked && a.free == b.free &&
         a.bingoFlag == b.bingoFlag && a.reachFlag == b.reachFlag && a.shine == b.shine &&
         a.kind == b.kind && a.emphasis == b.emphasis;
}

engine::Color BackOf(const Game::Square& square) {
  // The order of the tests is the priority: a daubed bingo square takes the bingo colour even if
  // it shines, and the kind shows only on a square neither daubed, marked nor emphasised.
  if (square.bingoFlag && square.hole) return GamePalette::kBingoSquare;
  if (square.hole) return square.shine ? GamePalette::kShineSquare : GamePalette::kDaub;
  if (square.marked) return GamePalette::kMark;
  if (square.emphasis) return GamePalette::kEmphasisSquare;
  switch (square.kind) {
    case Game::SquareKind::Bingo:
      return GamePalette::kInstantBingoSquare;
    case Game::SquareKind::Get_Exp:
      return GamePalette::kExpSquare;
    case Game::SquareKind::Get_Coin:
      return GamePalette::kCoinSquare;
    default:
      return GamePalette::kSquare;
  }
}

}  // namespace

void Block::Show(const Game::Square& square) {
  // m_HasShown forces the first draw, even for a square equal to the default one.
  if (m_HasShown && SameLook(square, m_Shown)) return;
  m_Shown = square;
  m_HasShown = true;
  if (engine::Image* back = backImage.Get()) back->SetColor(BackOf(square));
  if (engine::Label* text = num.Get()) {
    // The free centre shows its mark, not the number dealt to it.
    text->SetText(square.free && !square.marked ? "" : std::to_string(square.number));
    text->SetColor(square.hole || square.marked ? GamePalette::kDaubedNumber
                                                : GamePalette::kNumber);
  }
  if (engine::GameObject* reach = reachSupport.Get()) reach->SetActive(square.reachFlag);
  if (engine::GameObject* free = freeMark.Get()) free->SetActive(square.free);
}

}  // namespace Orvessa
