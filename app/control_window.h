#pragma once

#include <QString>
#include <QWidget>

#include "app/tool_mode.h"
#include "engine/picture.h"
#include "engine/seed_fill.h"
#include "files/picture_files.h"
#include "toolkit/handler_guard.h"
#include "toolkit/platform.h"
#include "toolkit/trigger_counter.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace zorven {

class ClickLabel;
struct PictureDialog;
class TForm2;
class TForm3;
class TForm4;
class TPictureForm;

// The control window "ZORVEN V1": the buttons, the DEPTH track bar and the tool modes, and the
// state that the windows share. The shared state keeps the names under which the windows know
// it: the hidden cells (flags, pick points) are plain fields here, and the trigger counters run
// their operation as they are raised.
class TForm1 : public QWidget {
 public:
  TForm1(Platform& platform, HandlerGuard& guard);
  ~TForm1() override;

  // The picture windows, created after this one; set once both exist.
  void SetPictureWindows(TForm2* source, TForm3* result);
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  // The Help window, created after the picture windows; set once it exists.
  TForm4* Form4 = nullptr;

  Platform& platform() { return platform_; }
  HandlerGuard& guard() { return guard_; }

  // --- Visible controls, created in this order (owned by the window). ---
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

  // --- Handlers. ---
  void FormCreate();
  void Button1Click();  // Help
  void Button4Click();  // Open Picture
  // How Open Picture tells a file's kind: by its name alone for the dialog's choice; for a file
  // from the desktop (the command line, a drop), offered as a picture whatever its name, by its
  // first bytes when the name passes neither name test.
  enum class KindBy { Name, NameThenContent };
  // Open Picture's work once a file is chosen, also for a file from the command line or a drop.
  void OpenPictureFile(const QString& name, KindBy kind_by = KindBy::Name);
  void Button7Click();   // Try Again
  void Button16Click();  // Undo
  void Button17Click();  // Redo
  void Depth1Change();
  void Label4Click();  // the maker's web page
  void Label8Click();  // MIN
  void Label9Click();  // MAX
  // The click of the mode button of `mode`; it runs only when that button becomes checked.
  void RadioButtonClick(ToolMode mode);
  void TrackBar1Change();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change();
  void SpinEdit4Change();
  void SpinEdit5Change();
  void Button3Click();   // Move Rect []
  void Button6Click();   // COPY
  void Button9Click();   // Save GROP As..
  void Button15Click();  // Save Source As .BMP
  void Button14Click();  // Save Source As .JPG/JPEG
  void Button2Click();   // Save Result As .BMP
  void Button5Click();   // Save Result As .JPG/JPEG
  void Button8Click();   // EXIT

  // The window of the last press: SOURCE when CheckBox9 is checked, RESULT otherwise.
  TPictureForm& ActivePictureForm();

  // The tool mode whose button is checked.
  ToolMode Mode() const;

  // The SOURCE/RESULT choices by direction: the window that pixels come from and the one they go
  // to, the pick point of the first (the cells of the last press in it) and its seed-fill counter.
  TPictureForm& WindowFrom(Direction direction);
  TPictureForm& WindowTo(Direction direction);
  Point PickPoint(Direction from) const;
  void SetPickPoint(Direction from, Point p);
  TriggerCounter& SeedFillCounter(Direction from);

  // Button7 hidden, disabled and captioned with the offer text.
  void TryAgainReset();
  // Button7 shown, disabled and captioned with the offer text.
  void TryAgainOffer();
  // Copies SOURCE and RESULT into UndoSource and UndoResult.
  void TakeUndoSnapshot();
  // Before an extraction: all four snapshots hold the current pair.
  void TakeExtractionSnapshots();
  void SetUndoAvailable(bool undo, bool redo);
  // The pictures changed: the picture windows show them anew.
  void PicturesChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void SetTabOrder();
  void ConnectHandlers();
  void ConnectToolModes();
  void ConnectCommands();
  void SaveWholePicture(TPictureForm& window, const PictureDialog& dialog);
  void FormClose();
  void RunSeedFill(Direction direction);
  void LoadPicture(const QString& file_name, PictureFormat format);
  void SeedFillTryAgain();
  void WholeImageTryAgain();

  Platform& platform_;
  HandlerGuard& guard_;
};

}  // namespace zorven
