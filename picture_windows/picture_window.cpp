#include "picture_windows/picture_window.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "picture_windows/picture_image.h"
#include "picture_windows/picture_zoom.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "shared_state/control_state.h"
#include "toolkit/frame_placement.h"
#include "toolkit/vcl_look.h"

namespace zorven {

TPictureForm::TPictureForm(ControlState& form1, const PictureWindowKind& kind, Picture picture)
    : QWidget(nullptr, Qt::Tool), form1_(form1), kind_(kind), picture_(std::move(picture)) {
  setWindowTitle(kind_.caption);
  setFont(WindowFont(11));
  new FramePlacement(*this, kind_.frame_geometry);  // owned by this window

  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_area_ = new QScrollArea(this);  // owned by this window
  scroll_area_->setFrameShape(QFrame::NoFrame);
  scroll_area_->setWidgetResizable(false);
  scroll_area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Where the picture does not reach, the window's own colour shows.
  scroll_area_->viewport()->setBackgroundRole(QPalette::Window);
  scroll_area_->viewport()->setAutoFillBackground(true);
  layout->addWidget(scroll_area_);

  Image1 = new PictureImage(view_, scroll_area_);  // owned by the scroll area
  scroll_area_->setWidget(Image1);

  HandlerGuard& guard = form1_.guard();
  zoom_ = new PictureZoom(*this, kind_.caption, *scroll_area_, *Image1, view_, guard);  // owned
  view_.SetFigures([this] { return FiguresUnderWay(); });
  connect(Image1, &PictureImage::MouseDown, this, guard.Slot(this, &TPictureForm::Image1MouseDown));
  connect(Image1, &PictureImage::MouseMove, this, guard.Slot(this, &TPictureForm::Image1MouseMove));
  connect(Image1, &PictureImage::MouseUp, this, guard.Slot(this, &TPictureForm::Image1MouseUp));
  connect(Image1, &PictureImage::PressLost, this, guard.Slot(this, &TPictureForm::Image1PressLost));
  // A rubber line ends with its press, whether or not the release draws over it.
  const auto repaint_traced = [this] {
    const QRect traced = view_.TakeTracedRect();
    if (!traced.isEmpty()) Image1->update(traced);
  };
  connect(Image1, &PictureImage::MouseUp, this, repaint_traced);
  connect(Image1, &PictureImage::PressLost, this, repaint_traced);
  connect(Image1, &PictureImage::Click, this, guard.Slot(this, &TPictureForm::Image1Click));
  connect(Image1, &PictureImage::DblClick, this, guard.Slot(this, &TPictureForm::Image1DblClick));
  SpinEdit1.Bind([this] { MoveSelection(); });
  SpinEdit2.Bind([this] { SpinEdit2Change(); });
  SpinEdit3.Bind([this] { CopySelection(); });
  SpinEdit4.Bind([this] { SaveSelection(); });
}

TPictureForm::~TPictureForm() {
  // QWidget's destructor hides the window, which ends a press under way after this window's own
  // parts are gone: the end must not reach them.
  Image1->disconnect(this);
}

// The view refers to picture_ itself, so the pixels are replaced inside that object and the view
// need only drop its reduced copies.
void TPictureForm::AssignPicture(const Picture& picture) {
  picture_ = picture;
  PictureChanged();
}

void TPictureForm::LoadPicture(const Picture& picture) {
  picture_ = picture;
  canvas_.pen = Pen{};
  canvas_.pen_position = Point{};
  PictureChanged();
}

// The reduced copies are invalidated first, so that the repaint cannot read averages of the old
// pixels.
void TPictureForm::PictureChanged() {
  view_.PictureChanged();
  Image1->SyncToPicture();
}

void TPictureForm::PictureChanged(const PixelRect& area) {
  view_.PictureChanged(area);
  Image1->ShowArea(area);
}

// A reference into the control window, so that EraseFrameIfShown and MoveSelection clear the cell
// itself.
bool& TPictureForm::FrameCell() {
  return IsSource() ? form1_.CheckBox3 : form1_.CheckBox2;
}
bool& TPictureForm::DragCell() {
  return IsSource() ? form1_.CheckBox4 : form1_.CheckBox8;
}
TPictureForm& TPictureForm::Other() {
  return form1_.WindowTo(OutDirection());
}

// The pen keeps `mode` afterwards; code that draws next must set its own, as MoveSelection does.
void TPictureForm::DrawBandRect(Point p1, Point p2, PenMode mode) {
  canvas_.pen.mode = mode;
  PictureChanged(canvas_.Rectangle(p1, p2));
}

void TPictureForm::DrawBandLine(Point p1, Point p2, PenMode mode) {
  canvas_.pen.mode = mode;
  DrawLine(p1, p2);
}

void TPictureForm::SetPenWidth(std::int32_t width) {
  // The erase at the rubber line's end must take out the width that is there.
  const bool rubber_line_shown = form1_.CheckBox5 && Image1->PressUnderWay();
  if (rubber_line_shown) DrawBandLine(SelAnchor, SelCorner, PenMode::NotXor);
  canvas_.pen.width = width;
  if (rubber_line_shown) DrawBandLine(SelAnchor, SelCorner, PenMode::NotXor);
}

void TPictureForm::SpinEdit2Change() {
  DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
}

std::vector<Segment> TPictureForm::FiguresUnderWay() {
  std::vector<Segment> figures;
  if (RubberBandActive || FrameCell()) {
    // The outline's middle lines: the corner columns and rows, one short on the right and bottom.
    const std::int32_t left = std::min(SelAnchor.X, SelCorner.X);
    const std::int32_t right = std::max(SelAnchor.X, SelCorner.X) - 1;
    const std::int32_t top = std::min(SelAnchor.Y, SelCorner.Y);
    const std::int32_t bottom = std::max(SelAnchor.Y, SelCorner.Y) - 1;
    // A drag from (10, 20) to (4, 26) gives columns 4 to 9 and rows 20 to 25. Corners that share a
    // column or row leave right or bottom one short of left or top, and nothing is traced.
    if (left <= right && top <= bottom) {
      figures.push_back({{left, top}, {right, top}});
      figures.push_back({{left, bottom}, {right, bottom}});
      figures.push_back({{left, top}, {left, bottom}});
      figures.push_back({{right, top}, {right, bottom}});
    }
  }
  if (IsLineMode(form1_.Mode()) && form1_.CheckBox5 && Image1->PressUnderWay() &&
      SelAnchor != SelCorner)
    figures.push_back({SelAnchor, SelCorner});
  return figures;
}

// Erasing is the same NotXor drawing, so without this check a window that holds no frame would
// gain one.
void TPictureForm::EraseFrameIfShown() {
  if (!FrameCell()) return;
  SpinEdit2.Raise();
  FrameCell() = false;
}

}  // namespace zorven
