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
  const QRect shown = region.boundingRect() & QRect(QPoint(0, 0), DisplaySize());
  if (shown.isEmpty()) return;
  if (scale_.IsOne() && source_ == &picture_source_) {
    // The pixels are stored as R, G, B, 0xFF bytes: the picture's own buffer is painted as it is.
    const QImage image(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(),
                       picture_.Height(), static_cast<qsizetype>(picture_.Width()) * 4,
                       QImage::Format_RGBX8888);
    painter.drawImage(shown, image, shown);
    return;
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
  if (figures_ && !scale_.Enlarges() && !scale_.IsOne()) {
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
