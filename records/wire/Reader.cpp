/*
 * Decodes a MessagePack body by turning the parser's callbacks into events and handing each to the
 * reader that the top frame selects. A reader that accepts an array or map must push a frame for
 * its items; the end of an item advances that frame's index, and the end of the container pops it.
 * The first failure is stored with its path and stops the parser by returning false, and Run
 * throws it once parsing is over.
 */
#include "records/wire/Reader.h"

#include <msgpack.hpp>

#include <utility>

namespace wire {

namespace {

// Its element reader leads back to Skip, so a container inside a skipped one gets a skipping frame
// of its own, to any permitted depth.
const FrameOps kSkipOps{"skipped element", &SkipElement};

Event MakeEvent(Event::Kind kind) {
  Event event;
  event.kind = kind;
  return event;
}

}  // namespace

bool SkipElement(void*, std::uint32_t, const Event& event, Decoder& decoder) {
  return decoder.Skip(event);
}

std::string_view KindName(Event::Kind kind) {
  switch (kind) {
    case Event::Kind::Nil:
      return "nil";
    case Event::Kind::Bool:
      return "bool";
    case Event::Kind::PositiveInt:
      return "integer";
    case Event::Kind::NegativeInt:
      return "integer";
    case Event::Kind::Float:
      return "float";
    case Event::Kind::Str:
      return "str";
    case Event::Kind::Bin:
      return "bin";
    case Event::Kind::Ext:
      return "ext";
    case Event::Kind::Array:
      return "array";
    case Event::Kind::Map:
      return "map";
  }
  return "unknown";
}

// The decoder as the parser sees it: turns the parser's callbacks into events. Returning false
// stops the parser. It is the decoder itself, not a reference to it, so that an event reaches the
// current frame with one load fewer.
class Decoder::Visitor : public Decoder, public msgpack::null_visitor {
public:
  Visitor(std::size_t bodySize, void* target, ElementReader root)
      : Decoder(bodySize, target, root) {}

  bool visit_nil() { return OnValue(MakeEvent(Event::Kind::Nil)); }
  bool visit_boolean(bool value) {
    Event event = MakeEvent(Event::Kind::Bool);
    event.boolean = value;
    return OnValue(event);
  }
  bool visit_positive_integer(std::uint64_t value) {
    Event event = MakeEvent(Event::Kind::PositiveInt);
    event.positive = value;
    return OnValue(event);
  }
  bool visit_negative_integer(std::int64_t value) {
    Event event = MakeEvent(Event::Kind::NegativeInt);
    event.negative = value;
    return OnValue(event);
  }
  // Floats pass on their kind without the value, so a destination can tell that one came but not
  // what it was.
  bool visit_float32(float) { return OnValue(MakeEvent(Event::Kind::Float)); }
  bool visit_float64(double) { return OnValue(MakeEvent(Event::Kind::Float)); }
  bool visit_str(const char* data, std::uint32_t size) {
    return Bytes(Event::Kind::Str, data, size);
  }
  bool visit_bin(const char* data, std::uint32_t size) {
    return Bytes(Event::Kind::Bin, data, size);
  }
  // The parser hands the type byte followed by the payload.
  bool visit_ext(const char* data, std::uint32_t size) {
    Event event = MakeEvent(Event::Kind::Ext);
    event.extType = static_cast<std::int8_t>(data[0]);
    event.data = data + 1;
    event.size = size - 1;
    return OnValue(event);
  }
  bool start_array(std::uint32_t count) {
    Event event = MakeEvent(Event::Kind::Array);
    event.size = count;
    return OnContainer(event, count);
  }
  bool end_array_item() { return OnItemEnd(); }
  bool end_array() { return OnContainerEnd(); }
  bool start_map(std::uint32_t count) {
    Event event = MakeEvent(Event::Kind::Map);
    event.size = count;
    // Keys and values count as separate items, so 3 pairs make 6. The product is taken in 64 bits
    // because doubling a large 32-bit count would wrap.
    return OnContainer(event, std::uint64_t{count} * 2);
  }
  bool end_map_key() { return OnItemEnd(); }
  bool end_map_value() { return OnItemEnd(); }
  bool end_map() { return OnContainerEnd(); }
  void parse_error(std::size_t, std::size_t errorOffset) {
    Fail("byte " + std::to_string(errorOffset) + " is not a MessagePack type");
  }
  void insufficient_bytes(std::size_t, std::size_t) { Fail("the body ends early"); }

private:
  bool Bytes(Event::Kind kind, const char* data, std::uint32_t size) {
    Event event = MakeEvent(kind);
    event.data = data;
    event.size = size;
    return OnValue(event);
  }
};

Decoder::Decoder(std::size_t bodySize, void* target, ElementReader root)
    : m_BodySize(bodySize), m_Budget(MemoryBudget(bodySize)) {
  // The root frame has no position readers, so OnValue falls through to `element`, with the index
  // at 0.
  m_Top->target = target;
  m_Top->element = root;
}

void Decoder::Run(std::span<const std::uint8_t> bytes, void* target, ElementReader root) {
  if (bytes.empty()) {
    throw DecodeError("the body is empty");
  }
  Visitor decoder(bytes.size(), target, root);
  bool parsed = false;
  try {
    parsed = msgpack::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), decoder);
  } catch (const msgpack::unpack_error& error) {
    decoder.Fail(error.what());
  }
  // Tested before `parsed`, so that a stored message with its path wins over the general one
  // below.
  if (!decoder.m_Error.empty()) {
    throw DecodeError(std::move(decoder.m_Error));
  }
  if (!parsed || decoder.m_Top != decoder.m_Frames.data()) {
    throw DecodeError("the body ends early");
  }
}

