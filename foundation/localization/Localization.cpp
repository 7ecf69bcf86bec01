/*
 * Finds interface texts by key and language column, and keeps registered labels and images in step
 * with the current language. One table, loaded on first use, holds the rows, the current
 * language's name and both registries, and the static calls share it. SetLanguage stores the
 * language number and passes its name to Initialize, which refreshes the labels first and the
 * images after them. A name selects a column by its position in the language list, and that column
 * indexes the values of each row.
 */
#include "foundation/localization/Localization.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/StoredSetting.h"
#include "foundation/localization/LocalizationImage.h"
#include "foundation/util/StaticHolder.h"

namespace {

StaticHolder<Localization>& Holder() {
  static StaticHolder<Localization> instance;
  return instance;
}

template <class T>
void ReadField(const nlohmann::json& asset, const char* name, T& field) {
  // On a value that is not an object, find gives end(), so the field keeps its default. A field of
  // the wrong type makes get_to throw, which FromJson catches.
  const auto found = asset.find(name);
  if (found != asset.end()) {
    found->get_to(field);
  }
}

}  // namespace

Localization& Localization::Instance() {
  return Holder().Get([] {
    const auto asset = engine::Presentation::Current().GetAssets().Json(LocalizationPath);
    if (!asset) {
      // Without the table every text is empty, which the callers already handle.
      engine::Log::Error("Localization: the asset \"Localization\" is missing");
      // A default table has no languages, so applying a language to it leaves the registered
      // labels as they are.
      return Localization{};
    }
    return FromJson(*asset);
  });
}

Localization Localization::FromJson(const nlohmann::json& asset) {
  Localization table;
  try {
    std::string split;
    ReadField(asset, "_split", split);
    if (!split.empty()) {
      table._split = split.front();
    }
    ReadField(asset, "_mainLanguage", table._mainLanguage);
    ReadField(asset, "_languages", table._languages);
    ReadField(asset, "_keys", table._keys);
    const auto rows = asset.find("_data");
    if (rows != asset.end() && rows->is_array()) {
      for (const auto& row : *rows) {
        KeyValue keyValue;
        ReadField(row, "key", keyValue.key);
        ReadField(row, "values", keyValue.values);
        table._data.push_back(std::move(keyValue));
      }
    }
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(std::string("Localization: the asset is malformed: ") + error.what());
    // A fresh table replaces the partly filled one, so a bad row cannot leave languages and keys
    // loaded with only some of their texts.
    return Localization{};
  }
  return table;
}

int32_t Localization::Language() {
  if (!StoredSetting::Store().HasKey(LanguageKey)) {
    // SetLanguage applies the language by name, through the Initialize overload that does not call
    // Language(), so this first read does not come back here.
    SetLanguage(DefaultLanguage());
  }
  return PeekLanguage();
}

int32_t Localization::PeekLanguage() {
  const auto& store = StoredSetting::Store();
  return store.HasKey(LanguageKey) ? store.GetInt(LanguageKey, English) : DefaultLanguage();
}

int32_t Localization::DefaultLanguage() {
  return engine::Engine::Current().GetApplication().SystemLanguage() == Japanese ? Japanese
                                                                                 : English;
}

void Localization::SetLanguage(int32_t language) {
  // Stored before the refresh, so code that asks for the language while labels and images change
  // gets the new number.
  StoredSetting::WriteInt(LanguageKey, language);
  // A number other than 22 or 10 is stored too, but its name is empty; unless the table lists an
  // empty name, the texts then come from column 0.
  Initialize(LanguageName(language));
}

std::string Localization::CurrentLanguage() { return Instance()._mainLanguage; }

const std::vector<Localization::KeyValue>& Localization::Data() { return Instance()._data; }

const std::vector<std::string>& Localization::Languages() { return Instance()._languages; }

const std::vector<std::string>& Localization::Keys() { return Instance()._keys; }

bool Localization::Initialize() { return Initialize(LanguageName(Language())); }

bool Localization::Initialize(std::string_view language) {
  Instance().InitializeWith(language);
  return true;
}

void Localization::InitializeWith(std::string_view language) {
  _mainLanguage = std::string(language);
  // Without languages there is no column to choose, so the labels keep what they show; the images
  // are still told to change.
  if (!_languages.empty()) {
    const int32_t column = LanguageIndex(_mainLanguage);
    for (auto& entry : _keyAndLabelTextList) {
      entry.Set(&_data, column, entry.key);
    }
  }
  // Images may register more images when they change; walk by index over a stable size.
  const size_t count = _lcalizationImageList.size();
  // An index stays usable when a registration moves the vector's storage, where an iterator would
  // not. Images added during the walk are not visited in it.
  for (size_t i = 0; i < count; ++i) {
    if (LocalizationImage* image = _lcalizationImageList[i].Get()) {
      image->ChangeImage();
    }
  }
}

