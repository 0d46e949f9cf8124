#include "picture_windows/picture_view.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zorven {
namespace {

QRect ToQRect(const PixelRect& r) {
  return {r.left, r.top, r.width, r.height};
}

// The picture block that the segments run through.
PixelRect BlockOf(const std::vector<Segment>& segments) {
  PixelRect block;
  for (const Segment& s : segments) {
    const std::int32_t left = std::min(s.from.X, s.to.X), top = std::min(s.from.Y, s.to.Y);
    block = block | PixelRect{left, top, std::max(s.from.X, s.to.X) - left + 1,
                              std::max(s.from.Y, s.to.Y) - top + 1};
  }
  return block;
}

// Draws the parts of `region` within `shown` from `image`, which holds the screen pixels of
// `shown` from its top left corner on.
void DrawParts(QPainter& painter, const QRegion& region, const QRect& shown, const QImage& image) {
  for (const QRect& part : region) {
    const QRect r = part & shown;
    if (!r.isEmpty()) painter.drawImage(r.topLeft(), image, r.translated(-shown.topLeft()));
  }
}

// A changed pixel is painted again in square blocks of screen pixels of this side.
constexpr int kScreenBlock = 16;

// The screen blocks (by index along one axis) that a copy pixel shows on; none when first > last.
struct BlockSpan {
  int first = 0;
  int last = -1;
};

// Along one axis, for the copy pixels first_copy .. last_copy of the reduction level: the screen
// blocks that each shows on within the screen positions [from, to). The axes are alike, so that
// a changed pixel's blocks are those of its column times those of its row.
std::vector<BlockSpan> BlockSpansAlong(Scale scale, int level, int first_copy, int last_copy,
                                       int from, int to) {
  std::vector<BlockSpan> spans;
  spans.reserve(static_cast<std::size_t>(std::max(last_copy - first_copy + 1, 0)));
  for (int copy = first_copy; copy <= last_copy; ++copy) {
    const PixelRect screen = ScreenBlockOf(scale, {copy << level, 0, 1, 1});
    const int left = std::max(screen.left, from), right = std::min(screen.left + screen.width, to);
    spans.push_back(left < right ? BlockSpan{left / kScreenBlock, (right - 1) / kScreenBlock}
                                 : BlockSpan{});
  }
  return spans;
}

}  // namespace

PictureView::PictureView(const Picture& picture) : picture_(picture) {}

void PictureView::SetScale(Scale scale) {
  scale_ = scale;
  if (!(scale < Scale{})) {
    picture_copies_.Release();
    copies_->Release();
  }
}

QSize PictureView::DisplaySize() const {
  return {static_cast<int>(scale_.Extent(picture_.Width())),
          static_cast<int>(scale_.Extent(picture_.Height()))};
}

QPoint PictureView::PixelAt(QPointF position) const {
  // Positions come in fractions of a screen pixel; the screen pixel is the whole part.
  const auto x = static_cast<std::int64_t>(std::floor(position.x()));
  const auto y = static_cast<std::int64_t>(std::floor(position.y()));
  return {static_cast<int>(scale_.PixelAt(x)), static_cast<int>(scale_.PixelAt(y))};
}

QRect PictureView::ScreenRectOf(const PixelRect& area) const {
  return ToQRect(ScreenBlockOf(scale_, area));
}

