#pragma once

// TCoolForm: an image control that gives the window it is placed on an outline other than a
// rectangle (a region mask stored with the window), strips that window's frame and lets the
// user drag the window by it.

#include <QIODevice>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "components/mask_region.h"

namespace zorven {

class TCoolForm;

// The mask of a component: its region (none until a stream gives one) and the component.
class TRegionType {
 public:
  std::optional<MaskRegion> Handle;
  TCoolForm* Owner = nullptr;
};

// The window outline of a region. Qt reads an empty mask as "no mask", so an empty region is
// given as one pixel outside the window: nothing of the window is left.
QRegion OutlineOf(const MaskRegion& region);

class TCoolForm : public QWidget {
  Q_OBJECT

 public:
  explicit TCoolForm(QWidget* owner = nullptr);
  ~TCoolForm() override;

  TRegionType& Mask() const { return *mask_; }
  // Adopts the mask object; a null one is ignored.
  void SetMask(std::unique_ptr<TRegionType> mask);

  // Kept with the component's stored properties; the drag does not consult it.
  bool Draggable = true;

  // The component stays at the top-left corner of its window, whatever is written.
  void SetTop(int value);
  void SetLeft(int value);
  void SetWidth(int value);
  void SetHeight(int value);

  // Places the component on a new parent; a top-level parent loses its frame.
  void SetParent(QWidget* parent);

  // The mask stream: a 32-bit byte count, then the region data. A region read makes the
  // parent's outline; a bad or short stream leaves the component without a region.
  void ReadMask(QIODevice& stream);
  void WriteMask(QIODevice& stream) const;
  // The region data last read, kept as read.
  const std::vector<std::uint8_t>& RawMaskBytes() const { return raw_mask_; }

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

 protected:
  // A new picture discards the region; the outline already given to the window stays.
  void MaskPictureChanged();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillParent();

  std::unique_ptr<TRegionType> mask_;
  std::vector<std::uint8_t> raw_mask_;
  QImage picture_;
  // Where the window was grabbed, while we move it ourselves (no window manager took the drag).
  std::optional<QPoint> manual_drag_grab_;
};

}  // namespace zorven
