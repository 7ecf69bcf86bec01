/*
 * Works out a user's ticket and item totals, changes the item stocks and splits the collection
 * string into numbers. Item arrays are reached through Items, which throws when one is missing,
 * and amounts are added with SaturatingAdd, so they stop at the int32 limits.
 */
#include "records/account/UserDto.h"

#include "records/Totals.h"
#include "records/wire/Codec.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvessa {

namespace {

// The numbers of an item array, which must be present; `Array` is wire::IntArray, const or not.
template <class Array>
auto& Items(Array& items, const char* name) {
  // Only an absent array throws; a present but empty one passes.
  if (!items) {
    throw std::out_of_range(std::string(name) + " is missing");
  }
  return *items;
}

// The paid or the free stock of a user, const or not.
template <class User>
auto& Stock(User& user, bool free) {
  // Both branches are references of one type, so the result refers to the user's own array and
  // AddItem can write through it.
  return free ? Items(user.free_item_list, "free_item_list")
              : Items(user.paid_item_list, "paid_item_list");
}

// A decimal int32 with an optional sign, white space around it allowed.
std::int32_t ParseCollectionPart(std::string_view part) {
  // std::isspace is undefined for negative values other than EOF, hence the cast to unsigned char.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!part.empty() && isSpace(part.front())) {
    part.remove_prefix(1);
  }
  while (!part.empty() && isSpace(part.back())) {
    part.remove_suffix(1);
  }
  // from_chars accepts a minus but no plus, so the plus is removed by hand. Without the second
  // check "+-5" would then parse as -5.
  if (!part.empty() && part.front() == '+') {
    part.remove_prefix(1);
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
      part = {};  // a second sign
    }
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The end check rejects trailing characters, as in "12a"; the error check covers values beyond
  // int32, such as 2147483648.
  if (part.empty() || error != std::errc{} || end != part.data() + part.size()) {
    throw std::invalid_argument("collection part is not a decimal int32: \"" + std::string(part) +
                                "\"");
  }
  return value;
}

}  // namespace

std::int32_t UserDto::GetTotalTicket() const { return SaturatingAdd(ticket, free_ticket); }

std::int32_t UserDto::GetTotalItem(int itemIndex) const {
  const auto& paid = Items(paid_item_list, "paid_item_list");
  const auto& free = Items(free_item_list, "free_item_list");
  // The two arrays may differ in length, so the index must fit both.
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= paid.size() ||
      static_cast<std::size_t>(itemIndex) >= free.size()) {
    throw std::out_of_range("item index " + std::to_string(itemIndex) +
                            " is outside the item arrays");
  }
  return SaturatingAdd(paid[itemIndex], free[itemIndex]);
}

std::vector<std::int32_t> UserDto::GetTotalItems() const {
  const auto& free = Items(free_item_list, "free_item_list");
  std::vector<std::int32_t> totals;
  totals.reserve(free.size());
  // The free array sets the length: with three paid and two free items there are two totals, while
  // a shorter paid array makes GetTotalItem throw.
  for (std::size_t i = 0; i < free.size(); ++i) {
    totals.push_back(GetTotalItem(static_cast<int>(i)));
  }
  return totals;
}

void UserDto::AddItem(int itemIndex, std::int32_t addNum, bool free) {
  auto& items = Stock(*this, free);
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= items.size()) {
    throw std::out_of_range("item index " + std::to_string(itemIndex) +
                            " is outside the item array");
  }
  // A negative addNum subtracts: 5 with -2 becomes 3.
  items[itemIndex] = SaturatingAdd(items[itemIndex], addNum);
}

void UserDto::AddItems(const wire::IntArray& addItems, bool free) {
  const auto& adds = Items(addItems, "addItems");
  // A list that is empty or not as long as the item table is ignored silently, whereas a missing
  // one has already thrown above.
  if (adds.size() != ItemConfig::ItemList().size() || adds.empty()) {
    return;
  }
  // Checked first, so a short stock array changes nothing rather than half of the items.
  const auto& items = Stock(*this, free);
  if (items.size() < adds.size()) {
    throw std::out_of_range("the item array is shorter than the item table");
  }
  for (std::size_t i = 0; i < adds.size(); ++i) {
    AddItem(static_cast<int>(i), adds[i], free);
  }
}

std::vector<std::int32_t> UserDto::GetCollectionList() const {
  std::vector<std::int32_t> pieces;
  // No collection gives an empty list; without this test an empty string would reach the parser as
  // an empty part and throw.
  if (!current_collection || current_collection->empty()) {
    return pieces;
  }
  std::string_view rest = *current_collection;
  while (true) {
    const std::size_t separator = rest.find('_');
    // Without a further separator, substr takes all that is left. "3_0_12" gives 3, 0 and 12,
    // while "3_" leaves an empty last part, which throws.
    pieces.push_back(ParseCollectionPart(rest.substr(0, separator)));
    if (separator == std::string_view::npos) {
      return pieces;
    }
    rest.remove_prefix(separator + 1);
  }
}

wire::Ptr<UserDto> UserDto::CreateDeepCopiedUserDto() const { return wire::DeepCopy(*this); }

}  // namespace Orvessa