// Frame slots are reused by later containers at the same depth, so every field is set again here.
// Dropping the old row block does not free rows still held elsewhere, since each shares the
// block's ownership. There is no depth check here: OnContainer makes it before any reader can
// push.
void Decoder::Push(void* target, const FrameOps& ops) {
  Frame& frame = *++m_Top;
  frame.target = target;
  frame.ops = &ops;
  frame.readers = ops.readers.data();
  frame.element = ops.element;
  frame.elementEnd = ops.elementEnd;
  frame.readerCount = static_cast<std::uint32_t>(ops.readers.size());
  frame.index = 0;
  frame.count = m_OpeningCount;
  frame.rowsLeftInBlock = 0;
  frame.scratch = 0;
  frame.nextRow = nullptr;
  frame.rowBlock.reset();
  ++m_Pushed;
}

bool Decoder::Skip(const Event& event) {
  if (event.kind == Event::Kind::Array || event.kind == Event::Kind::Map) {
    Push(nullptr, kSkipOps);
  }
  return true;
}

bool Decoder::Mismatch(std::string_view expected, const Event& found) {
  std::string message = "expected ";
  message += expected;
  message += ", found ";
  message += KindName(found.kind);
  return Fail(std::move(message));
}

// Only the first message is kept, and its path is built at once, while the frames still show where
// the decode stood. A failure outside any container has no path and stands alone. The result is
// false, so callers can return it directly.
bool Decoder::Fail(std::string message) {
  if (m_Error.empty()) {
    const std::string path = Path();
    m_Error = path.empty() ? std::move(message) : path + ": " + message;
  }
  return false;
}

bool Decoder::OverBudget() {
  return Fail("the records would take more than the " + std::to_string(m_Budget) +
              " bytes of memory that a body of " + std::to_string(m_BodySize) + " bytes may take");
}

bool Decoder::OnValue(const Event& event) {
  const Frame& frame = *m_Top;
  // With 3 position readers, items 0 to 2 go to their own reader and item 3 onwards to `element`.
  const ElementReader read =
      frame.index < frame.readerCount ? frame.readers[frame.index] : frame.element;
  return read(frame.target, frame.index, event, *this);
}

bool Decoder::OnContainer(const Event& event, std::uint64_t items) {
  // The root takes one of the kMaxDepth + 1 slots, so the last slot is in use once kMaxDepth
  // containers are open.
  if (m_Top == &m_Frames.back()) {
    return Fail("containers nest deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // Pending items never exceed the body size, so the subtraction cannot wrap. In a 10-byte body
  // with 4 items pending, a nested array may claim at most 6.
  if (items > m_BodySize - m_PendingItems) {
    return Fail(std::string(KindName(event.kind)) + " of " + std::to_string(event.size) +
                " entries cannot fit in a body of " + std::to_string(m_BodySize) + " bytes");
  }
  m_PendingItems += items;
  // Set before the reader runs, because Push copies it into the new frame.
  m_OpeningCount = static_cast<std::uint32_t>(items);
  // A reader that accepted a container without pushing would leave its items to the parent frame,
  // and the container's end would then pop the wrong one.
  const int pushedBefore = m_Pushed;
  if (!OnValue(event)) {
    return false;
  }
  // Every destination that accepts a container opens exactly one frame for its items.
  return m_Pushed == pushedBefore + 1 || Fail("internal error: no frame for a container");
}

bool Decoder::OnItemEnd() {
  Frame& frame = *m_Top;
  // The callback runs before the index moves on, so it receives the position of the item just
  // finished. For a nested container, its own frame has been popped by then and the top is its
  // parent again.
  if (frame.elementEnd != nullptr) {
    frame.elementEnd(frame.target, frame.index);
  }
  ++frame.index;
  --m_PendingItems;
  return true;
}

bool Decoder::OnContainerEnd() {
  --m_Top;
  return true;
}

// Joins the outermost container's type name with one step per open frame, such as ".name" or
// "[5]". The root frame is left out. A map's index counts keys and values separately, so [5] is
// the value of pair 2 (2 * 2 + 1). A container refused before its frame opens is still named, by
// its parent's index.
std::string Decoder::Path() const {
  std::string path;
  for (const Frame* frame = m_Frames.data() + 1; frame <= m_Top; ++frame) {
    if (frame == m_Frames.data() + 1) {
      path += frame->ops->typeName;
    }
    const std::string_view name =
        frame->ops->fieldName != nullptr ? frame->ops->fieldName(frame->index) : std::string_view{};
    if (!name.empty()) {
      path += '.';
      path += name;
    } else {
      path += '[';
      path += std::to_string(frame->index);
      path += ']';
    }
  }
  return path;
}

}  // namespace wire
