/*
 * Pairs endpoint names with functions that build the matching Endpoint for a given server state.
 * Bind wraps a handler in two callables, one running it and one giving the maintenance reply, and
 * both encode the same record type. No handler runs while the table is read or bound, only when a
 * built endpoint is called.
 */
#include "testserver/EndpointTable.h"

#include "testserver/AccountEndpoints.h"
#include "testserver/GameEndpoints.h"
#include "testserver/HomeEndpoints.h"
#include "testserver/RecordText.h"
#include "testserver/ShopEndpoints.h"

namespace testserver {
namespace {

// Needs no body: it is used only inside decltype, where matching a handler's address against the
// parameter deduces Reply. A handler with another parameter list does not compile.
template <class Reply>
Reply ReplyOf(Reply (*)(ServerState&, const Call&));

// A handler as an endpoint: its reply encoded, and the same record type for maintenance.
template <auto Handler>
Endpoint Bind(ServerState& state) {
  using Reply = decltype(ReplyOf(Handler));
  // Holds the state by reference, so the state must outlive the endpoint.
  return Endpoint{[&state](const Call& call) { return Encode(Handler(state, call)); },
                  [] { return Encode(MaintenanceReply<Reply>()); }};
}

constexpr EndpointEntry kEndpoints[] = {
    // Account and title
    {"InsertInstallReferrerHistory", Bind<&InsertInstallReferrerHistory>},
    {"GetGeneralList", Bind<&GetGeneralList>},
    {"UserRegister", Bind<&UserRegister>},
    {"UserLogin", Bind<&UserLogin>},
    {"GetUserData", Bind<&GetUserData>},
    {"DebugUpdateUserData", Bind<&DebugUpdateUserData>},
    {"TutorialStatus", Bind<&TutorialStatus>},
    {"UpdateProfile", Bind<&UpdateProfile>},
    {"RegisterTakeOver", Bind<&RegisterTakeOver>},
    {"ChangePassword", Bind<&ChangePassword>},
    {"GetTakeOver", Bind<&GetTakeOver>},
    {"DeleteAccount", Bind<&DeleteAccount>},
    // Home
    {"LoadHome", Bind<&LoadHome>},
    {"CompleteCollection", Bind<&CompleteCollection>},
    {"ReceiveLoginBonus", Bind<&ReceiveLoginBonus>},
    {"ReceiveMessage", Bind<&ReceiveMessage>},
    {"UpdateGetPresent", Bind<&UpdateGetPresent>},
    {"GetBingoCoinByAdReward", Bind<&GetBingoCoinByAdReward>},
    // Bingo game
    {"GetRival", Bind<&GetRival>},
    {"StartGame", Bind<&StartGame>},
    {"StartTutorialGame", Bind<&StartTutorialGame>},
    {"GetResultReward", Bind<&GetResultReward>},
    {"RetireGame", Bind<&RetireGame>},
    // Shop
    {"GetProductList", Bind<&GetProductList>},
    {"GetPurchaseProductStatus", Bind<&GetPurchaseProductStatus>},
    {"ApplyPurchaseProduct", Bind<&ApplyPurchaseProduct>},
    {"ExhangeCoinToItem", Bind<&ExhangeCoinToItem>},
    {"StartSpecialBundleSale", Bind<&StartSpecialBundleSale>},
    {"PlayRoulette", Bind<&PlayRoulette>},
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const EndpointEntry> EndpointTable() { return kEndpoints; }

}  // namespace testserver
