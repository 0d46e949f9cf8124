#pragma once

#include <QWidget>

#include "shared_state/control_state.h"

namespace zorven {

struct PictureDialog;

// The control window "ZORVEN V1": the buttons, the DEPTH track bar and the tool modes. It holds
// the state that the windows share (ControlState) and does the operations the picture windows ask
// of it.
class TForm1 : public QWidget, public ControlState {
 public:
  TForm1(Platform& platform, HandlerGuard& guard);
  ~TForm1() override;

  // The picture windows, created after this one; set once both exist.
  void SetPictureWindows(TForm2* source, TForm3* result);

  // --- Handlers. ---
  void FormCreate();
  void Button1Click();  // Help
  void Button4Click();  // Open Picture
  // How Open Picture tells a file's kind: by its name alone for the dialog's choice; for a file
  // from the desktop (the command line, a drop), offered as a picture whatever its name, by its
  // first bytes when the name passes neither name test. A name ending in .png, .tif, .tiff or .webp
  // that passes neither is read by its first bytes either way.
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

  // The window that pixels come from in `direction`.
  TPictureForm& WindowFrom(Direction direction);

  // --- What the picture windows ask of the control window. ---
  QWidget& Window() override { return *this; }
  ToolMode Mode() const override;
  TPictureForm& WindowTo(Direction direction) override;
  void TryAgainReset() override;
  void TryAgainOffer() override;
  void TakeUndoSnapshot() override;
  void TakeExtractionSnapshots() override;
  void SetUndoAvailable(bool undo, bool redo) override;
  void PicturesChanged() override;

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
};

}  // namespace zorven