int32_t Localization::GetLanguageIndex(std::string_view mainLanguage) {
  return Instance().LanguageIndex(mainLanguage);
}

int32_t Localization::LanguageIndex(std::string_view mainLanguage) const {
  const auto found = std::find(_languages.begin(), _languages.end(), mainLanguage);
  // With the languages "Japanese" and "English", the name "English" gives 1, while an unknown name
  // gives 0 and so shares the first language's column.
  return found == _languages.end() ? 0 : static_cast<int32_t>(found - _languages.begin());
}

std::string Localization::GetText(std::string_view key) {
  const Localization& table = Instance();
  const KeyValue* row = table.FindRow(key);
  const auto column = static_cast<size_t>(table.LanguageIndex(table._mainLanguage));
  // The column is checked against this row, not the language list: a row with one value has no
  // text for column 1 and gives the empty string.
  if (row == nullptr || column >= row->values.size()) {
    return {};
  }
  return row->values[column];
}

const Localization::KeyValue* Localization::GetKeyValue(std::string_view key,
                                                        const std::vector<KeyValue>* data) {
  if (data == nullptr) {
    return nullptr;
  }
  // When a key occurs twice, the first row wins. The result points into the given vector, so it
  // must not be kept across a change to that vector.
  const auto found =
      std::find_if(data->begin(), data->end(), [&](const KeyValue& row) { return row.key == key; });
  return found == data->end() ? nullptr : &*found;
}

const Localization::KeyValue* Localization::FindRow(std::string_view key) const {
  return GetKeyValue(key, &_data);
}

void Localization::KeyAndLabelText::Set(const std::vector<KeyValue>* data, int32_t language,
                                        std::string_view newKey) {
  if (data == nullptr) {
    return;
  }
  key = std::string(newKey);  // a copy first: newKey may view this entry's own key
  const KeyValue* row = GetKeyValue(key, data);
  if (row != nullptr && language >= 0 && static_cast<size_t>(language) < row->values.size()) {
    Set(row->values[static_cast<size_t>(language)]);
  } else {
    // The label is emptied on purpose; otherwise it would go on showing the text of its previous
    // key or language.
    Set(std::string_view{});
  }
}

bool Localization::KeyAndLabelText::Set(std::string_view newText) {
  engine::Label* label = text.Get();
  if (label == nullptr) {
    return false;
  }
  label->SetText(std::string(newText));
  return true;
}

void Localization::SetLocalizationText(std::string_view key, engine::Ref<engine::Label> text) {
  SetLocalizationText(key, std::move(text), Instance()._mainLanguage);
}

void Localization::SetLocalizationText(std::string_view key, engine::Ref<engine::Label> text,
                                       std::string_view language) {
  // An empty key also leaves an earlier registration of the label and its text untouched.
  if (!text || key.empty()) {
    return;
  }
  Localization& table = Instance();
  auto& entries = table._keyAndLabelTextList;
  // Walk from the last entry to the first, dropping entries whose label is gone; an entry that
  // already holds this label takes the new key, so a label is registered only once.
  std::optional<size_t> mine;
  // The test reads i before lowering it, so the body runs from size - 1 down to 0 and an empty
  // list is skipped without the unsigned index wrapping.
  for (size_t i = entries.size(); i-- > 0;) {
    if (!entries[i].text) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      // Erasing below the found entry moves it down by one: with the label at 3 and a dead entry
      // at 1, mine becomes 2.
      if (mine && *mine > i) {
        --*mine;
      }
      continue;
    }
    if (entries[i].text == text) {
      entries[i].key = std::string(key);
      mine = i;
    }
  }
  if (!mine) {
    entries.emplace_back(std::string(key), text);
    mine = entries.size() - 1;
  }
  if (!table._languages.empty()) {
    KeyAndLabelText& entry = entries[*mine];
    // The named language is used for this fill only and is not kept in the entry, so the next
    // language change shows the label in the newly applied one.
    entry.Set(&table._data, table.LanguageIndex(language), entry.key);
  }
}

void Localization::SetLocalizationImage(engine::Ref<LocalizationImage> localizationImage) {
  if (!localizationImage) {
    return;
  }
  auto& images = Instance()._lcalizationImageList;
  if (std::find(images.begin(), images.end(), localizationImage) == images.end()) {
    images.push_back(std::move(localizationImage));
  }
}

std::string Localization::LanguageName(int32_t language) {
  switch (language) {
    case Japanese:
      return "Japanese";
    case English:
      return "English";
    default:
      return {};
  }
}

size_t Localization::RegisteredLabelCount() { return Instance()._keyAndLabelTextList.size(); }

size_t Localization::RegisteredImageCount() { return Instance()._lcalizationImageList.size(); }

// The registries go with the table, so labels and images must register again to follow later
// language changes.
void Localization::Reset() { Holder().Reset(); }
