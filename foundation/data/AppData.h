#pragma once

#include <array>
#include <string_view>

// The app's constants: its name per language and its two web addresses.
class AppData {
public:
  // Position 0 for Japanese, position 1 for English.
  static constexpr std::array<std::string_view, 2> AppName = {"Orvessa", "Orvessa"};
  // Opened in the browser by the title screen's privacy button.
  static constexpr std::string_view PrivacyPolicyURL = "https://orvessa.example/privacy-policy";
  // The app's store page; kept for the store listing, nothing in the app opens it.
  static constexpr std::string_view StoreURL = "https://orvessa.example/store";
};
