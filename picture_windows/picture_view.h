#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/picture.h"
#include "engine/pixel_rect.h"
#include "engine/zoom/pixel_source.h"
#include "engine/zoom/reduced_copies.h"
#include "engine/zoom/scale.h"
#include "engine/zoom/scaled_view.h"

class QPainter;
class QRegion;

namespace zorven {

// What a picture window paints: a view of its picture, never the picture itself. It holds the
// scale, maps positions on the image control to picture pixels (floor of position / scale) and
// changed picture blocks to the screen blocks to paint anew, and paints: the picture's own
// buffer at 100%, sharp blocks above, averages below, read from reduced copies that the changed
// blocks keep up to date. What it paints comes from a pixel source: the picture, unless another
// source is shown in its place (with reduced copies of its own, which its owner keeps up to date
// the same way). Below 100% the figures that the mouse is drawing into the picture are traced
// over the averages, so that a 1-pixel frame stays visible.
class PictureView {
 public:
  explicit PictureView(const Picture& picture);

  Scale GetScale() const { return scale_; }
  // The caller resizes and repaints the image control. At 100% and above nothing reads the
  // reduced copies and the averages kept: their memory goes back.
  void SetScale(Scale scale);
  QSize PictureSize() const { return {picture_.Width(), picture_.Height()}; }
  // The image control's size: the picture's at the scale.
  QSize DisplaySize() const;

  // The picture pixel under a position on the image control; it may lie outside the picture.
  QPoint PixelAt(QPointF position) const;
  bool OnPicture(QPoint pixel) const { return picture_.Contains(pixel.x(), pixel.y()); }
  // The part of the image control that shows something of the pixels `area`.
  QRect ScreenRectOf(const PixelRect& area) const;
  // The part of `within` (on the image control) that shows something of the pixels listed, each
  // y << 16 | x, in blocks of a few screen pixels: what to paint again when they change.
  QRegion ScreenRegionOf(std::span<const std::uint32_t> pixels, const QRect& within) const;

  // The picture's pixels changed: in `area`, or all of them (its size perhaps too).
  void PictureChanged(const PixelRect& area) { picture_copies_.Invalidate(area); }
  void PictureChanged() { picture_copies_.SourceChanged(picture_.Width(), picture_.Height()); }

  // Paints `source` in the picture's place, reduced through `copies`, until ShowPicture(). The
  // caller repaints the image control.
  void ShowSource(const PixelSource& source, ReducedCopies& copies);
  void ShowPicture();
  // What the view paints: the picture's pixels or the source shown in their place.
  const PixelSource& Shown() const { return *source_; }
  // The memory kept for painting below 100%: the reduced copies and averages of what is shown.
  std::size_t ReducedBytes() const { return copies_->Bytes(); }

  // Asked at each paint for the lines of the figures being drawn into the picture.
  void SetFigures(std::function<std::vector<Segment>()> figures) { figures_ = std::move(figures); }
  // The part of the image control where figures were traced since the last call: to paint anew
  // when they may have ended without a change of the picture.
  QRect TakeTracedRect() { return std::exchange(traced_, QRect()); }

  void Paint(QPainter& painter, const QRegion& region);

 private:
  const Picture& picture_;
  PictureSource picture_source_{picture_};
  ReducedCopies picture_copies_;
  const PixelSource* source_ = &picture_source_;
  ReducedCopies* copies_ = &picture_copies_;
  Scale scale_;
  std::function<std::vector<Segment>()> figures_;
  QRect traced_;
  QImage buffer_;  // the screen pixels of a paint, kept for the next one
};

}  // namespace zorven
