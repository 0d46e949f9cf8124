/*
 * Expands run-length coded BMP pixels through the palette into the picture. Run reads codes of two
 * bytes and passes them to Encoded, Absolute or Delta, which share the read position at_ and the
 * write position x_, row_. Next or Absolute checks that input bytes exist, and CheckRun that a run
 * fits its row, before pixels are written.
 */
#include "bmp_rle.h"

#include <algorithm>
#include <string>

#include "codec_error.h"

namespace zorven {
namespace {

class RleReader {
 public:
  RleReader(std::span<const std::uint8_t> data, const BmpLayout& layout, Picture& picture)
      : data_(data), layout_(layout), picture_(picture), rle4_(layout.kind == BmpPixelKind::Rle4) {}

  void Run() {
    // Rows are stored bottom-up; `row_` counts stored rows, so the picture row is height-1-row_.
    while (row_ < layout_.height) {
      const std::uint8_t count = Next();
      const std::uint8_t code = Next();
      if (count > 0) {
        Encoded(count, code);
      } else if (code == 0) {
        // Ending the last stored row also ends the loop, so an end-of-bitmap code after it is
        // neither read nor required.
        ++row_;
        x_ = 0;
      } else if (code == 1) {
        return;
      } else if (code == 2) {
        Delta();
      } else {
        Absolute(code);
      }
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // A delta can leave row_ at or beyond the height before it fails, so the clamp keeps the
    // reported row from going negative.
    const std::int32_t y = layout_.height - 1 - std::min(row_, layout_.height - 1);
    throw CodecError("BMP: compressed data " + what + " (row " + std::to_string(y) + ")");
  }

  std::uint8_t Next() {
    if (at_ >= data_.size()) Fail("ends before the end of the picture");
    return data_[at_++];
  }

  std::uint32_t* Row() { return picture_.MutableRow(layout_.height - 1 - row_); }

  void CheckRun(std::int32_t count) const {
    if (x_ + count > layout_.width) Fail("runs past the end of a row");
  }

  // `count` pixels of one index (RLE8) or of two alternating indices (RLE4).
  void Encoded(std::int32_t count, std::uint8_t value) {
    CheckRun(count);
    std::uint32_t* row = Row();
    // For RLE4 the high nibble comes first: count 3 with value 0x3A writes indices 3, 10, 3. For
    // RLE8 both entries are equal, so the alternation has no effect.
    const std::uint8_t indices[2] = {rle4_ ? static_cast<std::uint8_t>(value >> 4) : value,
                                     rle4_ ? static_cast<std::uint8_t>(value & 0x0F) : value};
    for (std::int32_t i = 0; i < count; ++i)
      row[x_++] = layout_.palette[indices[i & 1]];
  }

  // `count` indices stored literally, padded to an even number of bytes.
  void Absolute(std::int32_t count) {
    CheckRun(count);
    const std::size_t bytes = rle4_ ? (count + 1) / 2 : count;
    // Five RLE4 indices fill 3 bytes and take up 4 in the data; the pad byte is skipped but must
    // be present.
    const std::size_t padded = (bytes + 1) & ~std::size_t{1};
    if (data_.size() - at_ < padded) Fail("ends inside a literal run");
    std::uint32_t* row = Row();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint8_t byte = data_[at_ + (rle4_ ? i / 2 : i)];
      const std::uint8_t index = rle4_ ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
      row[x_++] = layout_.palette[index];
    }
    at_ += padded;
  }

  void Delta() {
    const std::uint8_t dx = Next();
    const std::uint8_t dy = Next();
    x_ += dx;
    row_ += dy;
    // Landing exactly on the width is accepted, but a run must not follow there: CheckRun refuses
    // it until the row ends.
    if (x_ > layout_.width) Fail("moves past the end of a row");
  }

  std::span<const std::uint8_t> data_;
  const BmpLayout& layout_;
  Picture& picture_;
  const bool rle4_;
  std::size_t at_ = 0;
  std::int32_t x_ = 0;
  std::int32_t row_ = 0;
};

}  // namespace

void DecodeBmpRle(std::span<const std::uint8_t> data, const BmpLayout& layout, Picture& picture) {
  RleReader(data, layout, picture).Run();
}

}  // namespace zorven
