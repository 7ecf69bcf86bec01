#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings the device keeps for the player between runs: the account ids, the terms of use
// and their acceptance, the transfer id, the last news read, tutorial and display flags and a
// few counters. Each property is one key of the engine's settings store; the key names are
// fixed texts that existing installs already hold, so they must never change. Reads of an
// absent key give the property's default; a yes/no setting reads yes only for a stored 1.
// Every setter writes and flushes at once, except SetItemDescription, which only writes.
// Main thread only.
class SaveData {
public:
  static constexpr std::string_view GenerateIdKey = "gT8DFuZuKA9NtNYh";
  static constexpr std::string_view PublicIdKey = "cEl2oST3RNqZXCJF";
  static constexpr std::string_view TermsOfServiceVersionKey = "AagzD1L8Qd5wsTQP";
  static constexpr std::string_view TermsOfServiceKey = "bJTw6snO3fAnncbh";
  static constexpr std::string_view AcceptedTermsKey = "SMgp2Wv4AcJarciv";
  static constexpr std::string_view LastNewsIdKey = "YZt8QaJkvY4f3I72";
  static constexpr std::string_view TransferIdKey = "DF0ylhOZodAv5cSU";
  static constexpr std::string_view SkillAutoUseModeSaveKey = "Z5fizDHt3sbZQh9v";
  static constexpr std::string_view SkillAutoUseTutorialEndSaveKey = "pvctWWXVhCGRt7ZC";
  static constexpr std::string_view ItemDescriptionSave = "KH5nAZiuvCMEp2KM_";
  static constexpr std::string_view PlayCountKey = "sC6HYwcpTD9wWqvLe2f9";
  static constexpr std::string_view ResultTimeScaleKey = "vQDKybgjAmidBMc6";
  static constexpr std::string_view ShowOfferDialogKey = "V3Mx26eBUgBD5EzZ";
  static constexpr std::string_view IconTutotrialOnOffKey = "5eh2dKtajifDhrY";
  static constexpr std::string_view NameTutorialOnOffKey = "MxFeQ6dW4PMAvrx";
  static constexpr std::string_view CoinUseInductionCountKey = "4EAyU9MdHKN6NuxN";
  static constexpr std::string_view CardNumSaveKey = "bM5AJ7EBbCtfh4K";

  // The built-in terms of use, with one "{0}" where the app's name goes; the server's text
  // replaces it at the first successful start-up.
  static const std::string_view DefaultTermsOfService;

  static std::string GenerateId();
  static void SetGenerateId(std::string_view value);
  static std::string PublicId();
  static void SetPublicId(std::string_view value);
  static int32_t TermsOfServiceVersion();
  static std::string TermsOfService();
  static void SetTermsOfService(std::string_view value);
  static bool AcceptedTerms();
  static void SetAcceptedTerms(bool value);
  static int32_t LastNewsId();
  static void SetLastNewsId(int32_t value);
  static std::string TransferId();
  static void SetTransferId(std::string_view value);
  static bool SkillAutoUseModeSave();
  static void SetSkillAutoUseModeSave(bool value);
  static bool SkillAutoUseTutorialEndSave();
  static void SetSkillAutoUseTutorialEndSave(bool value);
  // num is the item's number minus one (0 to 8).
  static int32_t GetItemDescription(int32_t num);
  static void SetItemDescription(int32_t num);
  static int32_t PlayCount();
  static void SetPlayCount(int32_t value);
  static int32_t ResultTimeScale();
  static void SetResultTimeScale(int32_t value);
  static int32_t ShowOfferDialogPercent();
  static void SetShowOfferDialogPercent(int32_t value);
  static bool IconTutotrialOnOff();
  static void SetIconTutotrialOnOff(bool value);
  static bool NameTutorialOnOff();
  static void SetNameTutorialOnOff(bool value);
  static int32_t CoinUseInductionCount();
  static void SetCoinUseInductionCount(int32_t value);
  static int32_t CardNumSave();
  static void SetCardNumSave(int32_t value);

  // Both ids are non-empty.
  static bool IsUserRegistered();
  // Stores both ids (an absent one as the empty text) and flushes once, so a crash can never
  // leave one id without the other and make the next start register a new player.
  static void RegisterUser(std::optional<std::string_view> generateId,
                           std::optional<std::string_view> publicId);
};
