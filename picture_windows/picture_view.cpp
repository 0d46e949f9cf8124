#include "picture_windows/picture_view.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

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

}  // namespace

PictureView::PictureView(const Picture& picture) : picture_(picture) {}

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
      // are.
      const QImage image(reinterpret_cast<const uchar*>(held->pixels), shown.width(),
                         shown.height(), static_cast<qsizetype>(held->stride) * 4,
                         QImage::Format_RGBX8888);
      painter.drawImage(shown.topLeft(), image);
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
  for (const QRect& part : region) {
    const QRect r = part & shown;
    if (!r.isEmpty()) painter.drawImage(r.topLeft(), buffer_, r.translated(-shown.topLeft()));
  }
}

}  // namespace zorven
