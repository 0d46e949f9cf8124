// The state that the control window shares with SOURCE and RESULT, below both of them.
#pragma once

#include <QString>

#include "engine/picture.h"
#include "engine/seed_fill.h"
#include "files/picture_files.h"
#include "shared_state/picture_saves.h"
#include "shared_state/tool_mode.h"
#include "toolkit/handler_guard.h"
#include "toolkit/platform.h"
#include "toolkit/trigger_counter.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace zorven {

class ClickLabel;
class TForm2;
class TForm3;
class TForm4;
class TPictureForm;

// What the windows share, under the names they know it by: the control window's controls, its
// hidden cells (flags, pick points), the trigger counters that run their operation as they are
// raised, the undo history and the seed fill. The control window (TForm1) holds it and does the
// operations declared here; the picture windows see only this, so they build below it.
class ControlState {
 public:
  ControlState(Platform& platform, HandlerGuard& guard)
      : platform_(platform), guard_(guard), saves_(platform, guard) {}
  virtual ~ControlState() = default;
  ControlState(const ControlState&) = delete;
  ControlState& operator=(const ControlState&) = delete;

  Platform& platform() { return platform_; }
  HandlerGuard& guard() { return guard_; }

  // The picture windows, created after the control window; set once both exist.
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  // The Help window, created after the picture windows; set once it exists.
  TForm4* Form4 = nullptr;

  // --- Visible controls, created in this order (owned by the control window). ---
  ClickLabel* Label4;
  ClickLabel* Label8;
  ClickLabel* Label9;
  QLabel* Label10;
  QLabel* Label12;
  QLabel* Image1;
  QSlider* Depth1;
  QPushButton* Button4;
  QGroupBox* GroupBox1;
  QPushButton* Button6;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QPushButton* Button7;
  QFrame* Panel1;
  QPushButton* Button9;
  QPushButton* Button15;
  QPushButton* Button14;
  QPushButton* Button2;
  QPushButton* Button5;
  QLabel* Label5;
  QLabel* Label3;
  QLabel* Label11;
  QGroupBox* RadioGroup1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QSlider* TrackBar1;
  QRadioButton* RadioButton1;
  QPushButton* Button3;
  QPushButton* Button16;
  QPushButton* Button17;
  QPushButton* Button8;
  QPushButton* Button1;
  QRadioButton* RadioButton6;

  // --- Hidden cells. ---
  // Pick points as decimal text: x and y of the last press in SOURCE (Label1, Label2) and in
  // RESULT (Label6, Label7).
  QString Label1 = QStringLiteral("-1");
  QString Label2 = QStringLiteral("-2");
  QString Label6 = QStringLiteral("0");
  QString Label7 = QStringLiteral("0");
  bool CheckBox1 = true;   // Open Picture empties RESULT (always on)
  bool CheckBox2 = false;  // RESULT holds a selection frame
  bool CheckBox3 = false;  // SOURCE holds a selection frame
  bool CheckBox4 = false;  // a rectangle drag began or ended in SOURCE
  bool CheckBox5 = false;  // a rubber line is being dragged
  bool CheckBox6 = false;  // a closed region is under way
  bool CheckBox7 = false;  // an open region is under way
  bool CheckBox8 = false;  // a rectangle drag began or ended in RESULT
  bool CheckBox9 = false;  // the active picture window: checked = SOURCE, unchecked = RESULT

  // What SavePictureDialog1 last gave, which Save GROP As.. writes: the name, and the format of
  // the filter entry chosen.
  QString SavePictureDialog1FileName;
  SaveFormat SavePictureDialog1Format = SaveFormat::Bmp;

  // --- Trigger counters. ---
  TriggerCounter SpinEdit1;  // seed fill from SOURCE's pick point into RESULT
  TriggerCounter SpinEdit2;  // undo snapshot
  TriggerCounter SpinEdit3;  // undo snapshot
  TriggerCounter SpinEdit4;  // seed fill from RESULT's pick point into SOURCE
  TriggerCounter SpinEdit5;  // enable Undo, disable Redo

  // --- Shared values. ---
  // One level of history for the pair (SOURCE, RESULT).
  Picture UndoSource, UndoResult, RedoSource, RedoResult;
  // Where the last extraction started and which way it moved: Try Again repeats it from there,
  // whatever was pressed since.
  struct Extraction {
    Direction direction = Direction::SourceToResult;
    Point pick;
  };
  Extraction LastExtraction;
  // The seed fill with what a run leaves for the next: the seed store, RefColor and DepthValue.
  SeedFill Fill;
  std::int32_t DepthValue() const { return Fill.DepthValue; }

  // The SOURCE/RESULT choices by direction: the pick point of the window that pixels come from
  // (the cells of the last press in it) and its seed-fill counter.
  Point PickPoint(Direction from) const;
  void SetPickPoint(Direction from, Point p);
  TriggerCounter& SeedFillCounter(Direction from);

  // Writes a picture as a save dialog's entry says; a PNG in the background (PictureSaves).
  // `other` is the other picture's same block, a soft cut-out's backdrop.
  void SavePicture(const QString& path, const Picture& picture, SaveFormat format,
                   const Picture& other) {
    saves_.Save(Window(), path, picture, format, other);
  }

  // --- What the control window does for the picture windows. ---
  // The control window itself, whose colours the readout takes.
  virtual QWidget& Window() = 0;
  // The tool mode whose button is checked.
  virtual ToolMode Mode() const = 0;
  // The window that pixels go to in `direction`.
  virtual TPictureForm& WindowTo(Direction direction) = 0;
  // Button7 hidden, disabled and captioned with the offer text.
  virtual void TryAgainReset() = 0;
  // Button7 shown, disabled and captioned with the offer text.
  virtual void TryAgainOffer() = 0;
  // Copies SOURCE and RESULT into UndoSource and UndoResult.
  virtual void TakeUndoSnapshot() = 0;
  // Before an extraction: all four snapshots hold the current pair.
  virtual void TakeExtractionSnapshots() = 0;
  virtual void SetUndoAvailable(bool undo, bool redo) = 0;
  // The pictures changed: the picture windows show them anew.
  virtual void PicturesChanged() = 0;

 private:
  Platform& platform_;
  HandlerGuard& guard_;
  PictureSaves saves_;
};

}  // namespace zorven
