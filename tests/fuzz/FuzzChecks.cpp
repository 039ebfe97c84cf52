/*
 * Turns arbitrary bytes into two checks. One parses the bytes as a document and requires that
 * writing, reading and writing again gives the same text. The other reads them as a script of
 * operations on a document, in which change listeners can run further operations while a time
 * check is in progress. Bytes are used up from the front by operations and operands alike, so the
 * same input replays the same run.
 */
#include "FuzzChecks.h"

#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Cuevane.h"
#include "model/CuevaneReader.h"
#include "model/CuevaneWriter.h"

namespace marvisto::fuzz {

namespace {

// Rejecting bad text by exception is normal for the parser, so it becomes null here. Crashes and
// exceptions not derived from std::exception still get through.
std::shared_ptr<Cuevane> ReadOrNone(std::string_view text) {
  try {
    return CuevaneReader::Parse(text);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Hands out the input's bytes one by one, then zeroes.
class ByteSource {
 public:
  explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

  bool Empty() const { return next >= bytes.size(); }
  // Running out of bytes in the middle of an operation is harmless, as its remaining operands are
  // read as zero.
  std::uint8_t Byte() { return Empty() ? 0 : bytes[next++]; }

  // Mostly ordinary times, sometimes the values files and players get wrong.
  float Seconds() {
    const std::uint8_t kind = Byte();
    // Eleven of the sixteen kinds are ordinary: bytes 5 and 20 give 20 / 8 = 2.5 s, and the
    // largest is 31.875 s. Once the input is used up the kind is 0, so the time is NaN.
    switch (kind % 16) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -std::numeric_limits<float>::infinity();
      case 3: return -static_cast<float>(Byte()) / 8.0F;
      case 4: return std::numeric_limits<float>::max();
      default: return static_cast<float>(Byte()) / 8.0F;
    }
  }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t next = 0;
};

// With so few names, separate operations often hit the same video.
const std::array<std::string, 4> paths{"a.mp4", "b.mp4", "c.mp4", "d.mp4"};
// Listeners may check times themselves, as the loop listener does; deeper than this is no script.
constexpr int maxNesting = 3;
constexpr std::size_t maxCollections = 64;

class MarkScript {
 public:
  explicit MarkScript(std::span<const std::uint8_t> input) : bytes(input) {}

  void Run() {
    while (!bytes.Empty()) Step(bytes.Byte());
  }

 private:
  const std::string& Path() { return paths[bytes.Byte() % paths.size()]; }
  // The remainder keeps the cast within the values 0 to 5.
  MarkType Type() { return static_cast<MarkType>(bytes.Byte() % 6); }

  void Step(std::uint8_t operation) {
    switch (operation % 7) {
      case 0: AddMark(); return;
      case 1:
        if (document.markCollections.size() < maxCollections) document.AddCollection(Path());
        return;
      case 2: document.RemoveCollection(Path()); return;
      case 3: RemoveSomeMark(); return;
      case 4: Check(); return;
      case 5: Listen(); return;
      default: document.markCollections.clear(); return;
    }
  }

  void AddMark() {
    // Returns before reading operands, so the bytes that follow are taken as the next operations.
    if (document.markCollections.size() >= maxCollections) return;
    const std::string& path = Path();
    const MarkType type = Type();
    // Operands go into locals because C++ does not fix the order in which arguments are evaluated.
    // Only one read is left inside the call, so the script means the same with each compiler.
    const float time = bytes.Seconds();
    const float value = bytes.Seconds();
    // Bytes above 127 become negative counts, for instance 200 becomes -56.
    const auto repeatCount = static_cast<std::int8_t>(bytes.Byte());
    document.AddMarkAt(path, type, time, value, bytes.Seconds(), repeatCount);
  }

  void RemoveSomeMark() {
    const std::vector<MarkPtr> marks = document.GetMarks(Path());
    if (marks.empty()) return;
    document.RemoveMark(*marks[bytes.Byte() % marks.size()]);
  }

  void Check() {
    // A listener fired by CheckTime can call Step and so arrive here again. The limit ends that
    // recursion.
    if (nesting >= maxNesting) return;
    ++nesting;
    const std::string& path = Path();
    const float t = bytes.Seconds();
    document.CheckTime(t, std::span<const std::string>(&path, 1));
    --nesting;
  }

  void Listen() {
    const MarkType type = Type();
    const std::string& path = Path();
    const std::uint8_t action = bytes.Byte();
    document.AddChangeListener(type, path, MakeMarkChangedHandler([this, action](float, const auto&, const auto&) {
      // What a listener does is read from the script as it fires, so each firing may differ.
      Step(static_cast<std::uint8_t>(action + bytes.Byte()));
    }));
  }

  ByteSource bytes;
  Cuevane document;
  int nesting = 0;
};

}  // namespace

void CheckReaderRoundTrip(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::shared_ptr<Cuevane> document = ReadOrNone(text);
  // Text that the parser refuses is a valid outcome and ends the check.
  if (!document) return;
  const std::string written = CuevaneWriter::Write(*document, false);
  const std::shared_ptr<Cuevane> reread = ReadOrNone(written);
  if (!reread) throw std::logic_error("a written document does not read back: " + written);
  const std::string rewritten = CuevaneWriter::Write(*reread, false);
  // The second writing is compared with the first and not with the input, which may hold the same
  // document in another layout.
  if (rewritten != written) throw std::logic_error("a document reads back different: " + written + " / " + rewritten);
}

// Results are not compared with expected values; a failure shows as a crash or as an exception
// leaving this function.
void CheckMarkEngine(std::span<const std::uint8_t> input) { MarkScript(input).Run(); }

}  // namespace marvisto::fuzz
