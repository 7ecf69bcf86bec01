#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class Label;
}

namespace Orvessa::Shop {
class OfferHandler;
}

namespace Orvessa::Home {

using Shop::OfferHandler;
class ReadyDialog;

// The prompt that suggests exchanging coins for items: shown on a play tap while the player
// holds no item, has coins enough for the first exchange and has received seven login bonuses
// since it last showed.
class CoinUseInductionDialog : public DialogWrapper {
public:
  static constexpr int CoinInductionShowCount = 7;

  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> volumeText;

  void CheckAndOpen();
};

// The home screen's play button: the coin-use prompt when due, else the special bundle's sale
// and offer when due, else the ready dialog.
class BingoReadyButton : public engine::Component {
public:
  engine::Ref<CoinUseInductionDialog> coinUseInductionDialog;
  engine::Ref<OfferHandler> offerHandler;
  engine::Ref<ReadyDialog> readyDialog;

  void Click();
  engine::Task<> StartSpecialBundleSale();

private:
  engine::Task<> SpecialBundleFlow();
};

}  // namespace Orvessa::Home
