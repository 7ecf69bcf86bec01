// Writes the seed corpus of every fuzz target from the tests' fixtures: each record made by its
// constructor and the canned server replies (behind their record's registry index), the forms
// the game posts, the install-referrer replies of the parser's tests, and the player scripts of
// the screenshots and the program's tests.
//
//   fuzz_seeds <corpus folder>   (one folder per target below it)

#include "engine/http/HttpRequest.h"
#include "records/RecordRegistry.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Orvessa;

// Binary mode keeps the bytes exactly as given, without line-end translation, and trunc replaces
// the seed of an earlier run.
void WriteSeed(const fs::path& folder, const std::string& name, std::string_view bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The record's registry index as the first byte, then its bytes.
template <class T>
void WriteRecordSeed(const fs::path& folder, const T& record) {
  // The index is looked up by the record's name, so a canned seed starts with the same byte as the
  // default seed of its record type.
  const auto entries = RecordRegistry::Entries();
  const std::string_view name = wire::RecordInfo<T>::kName;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (entries[index].name == name) {
      const wire::Bytes bytes = wire::Encode(record);
      std::string seed(1, static_cast<char>(index));
      seed.append(bytes.begin(), bytes.end());
      // The suffix keeps this seed apart from the default one, which WriteRecordSeeds stores under
      // the bare name.
      WriteSeed(folder, std::string(name) + "-canned", seed);
      return;
    }
  }
  // Reported without stopping: the remaining seeds are still written.
  std::fprintf(stderr, "fuzz_seeds: %.*s is not in the record registry\n",
               static_cast<int>(name.size()), name.data());
}

void WriteRecordSeeds(const fs::path& folder) {
  const auto entries = RecordRegistry::Entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const wire::Bytes bytes = entries[index].encodeDefault();
    // One byte can tell apart indexes 0 to 255, so the registry must not outgrow 256 entries while
    // seeds have this form.
    std::string seed(1, static_cast<char>(index));
    seed.append(bytes.begin(), bytes.end());
    WriteSeed(folder, std::string(entries[index].name), seed);
  }
  // Held in a variable because the same report becomes a seed itself and is also the input of the
  // result reply.
  const auto report = fixtures::GameReport({1, 0, 2}, 77);
  WriteRecordSeed(folder, fixtures::HomeReply());
  WriteRecordSeed(folder, fixtures::LoginReply());
  WriteRecordSeed(folder, fixtures::UserDataReply());
  WriteRecordSeed(folder, fixtures::PresentReply());
  WriteRecordSeed(folder, fixtures::ProductsReply());
  WriteRecordSeed(folder, fixtures::RouletteReply(3));
  WriteRecordSeed(folder, fixtures::CoinExchangeReply(2));
  WriteRecordSeed(folder, fixtures::GeneralReply());
  WriteRecordSeed(folder, fixtures::GameStartReply(77, 3));
  WriteRecordSeed(folder, fixtures::RivalReply(3));
  WriteRecordSeed(folder, report);
  WriteRecordSeed(folder, fixtures::GameResultReply(report));
  WriteRecordSeed(folder, fixtures::ApplyPurchaseReply(ProductId::Ticket_1));
}

void WriteFormSeeds(const fs::path& folder) {
  const std::string id(fixtures::kGenerateId);
  // Covers a single field, several fields, non-ASCII text with a space, & and = inside a value, a
  // value that already holds a percent escape, and empty names and values.
  const std::vector<engine::http::FormFields> forms = {
      {{"generate_id", id}},
      {{"generate_id", id}, {"addNum", "3"}},
      {{"generate_id", id}, {"name", "ビンゴ & 友達=1"}, {"icon", "4"}},
      {{"uuid", id}, {"os", "2"}, {"referrer", "utm_source=a+b%2Cc"}},
      {{"", ""}, {"a", ""}, {"", "b"}},
  };
  int number = 0;
  for (const auto& form : forms) {
    WriteSeed(folder, "form-" + std::to_string(++number), engine::http::EncodeForm(form));
  }
  // Written as it stands, not through EncodeForm, so that a bare plus, broken escapes such as %2
  // and %zz, and doubled separators reach the decoder.
  WriteSeed(folder, "raw-plus-and-bad-escapes", "a+b=c%2&%zz=%41%4&&=x&y");
}

void WriteReferrerSeeds(const fs::path& folder) {
  // Varies the number of commas and the spelling of the times: commas inside the referrer, an
  // empty referrer, fractions, signs, spaces, nan and inf, huge exponents, trailing letters, and a
  // reply with only two fields.
  const std::vector<std::string_view> replies = {
      "organic,0,0",
      "utm_source=google-play&utm_medium=organic,1700000000,1700000123",
      "utm_source=a,b,c,1700000000,1700000001",
      "ref,click,1700000000",
      ",1.5,+2",
      "ref, 60 ,-60",
      "ref,nan,inf",
      "ref,1e300,-1e300",
      "ref,253402300799,-62135596800",
      "ref,12abc,0x10",
      "only,two",
  };
  // File names follow list order from 1, so a reply inserted in the middle shifts the later ones
  // to new names.
  int number = 0;
  for (const std::string_view reply : replies) {
    WriteSeed(folder, "reply-" + std::to_string(++number), reply);
  }
}

void CopyScripts(const fs::path& from, const fs::path& folder) {
  // Given to the iterator's constructor, so a folder that cannot be opened yields an empty range
  // and copies nothing. Errors while walking on or copying still throw.
  std::error_code error;
  for (const auto& file : fs::recursive_directory_iterator(from, error)) {
    if (file.is_regular_file() && file.path().extension() == ".script") {
      // Subfolders are flattened to the bare file name, so of two scripts with the same name the
      // one copied last remains.
      fs::copy_file(file.path(), folder / file.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  const fs::path source = ORVESSA_SOURCE_DIR;
  // Makes the target's folder before handing back its path, because neither WriteSeed nor
  // copy_file creates missing folders.
  const auto folder = [&](const char* target) {
    const fs::path path = corpus / target;
    fs::create_directories(path);
    return path;
  };
  WriteRecordSeeds(folder("record_decoder_fuzz"));
  WriteFormSeeds(folder("form_fields_fuzz"));
  WriteReferrerSeeds(folder("install_referrer_fuzz"));
  const fs::path scripts = folder("script_reader_fuzz");
  CopyScripts(source / "docs/screenshots", scripts);
  // Runs after the screenshots' scripts, so a test script replaces a screenshot script of the same
  // name.
  CopyScripts(source / "tests", scripts);
  return 0;
}
