// Open Picture: a BMP, JPEG, PNG, TIFF or WebP file becomes the new SOURCE, RESULT is emptied to
// its size, and the pictures from before stay for Undo.

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <exception>
#include <optional>

#include "app/control_window.h"
#include "app/picture_dialogs.h"
#include "app/spare_memory.h"
#include "files/picture_files.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"

namespace zorven {
namespace {

// The kind of a file is told by its name alone: these are looked for anywhere in the full path,
// case-sensitively, so a name can pass both tests or neither.
bool ContainsAny(const QString& name, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    if (name.contains(QLatin1String(part), Qt::CaseSensitive)) return true;
  }
  return false;
}
bool NamesJpeg(const QString& name) {
  return ContainsAny(name, {".jpg", ".JPG", ".jpeg", ".JPEG"});
}
bool NamesBitmap(const QString& name) {
  return ContainsAny(name, {".bmp", ".BMP"});
}

// The kinds read beyond BMP and JPEG, by the name's extension in any case. Such a file is read as
// its first bytes say, so that a JPEG named photo.png opens as well as a PNG does.
bool NamesOtherKind(const QString& name) {
  const QString extension = QFileInfo(name).suffix().toLower();
  return extension == "png" || extension == "tif" || extension == "tiff" || extension == "webp";
}

}  // namespace

void TForm1::Button4Click() {
  const std::optional<QString> chosen =
      platform().GetOpenFileName(this, QString::fromLatin1(OpenPictureDialog1.filter));
  if (chosen) OpenPictureFile(*chosen);
}

void TForm1::OpenPictureFile(const QString& name, KindBy kind_by) {
  if (!name.isEmpty() && CheckBox3) {
    Form2->EraseFrameIfShown();
    CheckBox4 = false;
  }
  const bool jpeg = NamesJpeg(name);
  const bool bitmap = NamesBitmap(name);
  std::optional<PictureFormat> by_content;
  if (!jpeg && !bitmap && (kind_by == KindBy::NameThenContent || NamesOtherKind(name))) {
    by_content = FormatOfFileContent(name);
  }
  // When both pass, both loads run, the bitmap load after the JPEG load.
  if (jpeg) LoadPicture(name, PictureFormat::Jpeg);
  if (bitmap) LoadPicture(name, PictureFormat::Bmp);
  if (by_content) LoadPicture(name, *by_content);
  if (!jpeg && !bitmap && !by_content) {
    platform().ShowMessage(this,
                           QStringLiteral("Please open a valid bitmap .BMP or .JPEG /JPG file"));
    return;
  }
  Pen& pen = Form2->GetCanvas().pen;
  if (RadioButton1->isChecked()) {
    pen.mode = PenMode::NotXor;
  } else {
    pen.color = EmptyColor;
    pen.mode = PenMode::Copy;
  }
  // The new picture's pen is fresh, one pixel wide; the drawing modes draw in the track bar's.
  if (IsDrawingMode(Mode())) pen.width = TrackBar1->value();
}

void TForm1::LoadPicture(const QString& file_name, PictureFormat format) {
  Form2->show();
  Form3->show();
  Button6->setEnabled(false);
  TryAgainReset();
  try {
    const Picture loaded = ReadPictureFile(file_name, format);
    TakeUndoSnapshot();
    SetUndoAvailable(true, false);
    CheckBox6 = false;
    CheckBox7 = false;
    Form2->LoadPicture(loaded);
    const Picture& source = Form2->Bitmap();
    Picture& result = Form3->Bitmap();
    if (CheckBox1) {
      // Emptied to nothing and grown again: all EmptyColor, at SOURCE's size.
      result.SetWidth(0);
      result.SetHeight(0);
      result.SetWidth(source.Width());
      result.SetHeight(source.Height());
    } else {
      // RESULT keeps its pixels and never shrinks.
      if (result.Width() < source.Width()) result.SetWidth(source.Width());
      if (result.Height() < source.Height()) result.SetHeight(source.Height());
    }
    Form3->PictureChanged();
    PrepareSpareMemorySoon(*this);
  } catch (const std::exception& error) {
    platform().ShowMessage(this, QStringLiteral("Please use valid pictures with valid filenames ") +
                                     QString::fromUtf8(error.what()));
  }
}

}  // namespace zorven
