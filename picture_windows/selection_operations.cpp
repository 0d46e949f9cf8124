// What the commands do with the selected rectangle of a picture window: move it to the other
// picture, copy it to the clipboard, save it as a bitmap file.

#include <QImage>
#include <QPushButton>

#include "engine/pixel_moves.h"
#include "files/picture_files.h"
#include "picture_windows/picture_window.h"
#include "shared_state/control_state.h"

namespace zorven {
namespace {

// The frame drawn back into the picture when the scope ends, however it ends.
class FrameBack {
 public:
  explicit FrameBack(TPictureForm& window) : window_(window) {}
  ~FrameBack() { window_.DrawBandRect(window_.SelAnchor, window_.SelCorner, PenMode::NotXor); }
  FrameBack(const FrameBack&) = delete;
  FrameBack& operator=(const FrameBack&) = delete;

 private:
  TPictureForm& window_;
};

QImage ClipboardImage(const Picture& block) {
  if (block.IsEmpty()) return {};
  const QImage view(reinterpret_cast<const uchar*>(block.Bits()), block.Width(), block.Height(),
                    static_cast<qsizetype>(block.Width()) * 4, QImage::Format_RGBX8888);
  // A deep copy in the format other programs take most readily.
  return view.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TriggerCounter& TPictureForm::UndoSnapshotCounter() {
  return IsSource() ? form1_.SpinEdit3 : form1_.SpinEdit2;
}

void TPictureForm::WithoutSelectionFrame(const std::function<void(const Picture&)>& use) {
  if (!FrameCell()) {
    use(picture_);
    return;
  }
  DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
  const FrameBack frame_back(*this);
  use(picture_);
}

Picture TPictureForm::SelectedBlock() {
  Picture block;
  // The user selected the picture, not the frame: the block holds the pixels under it.
  WithoutSelectionFrame(
      [&](const Picture& picture) { block = CopyBlock(picture, SelAnchor, SelCorner); });
  return block;
}

void TPictureForm::MoveSelection() {
  DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
  DragCell() = false;
  // The frame is gone, so the snapshot holds none.
  UndoSnapshotCounter().Raise();
  canvas_.pen.mode = PenMode::Copy;
  TPictureForm& target = Other();
  // Every position from one drag point to the other, both included; the order of visits does
  // not matter, since each position moves on its own.
  const PixelRect moved = MoveRectangle(picture_, target.Bitmap(), LastPoint, ReleasePoint);
  PictureChanged(moved);
  target.PictureChanged(moved);
  SelAnchor = SelCorner = Point{-5, -5};
  form1_.Button3->setEnabled(false);
  form1_.Button9->setEnabled(false);
  FrameCell() = false;
}

void TPictureForm::CopySelection() {
  form1_.platform().SetClipboardImage(ClipboardImage(SelectedBlock()));
}

void TPictureForm::SaveSelection() {
  const SaveFormat format = form1_.SavePictureDialog1Format;
  // A soft cut-out's backdrop: the other picture's same rectangle.
  Picture other;
  if (format == SaveFormat::PngSoftCutout) {
    Other().WithoutSelectionFrame(
        [&](const Picture& picture) { other = CopyBlock(picture, SelAnchor, SelCorner); });
  }
  form1_.SavePicture(form1_.SavePictureDialog1FileName, SelectedBlock(), format, other);
}

}  // namespace zorven
