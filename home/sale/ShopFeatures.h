#pragma once
// The shop's parts that the home screen drives, as far as the home screen needs them now: the
// bundle countdown badges and buy rows, the piggy-bank icon's reset countdown and the roulette's
// daily test are whole; the offers, the roulette dialog and the piggy-bank dialog are stand-ins
// whose operations only log that they are not there yet. The store set-up and the shop itself
// are Shop::ShopController's.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "home/sale/SaleState.h"

class Dialog;

namespace engine {
class Label;
}

namespace Orvessa::Home {

// The daily roulette: the home icon's test and badge are whole, the dialog is a stand-in.
class RouletteDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  engine::Ref<engine::GameObject> rouletteFlag;  // the badge of free spins left

  bool TodayRouletteCanPlay() const;
  void SwitchFlag();
  void Open();
};

// The offer pop-ups of the limited bundles. Stand-in but for the home pop-up's percent.
class OfferHandler : public engine::Component {
public:
  // Stores the chance of the home pop-up; 0 while the player is below stage 2.
  static void SetHomePopUpOfferRate(int percent);
  engine::Task<> OpenStage3ClearBundleOfferDiaog();
  engine::Task<> OpenStarterAndRookieOfferDialog();
  bool CheckShowSpecialBundleSale();
  void ShowSpecialOfferDialog();
};

// The piggy-bank dialog. Stand-in.
class PiggyBankDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void Open();
  void SetPiggyBankStatus();
};

// The piggy-bank icon: its reset countdown on the server clock is whole, its look a stand-in.
class PiggyBankView : public engine::Component {
public:
  std::vector<engine::Ref<engine::Label>> timerTexts;

  void Set();
  void UpdateLeftTime();
  bool NeedUpdatePiggyBankData() const { return m_NeedUpdatePiggyBankData; }

private:
  bool m_NeedUpdatePiggyBankData = false;
};

// The home badge of one timed bundle.
class SaleBundleLeftTimeView : public engine::Component {
public:
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::GameObject> saleObj;

  void UpdateLeftTime(const SalePurchaseLimitData& data);
};

// One buy row of a timed bundle, in the shop or in an offer pop-up (its countdown only).
class PurchaseShopSaleProduct : public engine::Component {
public:
  engine::Ref<engine::Label> purchaseLimitText;
  engine::Ref<engine::GameObject> saleObj;
  bool isOfferDialog = false;

  void UpdateSaleLeftTime(const SalePurchaseLimitData& data);
};

}  // namespace Orvessa::Home
