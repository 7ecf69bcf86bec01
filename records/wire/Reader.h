#pragma once
// The MessagePack reader of the records: msgpack-cxx's parser drives a stack of typed frames
// that fill the records directly, without building the library's object tree first.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wire {

// A body that cannot be read as the expected record. The message names the element.
class DecodeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One MessagePack item as the parser reports it. For Array and Map, `size` is the element or
// pair count and the items follow as further events; for Str, Bin and Ext, `data` and `size`
// are the payload (Ext without its type byte, which is in `extType`).
struct Event {
  enum class Kind : std::uint8_t {
    Nil,
    Bool,
    PositiveInt,
    NegativeInt,
    Float,
    Str,
    Bin,
    Ext,
    Array,
    Map
  };

  Kind kind = Kind::Nil;
  bool boolean = false;
  std::uint64_t positive = 0;
  std::int64_t negative = 0;
  const char* data = nullptr;
  std::uint32_t size = 0;
  std::int8_t extType = 0;
};

std::string_view KindName(Event::Kind kind);

class Decoder;

// Hands one item of an open array or map to its destination. `index` is the item's position
// (for a map: 2 * pair + 0 for the key, + 1 for the value).
using ElementReader = bool (*)(void* target, std::uint32_t index, const Event& event,
                               Decoder& decoder);

// The reader of items that have no destination (retired or unknown record elements).
bool SkipElement(void* target, std::uint32_t index, const Event& event, Decoder& decoder);

// How an open array or map hands its items to their destination: a record has a reader per
// position in `readers` (one indirect call per item, as for a plain array), and `element`
// takes the items past them, or every item when there are none. `fieldName` (records only)
// names a position for error messages, empty for retired or unknown positions. `elementEnd`,
// when set, is told of each item once it has been read whole, nested containers included.
struct FrameOps {
  std::string_view typeName;
  ElementReader element;
  std::string_view (*fieldName)(std::uint32_t index) = nullptr;
  std::span<const ElementReader> readers{};
  void (*elementEnd)(void* target, std::uint32_t index) = nullptr;
};

// Reads one MessagePack value into a destination, failing as a whole at the first item whose
// kind the destination does not accept. Untrusted input is bounded: no array or map may claim
// more items than the body has bytes left for (so a 5-byte body claiming 2^31 elements fails at
// once, before anything is allocated), containers nest at most kMaxDepth deep, and what the
// destinations build stays within the body's memory budget (a one-byte empty array can stand
// for a whole record made by its constructor, so without it a 2 MB body of empty rows would
// take gigabytes).
class Decoder {
public:
  static constexpr int kMaxDepth = 64;

  // The memory budget of a body: kBudgetPerBodyByte bytes for each of its bytes, but at least
  // kMinMemoryBudget (a short body of one large record) and at most kMaxMemoryBudget.
  static constexpr std::size_t kBudgetPerBodyByte = 32;
  static constexpr std::size_t kMinMemoryBudget = std::size_t{1} << 20;
  static constexpr std::size_t kMaxMemoryBudget = std::size_t{64} << 20;
  static constexpr std::size_t MemoryBudget(std::size_t bodySize) {
    return std::clamp(bodySize * kBudgetPerBodyByte, kMinMemoryBudget, kMaxMemoryBudget);
  }

  // Feeds the first value of `bytes` to `root` (as item 0, of no container); throws
  // DecodeError on any failure.
  static void Run(std::span<const std::uint8_t> bytes, void* target, ElementReader root);

  // For the value codecs: called while handling an Array or Map event, opens the frame that
  // receives its items.
  void Push(void* target, const FrameOps& ops);
  // Accepts and ignores an item of any kind, nested containers included.
  bool Skip(const Event& event);
  // Stops the decode; `expected` says what the destination accepts.
  bool Mismatch(std::string_view expected, const Event& found);
  bool Fail(std::string message);
  // For the value codecs: counts what the destination is about to build (records, texts,
  // reserved storage), failing the decode once the total passes the body's memory budget. A
  // plain sum and comparison, so that it costs next to nothing beside the allocations it counts.
  bool Charge(std::size_t bytes) {
    m_Charged += bytes;
    return m_Charged <= m_Budget || OverBudget();
  }

  // The current frame's scratch value (a map's pending key).
  std::int64_t& Scratch() { return m_Top->scratch; }
  // The number of items of the current frame's container (for a map: twice its pairs).
  std::uint32_t ItemCount() const { return m_Top->count; }

  // A record made by its constructor for the next row of the current list. Rows are carved out
  // of blocks of up to kRowsPerBlock records, one allocation per block, each row sharing its
  // block's ownership: for master lists of thousands of small rows one allocation per row costs
  // more than all the rest of the decode. A block is made only when a row needs it, so the
  // unused slots are at most one block's rest per list.
  template <class R>
  std::shared_ptr<R> NewRow() {
    Frame& frame = *m_Top;
    if (frame.rowsLeftInBlock == 0) {
      const std::uint32_t size = std::min(frame.count - frame.index, kRowsPerBlock);
      auto block = std::make_shared<R[]>(size);
      frame.nextRow = block.get();
      frame.rowBlock = std::move(block);
      frame.rowsLeftInBlock = size;
    }
    R* row = static_cast<R*>(frame.nextRow);
    frame.nextRow = row + 1;
    --frame.rowsLeftInBlock;
    return std::shared_ptr<R>(frame.rowBlock, row);
  }

private:
  class Visitor;

  static constexpr std::uint32_t kRowsPerBlock = 64;

  // The readers of its ops are copied into the frame, so that handing an item over and ending
  // it reads the frame alone (the ops of the many record types lie far apart in memory).
  struct Frame {
    void* target = nullptr;
    const FrameOps* ops = nullptr;
    const ElementReader* readers = nullptr;
    ElementReader element = nullptr;
    void (*elementEnd)(void* target, std::uint32_t index) = nullptr;
    std::uint32_t readerCount = 0;
    std::uint32_t index = 0;
    std::uint32_t count = 0;  // items of the container
    std::uint32_t rowsLeftInBlock = 0;
    std::int64_t scratch = 0;
    void* nextRow = nullptr;
    std::shared_ptr<void> rowBlock;
  };

  Decoder(std::size_t bodySize, void* target, ElementReader root);

  bool OnValue(const Event& event);
  bool OnContainer(const Event& event, std::uint64_t items);
  bool OnItemEnd();
  bool OnContainerEnd();
  [[gnu::cold]] bool OverBudget();
  std::string Path() const;

  std::size_t m_BodySize;
  std::size_t m_Budget;
  std::size_t m_Charged = 0;
  // Frame 0 hands the body's one value to the root; the containers' frames follow it.
  std::array<Frame, kMaxDepth + 1> m_Frames{};
  Frame* m_Top = m_Frames.data();  // the current frame, so an item reaches it in one step
  int m_Pushed = 0;
  std::uint32_t m_OpeningCount = 0;  // items of the container being opened
  // Items that open containers still owe; each needs at least one byte of the body.
  std::uint64_t m_PendingItems = 0;
  std::string m_Error;
};

}  // namespace wire
