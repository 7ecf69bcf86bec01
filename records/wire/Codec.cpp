/*
 * Does the codec work that needs no template parameter: checking and repairing text, reading
 * timestamps and integer maps, sizing heap use and cutting JSON for logs. Each reader takes one
 * decoder event, tests its kind, and returns false when the value is refused. Strings and
 * timestamps are complete when their reader returns. A map reader only prepares an empty map and
 * pushes a frame, and later events then fill it through that frame's item callback.
 */
#include "records/wire/Codec.h"

#include <simdjson.h>
#include <utf8cpp/utf8.h>

#include <iterator>

namespace wire {

namespace detail {

namespace {

// The cast to an unsigned byte stops a byte of 0x80 or more from sign-extending over the bits
// already gathered. Bytes 01 02 give 258. The caller guarantees that byteCount bytes are readable,
// at most 8.
std::uint64_t LoadBigEndian(const char* from, int byteCount) {
  std::uint64_t value = 0;
  for (int i = 0; i < byteCount; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(from[i]);
  }
  return value;
}

}  // namespace

}  // namespace detail

// simdjson's validator checks 32 or 64 bytes per step with the CPU's vector instructions.
bool IsUtf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

namespace detail {

std::size_t HeapOf(const String& value) {
  // Short texts live inside the string itself.
  return value && value->capacity() > std::string().capacity() ? value->capacity() + 1 : 0;
}

std::size_t HeapOf(const IntArray& value) {
  return value ? value->capacity() * sizeof(std::int32_t) : 0;
}

// Counts the entries held, where the string and array versions count capacity.
std::size_t HeapOf(const IntMap& value) {
  return value ? value->Size() * sizeof(OrderedIntMap::Entry) : 0;
}

bool ReadStr(String& out, const Event& event, Decoder& decoder) {
  if (event.kind == Event::Kind::Nil) {
    out.reset();
    return true;
  }
  if (event.kind != Event::Kind::Str) {
    return decoder.Mismatch("nil or a str", event);
  }
  const std::string_view text(event.data, event.size);
  // The budget is charged before the text is copied, so a refused string allocates nothing here.
  if (!decoder.Charge(text.size())) {
    return false;
  }
  if (IsUtf8(text)) {
    out.emplace(text);
    return true;
  }
  std::string repaired;
  repaired.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
  out = std::move(repaired);
  return true;
}

bool ReadTimestamp(DateTime& out, const Event& event, Decoder& decoder) {
  if (event.kind != Event::Kind::Ext || event.extType != kTimestampExtType) {
    return decoder.Mismatch("a timestamp extension", event);
  }
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  switch (event.size) {
    case 4:
      // The four-byte form is unsigned, so it cannot express a time before 1970.
      seconds = static_cast<std::int64_t>(LoadBigEndian(event.data, 4));
      break;
    case 8: {
      // The top 30 bits are nanoseconds and the low 34 bits are seconds: 0x400000001 splits into 1
      // ns and 1 s.
      const std::uint64_t data64 = LoadBigEndian(event.data, 8);
      nanoseconds = static_cast<std::uint32_t>(data64 >> 34);
      seconds = static_cast<std::int64_t>(data64 & ((std::uint64_t{1} << 34) - 1));
      break;
    }
    case 12:
      // Here the nanoseconds come first, and the seconds are signed 64-bit: eight bytes of FF mean
      // -1, one second before 1970.
      nanoseconds = static_cast<std::uint32_t>(LoadBigEndian(event.data, 4));
      seconds = static_cast<std::int64_t>(LoadBigEndian(event.data + 4, 8));
      break;
    default:
      return decoder.Fail("a timestamp has 4, 8 or 12 data bytes, not " +
                          std::to_string(event.size));
  }
  const std::optional<DateTime> time = DateTime::FromUnixTime(seconds, nanoseconds);
  if (!time) {
    return decoder.Fail("timestamp " + std::to_string(seconds) + " s lies outside years 1 to 9999");
  }
  out = *time;
  return true;
}

void WriteTimestampJson(JsonWriter& json, DateTime time) { json.String(time.ToIsoText()); }

namespace {

// Keys and values arrive as separate items, keys at even indexes. For {5: 7, 6: 8}, index 0 parks
// 5 in the decoder's scratch, index 1 appends (5, 7), and index 3 is the last item and triggers
// the check for repeated keys.
bool ReadMapItem(void* target, std::uint32_t index, const Event& event, Decoder& decoder) {
  std::int32_t number = 0;
  if (!ValueCodec<std::int32_t>::Read(number, event, decoder)) {
    return false;
  }
  if (index % 2 == 0) {
    decoder.Scratch() = number;
    return true;
  }
  auto& map = *static_cast<OrderedIntMap*>(target);
  map.Append(static_cast<std::int32_t>(decoder.Scratch()), number);
  // With its last pair in, the map is checked once as a whole.
  if (index + 1 < decoder.ItemCount()) {
    return true;
  }
  const std::optional<std::int32_t> repeated = map.RepeatedKey();
  return !repeated ||
         decoder.Fail("the map holds key " + std::to_string(*repeated) + " more than once");
}

const FrameOps kMapOps{"map", &ReadMapItem};

}  // namespace

}  // namespace detail

void ValueCodec<IntMap>::Write(Writer& writer, const IntMap& value) {
  if (!value) {
    writer.Nil();
    return;
  }
  writer.MapHeader(static_cast<std::uint32_t>(value->Size()));
  for (const auto& [key, number] : *value) {
    writer.Int32(key);
    writer.Int32(number);
  }
}

bool ValueCodec<IntMap>::Read(IntMap& out, const Event& event, Decoder& decoder) {
  if (event.kind == Event::Kind::Nil) {
    out.reset();
    return true;
  }
  if (event.kind != Event::Kind::Map) {
    return decoder.Mismatch("nil or a map", event);
  }
  // The size comes from the map's header, before any pair has been read, so it must pass the
  // budget before Reserve acts on it.
  if (!decoder.Charge(std::size_t{event.size} * sizeof(OrderedIntMap::Entry))) {
    return false;
  }
  out.emplace();
  out->Reserve(event.size);
  // The frame keeps a raw pointer to the map inside `out`, so `out` must stay in place until the
  // last pair is read.
  decoder.Push(&*out, detail::kMapOps);
  return true;
}

void ValueCodec<IntMap>::WriteJson(JsonWriter& json, const IntMap& value) {
  if (!value) {
    json.Null();
    return;
  }
  // JSON keys are text; the pairs keep their wire order (the map holds each key once).
  json.BeginObject();
  for (const auto& [key, number] : *value) {
    json.Key(std::to_string(key));
    json.Int(number);
  }
  json.EndObject();
}

// The note is appended to the text directly, past the writer's limit, so the result can be longer
// than `limit`. With a limit of 100, 120 bytes of ASCII JSON become the first 100 and " ... (20
// more bytes)".
std::string detail::CutJsonText(std::size_t limit, const std::function<void(JsonWriter&)>& write) {
  std::string text;
  JsonWriter json(text, limit);
  write(json);
  const std::size_t leftOut = json.Finish();
  if (leftOut > 0) {
    text += " ... (" + std::to_string(leftOut) + " more bytes)";
  }
  return text;
}

std::string JsonText(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace wire
