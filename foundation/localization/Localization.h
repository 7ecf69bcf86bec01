#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class LocalizationImage;

// The table of interface texts (one row per key, one text per language), the player's language
// and the registries of the scene labels and images that follow it: when the language changes,
// every registered label is re-labelled and every registered image shows the picture of the
// new language. Texts that code fetched with GetText stay as they are until fetched again.
// A missing key or a missing text gives the empty text; a lookup never fails.
// The table is the configuration asset "Localization", loaded on first use and kept; languages
// are the engine's system-language numbers (Japanese 22, English 10), matched to the table's
// columns by name. Main thread only.
class Localization {
public:
  static constexpr std::string_view LocalizationPath = "Localization";
  static constexpr std::string_view LanguageKey = "Localization.Language";
  static constexpr int32_t Japanese = 22;
  static constexpr int32_t English = 10;

  // One row of the table: its texts in the order of the languages; a row may hold fewer.
  struct KeyValue {
    std::string key;
    std::vector<std::string> values;
  };

  // One registered label and the key it shows.
  class KeyAndLabelText {
  public:
    KeyAndLabelText(std::string key, engine::Ref<engine::Label> text)
        : key(std::move(key)), text(std::move(text)) {}

    // Takes the key and shows its text at position language; the empty text when the row or
    // the text is missing. An absent table changes nothing.
    void Set(const std::vector<KeyValue>* data, int32_t language, std::string_view key);
    // Puts text on the label; false when the label is gone.
    bool Set(std::string_view text);

    std::string key;
    engine::Ref<engine::Label> text;
  };

  // The loaded copy of the asset (loaded again when it was dropped).
  static Localization& Instance();

  // The stored language; on a first run it stores and applies Japanese on a Japanese device
  // and English on any other.
  static int32_t Language();
  // The same language without storing anything: the stored one, or the one a first read of
  // Language would store. For readers that must leave the store as it is (the notifications
  // scheduled when the app goes away, after an account deletion emptied the store).
  static int32_t PeekLanguage();
  // Stores the language, flushes, and re-labels every registered label and image.
  static void SetLanguage(int32_t language);
  // The current language's name: "Japanese" or "English".
  static std::string CurrentLanguage();
  static const std::vector<KeyValue>& Data();
  static const std::vector<std::string>& Languages();
  static const std::vector<std::string>& Keys();

  // Applies the stored language (the start-up runs this at load). Always true.
  static bool Initialize();
  // Applies the named language. Always true.
  static bool Initialize(std::string_view language);

  // The column of the named language; 0 for a name the table does not have.
  static int32_t GetLanguageIndex(std::string_view mainLanguage);
  // The key's text in the current language, or the empty text.
  static std::string GetText(std::string_view key);
  // The first row whose key equals key exactly; none for a missing key or an absent table.
  static const KeyValue* GetKeyValue(std::string_view key, const std::vector<KeyValue>* data);

  // Registers the label under the key (once per label; a new key re-uses its entry) and fills
  // it in the current language, or in the named one.
  static void SetLocalizationText(std::string_view key, engine::Ref<engine::Label> text);
  static void SetLocalizationText(std::string_view key, engine::Ref<engine::Label> text,
                                  std::string_view language);
  // Registers the image once.
  static void SetLocalizationImage(engine::Ref<LocalizationImage> localizationImage);

  // The name of a system-language number ("Japanese", "English"); empty for any other.
  static std::string LanguageName(int32_t language);

  // How many labels and images are registered (entries of gone labels count until dropped).
  static size_t RegisteredLabelCount();
  static size_t RegisteredImageCount();

  // Reads the asset's fields; fields it lacks keep their defaults.
  static Localization FromJson(const nlohmann::json& asset);

  // Drops the loaded copy and its registries, for tests.
  static void Reset();

private:
  // Japanese on a Japanese device, English on any other.
  static int32_t DefaultLanguage();
  void InitializeWith(std::string_view language);
  int32_t LanguageIndex(std::string_view mainLanguage) const;
  const KeyValue* FindRow(std::string_view key) const;

  char _split = '\t';  // kept from the asset; nothing reads it
  std::string _mainLanguage = "Japanese";
  std::vector<std::string> _languages;
  std::vector<std::string> _keys;
  std::vector<KeyValue> _data;
  std::vector<KeyAndLabelText> _keyAndLabelTextList;
  std::vector<engine::Ref<LocalizationImage>> _lcalizationImageList;
};
