/*
 * Picks an ad type for a spot by weighted chance and keeps the configuration behind that choice
 * across runs. SetAd fills AdMpo_ from its argument, the saved copy or the built-in rows, in that
 * order of preference, and the getters read it without changing it. GetAdType and ForceGetAdType
 * share Roll and differ only in the budget they pass. SetCache and Cache mirror each other, so a
 * change to the text format has to be made in both.
 */
#include "services/ads/AdManager.h"

#include "foundation/util/RandomProvider.h"

#include "engine/settings/SettingsStore.h"

#include "records/wire/Codec.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orvessa {
namespace {

// The bound must be positive, since the last step takes a remainder by it; Roll checks its budget
// before each draw.
std::int64_t DrawShared(std::int64_t bound) {
  RandomGenerator& random = RandomProvider::GetThreadRandom();
  if (bound <= std::numeric_limits<std::int32_t>::max())
    return random.Next(static_cast<std::int32_t>(bound));
  // Beyond the generator's 32-bit range: two draws make the 62 bits a sum of int32 percents needs.
  const auto high = static_cast<std::uint64_t>(random.Next()) << 31;
  return static_cast<std::int64_t>((high | static_cast<std::uint64_t>(random.Next())) %
                                   static_cast<std::uint64_t>(bound));
}

// Roll dereferences AdMpo_ and its list unchecked, so its callers ask this first.
bool IsEmpty(const wire::Ptr<AdMpo>& adMpo) {
  return !adMpo || !adMpo->AdList || adMpo->AdList->empty();
}

// Strict by design: "7,255" gives the bytes 7 and 255, while "7,", "7,,8", "7, 8" and "256" all
// throw.
std::vector<std::uint8_t> ParseBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(AdManager::CacheSplitKey, start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    unsigned value = 0;
    const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use, so comparing last with the end of the
    // piece is what rejects "12a".
    if (error != std::errc{} || last != piece.data() + piece.size() || piece.empty() ||
        value > 255) {
      throw std::invalid_argument("the saved ad configuration holds \"" + std::string(piece) +
                                  "\", not a byte");
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
    if (end == std::string_view::npos) return bytes;
    start = end + 1;
  }
}

}  // namespace

AdManager::AdManager(engine::SettingsStore& settings, Draw draw)
    : m_Settings(settings), m_Draw(draw ? std::move(draw) : Draw(DrawShared)) {}

const wire::List<AdDto>& AdManager::DefaultAdDtoes() {
  static const wire::List<AdDto> defaults = [] {
    std::vector<wire::Ptr<AdDto>> rows;
    rows.push_back(std::make_shared<AdDto>(AdDto{1, 0, 100}));
    rows.push_back(std::make_shared<AdDto>(AdDto{2, 0, 100}));
    return wire::List<AdDto>(std::move(rows));
  }();
  return defaults;
}

void AdManager::SetAd(wire::Ptr<AdMpo> adMpo) {
  if (adMpo) {
    AdMpo_ = adMpo;
    SetCache(adMpo);
    return;
  }
  if (auto saved = Cache()) {
    AdMpo_ = std::move(saved);
    return;
  }
  // The built-in list is not saved, so a later SetAd(null) looks for a stored copy again.
  auto builtIn = std::make_shared<AdMpo>();
  builtIn->AdList = DefaultAdDtoes();
  AdMpo_ = std::move(builtIn);
}

// With percents 30 and 50 and a budget of 100, the first row wins on a draw below 30; otherwise
// the second needs a draw below 50 out of the remaining 70. Overall that is 30%, 50% and 20% for
// no ad.
std::int32_t AdManager::Roll(std::int32_t spot, std::int64_t budget) const {
  for (const auto& row : *AdMpo_->AdList) {
    if (!row || row->spot != spot) continue;
    // A row whose percent reaches the budget always wins, so a positive budget stays positive.
    // This stops a forced sum of 0 or less.
    if (budget <= 0) return -1;
    if (m_Draw(budget) < row->percent) return row->type;
    budget -= row->percent;
  }
  return -1;
}

std::int32_t AdManager::GetAdType(std::int32_t spot) const {
  if (IsEmpty(AdMpo_)) return -1;
  return Roll(spot, 100);
}

std::int32_t AdManager::ForceGetAdType(std::int32_t spot) const {
  if (IsEmpty(AdMpo_)) return -1;
  std::int64_t sum = 0;
  for (const auto& row : *AdMpo_->AdList) {
    if (row && row->spot == spot) sum += row->percent;
  }
  // Using the sum as budget removes the no-ad share: percents 10 and 30 give 25% and 75%.
  return Roll(spot, sum);
}

std::int32_t AdManager::DebugForceGetSpecificTypeAd(std::int32_t type, std::int32_t spot) const {
  if (IsEmpty(AdMpo_)) return -1;
  for (const auto& row : *AdMpo_->AdList) {
    if (row && row->type == type && row->spot == spot) return row->type;
  }
  return -1;
}

wire::Ptr<AdMpo> AdManager::Cache() const {
  const std::string text = m_Settings.GetString(cacheKey);
  // Empty text means nothing is saved; ParseBytes would throw on it.
  if (text.empty()) return nullptr;
  try {
    const std::vector<std::uint8_t> bytes = ParseBytes(text);
    return wire::Decode<AdMpo>(bytes);
  } catch (...) {
    // A copy that cannot be read never comes back: the next SetAd(null) uses the built-in list.
    m_Settings.DeleteKey(cacheKey);
    throw;
  }
}

void AdManager::SetCache(const wire::Ptr<AdMpo>& value) {
  if (!value) {
    m_Settings.DeleteKey(cacheKey);
    return;
  }
  const wire::Bytes bytes = wire::Encode(*value);
  if (bytes.empty()) return;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Separators go between numbers only, because ParseBytes rejects the empty piece a trailing
    // one would leave.
    if (i > 0) text += CacheSplitKey;
    text += std::to_string(static_cast<unsigned>(bytes[i]));
  }
  m_Settings.SetString(cacheKey, text);
  m_Settings.Flush();
}

}  // namespace Orvessa