QRegion PictureView::ScreenRegionOf(std::span<const std::uint32_t> pixels,
                                    const QRect& within) const {
  // Blocks of screen pixels, so that a paint does not go pixel by pixel; each row << 32 | column.
  if (within.isEmpty()) return {};
  // The pixels that `within` shows something of, with a block of the reduced copy read more on
  // each side (a changed pixel changes its whole block), to skip the others at once.
  const int level = ReductionLevel(scale_);
  const int block = 1 << level;
  const QPoint first = PixelAt(within.topLeft()) - QPoint(block, block);
  const QPoint last = PixelAt(within.bottomRight() + QPoint(1, 1)) + QPoint(block, block);
  const int first_column = std::max(first.x(), 0) >> level;
  const int first_row = std::max(first.y(), 0) >> level;
  // Worked out once for each copy column and row rather than for each pixel.
  const std::vector<BlockSpan> columns =
      BlockSpansAlong(scale_, level, first_column, std::max(last.x(), 0) >> level, within.left(),
                      within.right() + 1);
  const std::vector<BlockSpan> rows = BlockSpansAlong(
      scale_, level, first_row, std::max(last.y(), 0) >> level, within.top(), within.bottom() + 1);
  std::vector<std::uint64_t> blocks;
  for (const std::uint32_t p : pixels) {
    const auto x = static_cast<std::int32_t>(p & 0xFFFF), y = static_cast<std::int32_t>(p >> 16);
    if (x < first.x() || x > last.x() || y < first.y() || y > last.y()) continue;
    const BlockSpan& across = columns[static_cast<std::size_t>((x >> level) - first_column)];
    const BlockSpan& down = rows[static_cast<std::size_t>((y >> level) - first_row)];
    for (int row = down.first; row <= down.last; ++row) {
      for (int column = across.first; column <= across.last; ++column) {
        const std::uint64_t block = std::uint64_t{static_cast<std::uint32_t>(row)} << 32 |
                                    static_cast<std::uint32_t>(column);
        // Neighbours along a row mostly share a block.
        if (blocks.empty() || blocks.back() != block) blocks.push_back(block);
      }
    }
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  // Runs of blocks along each band of rows: the banded order that QRegion takes as it is.
  std::vector<QRect> runs;
  for (std::size_t i = 0; i < blocks.size();) {
    std::size_t end = i + 1;
    while (end < blocks.size() && blocks[end] == blocks[end - 1] + 1)
      ++end;
    runs.emplace_back(static_cast<int>(blocks[i] & 0xFFFFFFFF) * kScreenBlock,
                      static_cast<int>(blocks[i] >> 32) * kScreenBlock,
                      static_cast<int>(end - i) * kScreenBlock, kScreenBlock);
    i = end;
  }
  QRegion region;
  region.setRects(runs.data(), static_cast<int>(runs.size()));
  return region & within;
}

void PictureView::ShowSource(const PixelSource& source, ReducedCopies& copies) {
  source_ = &source;
  copies_ = &copies;
}

void PictureView::ShowPicture() {
  source_ = &picture_source_;
  copies_ = &picture_copies_;
}

void PictureView::Paint(QPainter& painter, const QRegion& region) {
  // A source shown in the picture's place has the picture's size; should it not, only what both
  // cover is painted.
  const QRect source_extent(0, 0, static_cast<int>(scale_.Extent(source_->Width())),
                            static_cast<int>(scale_.Extent(source_->Height())));
  const QRect shown = region.boundingRect() & QRect(QPoint(0, 0), DisplaySize()) & source_extent;
  if (shown.isEmpty()) return;
  if (scale_.IsOne()) {
    if (const auto held = source_->Held({shown.x(), shown.y(), shown.width(), shown.height()})) {
      // The pixels are stored as R, G, B, 0xFF bytes: painted from where they are held, as they
      // are, the parts asked for alone.
      const QImage image(reinterpret_cast<const uchar*>(held->pixels), shown.width(),
                         shown.height(), static_cast<qsizetype>(held->stride) * 4,
                         QImage::Format_RGBX8888);
      DrawParts(painter, region, shown, image);
      return;
    }
  }
  if (buffer_.width() < shown.width() || buffer_.height() < shown.height()) {
    // In the screen's own pixel order, which the window copies as it is.
    buffer_ = QImage(std::max(buffer_.width(), shown.width()),
                     std::max(buffer_.height(), shown.height()), QImage::Format_RGB32);
  }
  auto* pixels = reinterpret_cast<std::uint32_t*>(buffer_.bits());
  const std::ptrdiff_t stride = buffer_.bytesPerLine() / 4;
  const auto at = [&](QPoint p) {
    return pixels + (p.y() - shown.y()) * stride + (p.x() - shown.x());
  };
  for (const QRect& part : region) {
    const QRect r = part & shown;
    if (r.isEmpty()) continue;
    RenderScaled(*source_, *copies_, scale_, {r.x(), r.y(), r.width(), r.height()}, at(r.topLeft()),
                 stride, PixelOrder::kScreen);
  }
  // The figures are drawn into the picture: nothing to trace while another source is shown.
  if (figures_ && source_ == &picture_source_ && !scale_.Enlarges() && !scale_.IsOne()) {
    const std::vector<Segment> segments = figures_();
    if (!segments.empty()) {
      TraceSegments(*source_, scale_, segments,
                    {shown.x(), shown.y(), shown.width(), shown.height()}, at(shown.topLeft()),
                    stride, PixelOrder::kScreen);
      traced_ |= ScreenRectOf(BlockOf(segments)) & shown;
    }
  }
  DrawParts(painter, region, shown, buffer_);
}

}  // namespace zorven
