// The controls of the control window: places, sizes, captions, looks, start states, tab order.

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/control_window.h"
#include "toolkit/captions.h"
#include "toolkit/click_label.h"
#include "toolkit/vcl_look.h"
#include "toolkit/web_address.h"

namespace zorven {
namespace {

// Plain text format keeps QLabel from guessing whether a caption is rich text.
QLabel* PlainLabel(QWidget* parent, QRect geometry, const QString& text) {
  auto* label = Place<QLabel>(parent, geometry, text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A horizontal track bar with a tick at every value, below the bar.
QSlider* TrackBar(QWidget* parent, QRect geometry, int min, int max, int position) {
  // The range must be set before the value: setValue clamps to the current range, which is 0 to 99
  // on a new slider.
  auto* slider = Place<QSlider>(parent, geometry, Qt::Horizontal);
  slider->setRange(min, max);
  slider->setValue(position);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  return slider;
}

// The small picture of the hidden image control: 48 x 48, 8 bits per pixel with a 256-entry
// palette. Nothing shows or reads it.
QPixmap SmallPalettePicture() {
  // Each pixel holds an index into the palette, not a colour.
  QImage image(48, 48, QImage::Format_Indexed8);
  QList<QRgb> palette;
  for (int i = 0; i < 256; ++i)
    palette.append(qRgb(i, 255 - i, (i * 3) & 0xFF));
  // The palette goes in before the pixels, because setPixel rejects an index that has no entry.
  // With 256 entries, every index masked with 0xFF is valid.
  image.setColorTable(palette);
  // The mask wraps the index: the last pixel, x = 47 and y = 47, gives 235 + 141 = 376, which
  // becomes 120.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x)
      image.setPixel(x, y, static_cast<uint>((x * 5 + y * 3) & 0xFF));
  }
  return QPixmap::fromImage(image);
}

}  // namespace

// Runs once from the constructor, after the window's font and text colour are set and before
// SetTabOrder and ConnectHandlers, which use the pointers filled in here. Places are relative to
// the parent, so a control inside a group box or Panel1 moves with it.
void TForm1::CreateControls() {
  Label4 = Place<ClickLabel>(this, {504, 104, 262, 13},
                             QStringLiteral("Click to visit ") + QString::fromLatin1(kWebAddress) +
                                 QStringLiteral("  for more..."));
  // Starts from the window's own font, so the link differs from it by the underline alone.
  QFont link_font = font();
  link_font.setUnderline(true);
  Label4->setFont(link_font);
  SetTextColor(Label4, palette().color(QPalette::Active, QPalette::WindowText));

  Label8 = Place<ClickLabel>(this, {104, 64, 20, 13}, QStringLiteral("MIN"));
  Label9 = Place<ClickLabel>(this, {456, 64, 23, 13}, QStringLiteral("MAX"));
  Label10 = PlainLabel(this, {240, 48, 71, 13}, QStringLiteral("   DEPTH  : "));
  // This text must match the start position of Depth1: the label shows three times the value, and
  // 60 * 3 = 180. Depth1Change is not connected yet, so it does not fill the label in at the
  // start.
  Label12 = PlainLabel(this, {312, 48, 26, 13}, QStringLiteral(" 180"));
  for (QLabel* label : {Label10, Label12}) {
    SetBackgroundColor(label, clWhite);
    label->setFont(WindowFont(11, true));
  }

  Image1 = Place<QLabel>(this, {488, 104, 17, 17});
  Image1->setPixmap(SmallPalettePicture());
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->hide();

  // With positions from 1 to 256, the label beside DEPTH runs from 3 to 768. Label8 and Label9
  // jump to the ends through minimum() and maximum(), so they follow a change of this range.
  Depth1 = TrackBar(this, {128, 64, 321, 25}, 1, 256, 60);

  // Its left edge lies outside the client area.
  Button4 = Place<QPushButton>(this, {-8, 0, 105, 49}, QStringLiteral("Open Picture"));
  GroupBox1 = Place<QGroupBox>(this, {104, 0, 377, 49}, QStringLiteral("CURRENT COLOR"));
  // Without this the group box would not fill its area with the background colour of its palette.
  GroupBox1->setAutoFillBackground(true);
  Button6 = Place<QPushButton>(this, {0, 64, 97, 25}, QStringLiteral("COPY"));
  Button6->setEnabled(false);

  GroupBox2 = Place<QGroupBox>(this, {488, 48, 297, 49}, QStringLiteral("Save Source "));
  Button15 =
      Place<QPushButton>(GroupBox2, {8, 16, 129, 25}, QStringLiteral("Save Source As   .BMP"));
  Button14 = Place<QPushButton>(GroupBox2, {144, 16, 145, 25},
                                QStringLiteral("  Save Source As .JPG/JPEG  "));
  GroupBox3 = Place<QGroupBox>(this, {488, 0, 297, 49}, QStringLiteral("Save Result "));
  Button2 =
      Place<QPushButton>(GroupBox3, {8, 16, 129, 25}, QStringLiteral("Save Result As   .BMP"));
  Button5 = Place<QPushButton>(GroupBox3, {144, 16, 145, 25},
                               QStringLiteral("  Save Result As .JPG/JPEG  "));

  // The start caption lasts until TryAgainReset, TryAgainOffer or Depth1Change replaces it.
  // Depth1Change enables the button without showing it; TryAgainOffer is what makes it visible.
  Button7 =
      Place<QPushButton>(this, {104, 88, 377, 33}, QString::fromLatin1(kTryAgainStartCaption));
  Button7->setEnabled(false);
  Button7->hide();

  // Parent of all six mode buttons. Radio buttons with the same parent exclude each other, so
  // moving one elsewhere would let two modes be checked at once.
  Panel1 = Place<QFrame>(this, {0, 128, 793, 97});
  Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Panel1->setLineWidth(1);
  Panel1->setFont(WindowFont(11));
  SetTextColor(Panel1, clBlack);

  // Created here, but last in the tab order.
  Button9 = Place<QPushButton>(this, {0, 96, 97, 25}, QStringLiteral("Save GROP As.."));
  Button9->setEnabled(false);

  // Matches the start position of TrackBar1, which is 2; both start hidden, as does the Size
  // label.
  Label5 = PlainLabel(Panel1, {536, 20, 8, 13}, QStringLiteral("2"));
  Label5->setFont(WindowFont(12, true));
  SetTextColor(Label5, clBlack);
  Label5->hide();
  Label3 = PlainLabel(Panel1, {512, 20, 20, 13}, QStringLiteral("Size"));
  SetBackgroundColor(Label3, palette().color(QPalette::Active, QPalette::HighlightedText));
  SetTextColor(Label3, clBlack);
  Label3->hide();
  Label11 =
      PlainLabel(Panel1, {192, 32, 256, 13},
                 QStringLiteral("   Click-And-Drag to draw lines, Double Click to finish   "));
  SetBackgroundColor(Label11, clSilver);

  // A heading strip 17 pixels high: the mode buttons are its siblings, not its children, so it
  // plays no part in their grouping.
  RadioGroup1 =
      Place<QGroupBox>(Panel1, {24, 0, 585, 17}, QStringLiteral("DRAW    ' DON'T CROSS ' LINES"));
  SetBackgroundColor(RadioGroup1, clTeal);
  SetTextColor(RadioGroup1, clWhite);

  RadioButton2 =
      Place<QRadioButton>(Panel1, {16, 16, 161, 17}, QStringLiteral("FREE DRAW / ERASER"));
  RadioButton3 = Place<QRadioButton>(Panel1, {16, 32, 89, 17}, QStringLiteral("SINGLE LINE"));
  RadioButton4 = Place<QRadioButton>(Panel1, {192, 16, 121, 17}, QStringLiteral("CLOSED REGIONS "));
  RadioButton5 = Place<QRadioButton>(Panel1, {352, 16, 97, 17}, QStringLiteral("OPEN REGION"));
  TrackBar1 = TrackBar(Panel1, {456, 32, 153, 25}, 1, 20, 2);
  TrackBar1->hide();
  RadioButton1 = Place<QRadioButton>(
      Panel1, {104, 72, 681, 17},
      QStringLiteral("Double Click the desired color or Click-And-Drag to define rectangular "
                     "areas you want to move"));
  RadioButton1->setFont(WindowFont(13, true));
  // Checked before ConnectHandlers runs, so the start mode is set without a mode handler being
  // called. While this button is checked, Try Again repeats a seed fill; with RadioButton6 it
  // repeats the whole-image move.
  RadioButton1->setChecked(true);
  Button3 = Place<QPushButton>(Panel1, {0, 68, 97, 25}, QStringLiteral("Move Rect []"));
  Button3->setEnabled(false);
  // Undo and Redo start disabled because the four snapshots are still empty pictures;
  // SetUndoAvailable switches the two together.
  Button16 = Place<QPushButton>(Panel1, {624, 0, 97, 33}, QStringLiteral("Undo"));
  Button16->setEnabled(false);
  Button17 = Place<QPushButton>(Panel1, {624, 32, 97, 33}, QStringLiteral("Redo"));
  Button17->setEnabled(false);
  Button8 = Place<QPushButton>(Panel1, {752, 0, 41, 25}, QStringLiteral("EXIT"));
  Button1 = Place<QPushButton>(Panel1, {752, 32, 41, 17}, QStringLiteral("Help"));
  RadioButton6 = Place<QRadioButton>(Panel1, {16, 48, 433, 17},
                                     QStringLiteral("Double Click to move from the WHOLE IMAGE"));
  SetBackgroundColor(RadioButton6, clTeal);
  SetTextColor(RadioButton6, clWhite);
}

// Without this, Tab would follow the order of creation, starting at the labels' neighbours rather
// than at Depth1. A new control that takes the focus needs a place in this list.
void TForm1::SetTabOrder() {
  QWidget* const order[] = {
      Depth1,       Button4,      GroupBox1,    Button6,      GroupBox2,    Button15,
      Button14,     GroupBox3,    Button2,      Button5,      Button7,      Panel1,
      RadioGroup1,  RadioButton2, RadioButton3, RadioButton4, RadioButton5, TrackBar1,
      RadioButton1, Button3,      Button16,     Button17,     Button8,      Button1,
      RadioButton6, Button9,
  };
  // Links neighbours pair by pair, 25 links for the 26 entries. The links must be made from front
  // to back, since each one places its second widget right after its first.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget::setTabOrder(order[i], order[i + 1]);
  }
}

}  // namespace zorven
