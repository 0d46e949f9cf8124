#include "components/cool_form.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

#include "components/mask_stream.h"

namespace zorven {
namespace {

// Qt's rectangles hold their width in an int; no screen comes near this.
constexpr std::int32_t kOutlineLimit = 1 << 24;

std::int32_t Clamped(std::int32_t v) {
  return std::clamp(v, -kOutlineLimit, kOutlineLimit);
}

// Up to `count` bytes of the stream, read as they arrive: a count larger than the stream
// allocates no more than the stream holds.
std::vector<std::uint8_t> ReadUpTo(QIODevice& stream, std::uint32_t count) {
  constexpr qint64 kChunk = 1 << 16;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < count) {
    const qint64 want = std::min<qint64>(kChunk, count - bytes.size());
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(want));
    const qint64 got = stream.read(reinterpret_cast<char*>(bytes.data() + at), want);
    bytes.resize(at + static_cast<std::size_t>(std::max<qint64>(got, 0)));
    if (got < want) break;
  }
  return bytes;
}

}  // namespace

QRegion OutlineOf(const MaskRegion& region) {
  std::vector<MaskRect> clamped;
  clamped.reserve(region.Rects().size());
  for (const MaskRect& r : region.Rects()) {
    clamped.push_back({Clamped(r.left), Clamped(r.top), Clamped(r.right), Clamped(r.bottom)});
  }
  // Banded again, since clamping can empty rectangles; setRects keeps the list as given.
  const MaskRegion banded = MaskRegion::UnionOf(clamped);
  if (banded.IsEmpty()) return QRegion(-1, -1, 1, 1);
  std::vector<QRect> rects;
  rects.reserve(banded.Rects().size());
  for (const MaskRect& r : banded.Rects()) {
    rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  }
  QRegion outline;
  outline.setRects(rects.data(), static_cast<int>(rects.size()));
  return outline;
}

TCoolForm::TCoolForm(QWidget* owner) : QWidget(owner), mask_(std::make_unique<TRegionType>()) {
  mask_->Owner = this;
  // The component paints its picture only; it never erases the window's background.
  setAttribute(Qt::WA_NoSystemBackground);
  if (owner) SetParent(owner);
}

TCoolForm::~TCoolForm() {
  if (parentWidget()) parentWidget()->removeEventFilter(this);
}

void TCoolForm::SetMask(std::unique_ptr<TRegionType> mask) {
  if (!mask) return;
  mask_ = std::move(mask);
  mask_->Owner = this;
}

void TCoolForm::SetTop(int /*value*/) {
  move(x(), 0);
}

void TCoolForm::SetLeft(int /*value*/) {
  move(0, y());
}

void TCoolForm::SetWidth(int value) {
  resize(value, height());
}

void TCoolForm::SetHeight(int value) {
  resize(width(), value);
}

void TCoolForm::SetParent(QWidget* parent) {
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  const bool shown = !isHidden();
  setParent(parent);
  if (shown) show();  // a new parent hides a widget; the component keeps its visibility
  if (parent) {
    if (parent->isWindow()) {
      const bool parent_shown = parent->isVisible();
      parent->setWindowFlag(Qt::FramelessWindowHint, true);
      if (parent_shown) parent->show();  // a change of window flags hides the window
    }
    parent->installEventFilter(this);
    FillParent();
  }
  SetTop(0);
  SetLeft(0);
}

void TCoolForm::FillParent() {
  setGeometry(parentWidget()->rect());
}

bool TCoolForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) FillParent();
  return false;
}

void TCoolForm::ReadMask(QIODevice& stream) {
  mask_->Handle.reset();
  std::uint8_t count_bytes[kMaskCountBytes];
  const qint64 got = stream.read(reinterpret_cast<char*>(count_bytes), sizeof count_bytes);
  const std::optional<std::uint32_t> count =
      ReadMaskCount(std::span(count_bytes, static_cast<std::size_t>(std::max<qint64>(got, 0))));
  if (!count || *count == 0) return;
  raw_mask_ = ReadUpTo(stream, *count);
  if (raw_mask_.size() < *count) return;
  mask_->Handle = ReadRegionData(raw_mask_).region;
  if (mask_->Handle && parentWidget()) parentWidget()->setMask(OutlineOf(*mask_->Handle));
}

void TCoolForm::WriteMask(QIODevice& stream) const {
  const std::vector<std::uint8_t> bytes = MaskStream(mask_->Handle);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void TCoolForm::SetPicture(const QImage& picture) {
  picture_ = picture;
  MaskPictureChanged();
}

void TCoolForm::MaskPictureChanged() {
  mask_->Handle.reset();
}

void TCoolForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QWidget* const form = window();
  QWindow* const handle = form->windowHandle();
  // startSystemMove needs a window manager; without one we move the window ourselves.
  if (handle && handle->startSystemMove()) return;
  manual_drag_grab_ = event->globalPosition().toPoint() - form->frameGeometry().topLeft();
}

void TCoolForm::mouseMoveEvent(QMouseEvent* event) {
  if (manual_drag_grab_ && (event->buttons() & Qt::LeftButton)) {
    window()->move(event->globalPosition().toPoint() - *manual_drag_grab_);
  }
}

void TCoolForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) manual_drag_grab_.reset();
}

void TCoolForm::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) return;
  QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace zorven
