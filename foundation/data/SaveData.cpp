/*
 * Maps each player setting to a fixed key and a default, and leaves reading, writing and flushing
 * to StoredSetting. The account credential takes a longer path: it is sealed on the way in and
 * opened on the way out, and reading it can itself write to the store. Registration counts as done
 * only when both ids read back non-empty, so a credential that cannot be opened makes the player
 * look unregistered. Two methods go to the store directly to control when it is flushed.
 */
#include "foundation/data/SaveData.h"

#include "foundation/data/StoredSetting.h"

#include "engine/log/Log.h"
#include "platform/system/DeviceKeystore.h"

#include <optional>

#include <string>

namespace {

using Setting = StoredSetting;

// What the store keeps of a credential: sealed, or empty for none.
std::string SealedCredential(std::string_view value) {
  // Empty is stored as it is, not sealed, so that GenerateId can recognise "no credential" without
  // the keystore.
  return value.empty() ? std::string() : platform::DeviceKeystore::Current().Seal(value);
}

// Appends the number to the shared prefix, giving each item a setting of its own.
std::string ItemDescriptionKey(int32_t num) {
  return std::string(SaveData::ItemDescriptionSave) + std::to_string(num);
}

}  // namespace

// The account's credential is kept sealed by the device's keystore, never in the clear. A store
// written before holds it plainly: it is read as it is and kept sealed from then on.
std::string SaveData::GenerateId() {
  const std::string stored = Setting::ReadString(GenerateIdKey, "");
  // Leaves before the seal test, so an empty value is not taken for a plain credential and written
  // back.
  if (stored.empty()) return stored;
  if (!platform::DeviceKeystore::IsSealed(stored)) {
    // Rewrites the plain text through the setter, which seals and flushes it. The caller still
    // gets the plain value just read.
    SetGenerateId(stored);
    return stored;
  }
  if (std::optional<std::string> plain = platform::DeviceKeystore::Current().Open(stored))
    return *plain;
  // The stored text is left in place, so a later read tries to open it again. The caller sees the
  // same empty result as for no credential.
  engine::Log::Error("SaveData: the account credential does not open with this device's key");
  return "";
}
void SaveData::SetGenerateId(std::string_view value) {
  Setting::WriteString(GenerateIdKey, SealedCredential(value));
}
std::string SaveData::PublicId() { return Setting::ReadString(PublicIdKey, ""); }
void SaveData::SetPublicId(std::string_view value) { Setting::WriteString(PublicIdKey, value); }
int32_t SaveData::TermsOfServiceVersion() { return Setting::ReadInt(TermsOfServiceVersionKey, 1); }
std::string SaveData::TermsOfService() {
  return Setting::ReadString(TermsOfServiceKey, DefaultTermsOfService);
}
void SaveData::SetTermsOfService(std::string_view value) {
  Setting::WriteString(TermsOfServiceKey, value);
}
bool SaveData::AcceptedTerms() { return Setting::ReadBool(AcceptedTermsKey, false); }
void SaveData::SetAcceptedTerms(bool value) { Setting::WriteBool(AcceptedTermsKey, value); }
int32_t SaveData::LastNewsId() { return Setting::ReadInt(LastNewsIdKey, 0); }
void SaveData::SetLastNewsId(int32_t value) { Setting::WriteInt(LastNewsIdKey, value); }
std::string SaveData::TransferId() { return Setting::ReadString(TransferIdKey, ""); }
void SaveData::SetTransferId(std::string_view value) { Setting::WriteString(TransferIdKey, value); }
// Defaults to on: an absent key reads as yes, while a stored 0 keeps the player's choice to switch
// it off.
bool SaveData::SkillAutoUseModeSave() { return Setting::ReadBool(SkillAutoUseModeSaveKey, true); }
void SaveData::SetSkillAutoUseModeSave(bool value) {
  Setting::WriteBool(SkillAutoUseModeSaveKey, value);
}
bool SaveData::SkillAutoUseTutorialEndSave() {
  return Setting::ReadBool(SkillAutoUseTutorialEndSaveKey, false);
}
void SaveData::SetSkillAutoUseTutorialEndSave(bool value) {
  Setting::WriteBool(SkillAutoUseTutorialEndSaveKey, value);
}
// 0 until SetItemDescription has stored 1 for the same number; no method here sets it back.
int32_t SaveData::GetItemDescription(int32_t num) {
  return Setting::ReadInt(ItemDescriptionKey(num), 0);
}
void SaveData::SetItemDescription(int32_t num) {
  // Written during play and flushed with the next setting, not at once.
  Setting::Store().SetInt(ItemDescriptionKey(num), 1);
}
int32_t SaveData::PlayCount() { return Setting::ReadInt(PlayCountKey, 0); }
void SaveData::SetPlayCount(int32_t value) { Setting::WriteInt(PlayCountKey, value); }
int32_t SaveData::ResultTimeScale() { return Setting::ReadInt(ResultTimeScaleKey, 1); }
void SaveData::SetResultTimeScale(int32_t value) { Setting::WriteInt(ResultTimeScaleKey, value); }
int32_t SaveData::ShowOfferDialogPercent() { return Setting::ReadInt(ShowOfferDialogKey, 0); }
void SaveData::SetShowOfferDialogPercent(int32_t value) {
  Setting::WriteInt(ShowOfferDialogKey, value);
}
bool SaveData::IconTutotrialOnOff() { return Setting::ReadBool(IconTutotrialOnOffKey, false); }
void SaveData::SetIconTutotrialOnOff(bool value) {
  Setting::WriteBool(IconTutotrialOnOffKey, value);
}
bool SaveData::NameTutorialOnOff() { return Setting::ReadBool(NameTutorialOnOffKey, false); }
void SaveData::SetNameTutorialOnOff(bool value) { Setting::WriteBool(NameTutorialOnOffKey, value); }
// An absent key reads as 7, not 0, so a missing setting differs from a counter that was stored as
// 0.
int32_t SaveData::CoinUseInductionCount() { return Setting::ReadInt(CoinUseInductionCountKey, 7); }
void SaveData::SetCoinUseInductionCount(int32_t value) {
  Setting::WriteInt(CoinUseInductionCountKey, value);
}
int32_t SaveData::CardNumSave() { return Setting::ReadInt(CardNumSaveKey, 1); }
void SaveData::SetCardNumSave(int32_t value) { Setting::WriteInt(CardNumSaveKey, value); }

// Not a pure read: GenerateId may rewrite a plain credential in sealed form or log an error.
// PublicId is read only if the credential is non-empty.
bool SaveData::IsUserRegistered() { return !GenerateId().empty() && !PublicId().empty(); }

void SaveData::RegisterUser(std::optional<std::string_view> generateId,
                            std::optional<std::string_view> publicId) {
  // Uses the store directly because SetGenerateId and SetPublicId would each flush, splitting the
  // pair. An absent or empty id is stored as empty text, after which IsUserRegistered returns
  // false.
  auto& store = Setting::Store();
  store.SetString(std::string(GenerateIdKey), SealedCredential(generateId.value_or("")));
  store.SetString(std::string(PublicIdKey), std::string(publicId.value_or("")));
  store.Flush();
}
