// One level of history for the pair (SOURCE, RESULT): Undo, Redo and the undo snapshot.

#include <QPushButton>

#include "app/control_window.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"

namespace zorven {

void TForm1::Button16Click() {
  CheckBox6 = false;
  CheckBox7 = false;
  CheckBox4 = false;
  Button4->setEnabled(true);
  TryAgainReset();
  // The frames go first, so that the pair kept for Redo holds no frame.
  Form2->EraseFrameIfShown();
  Form3->EraseFrameIfShown();
  RedoSource = Form2->Bitmap();
  RedoResult = Form3->Bitmap();
  Form2->AssignPicture(UndoSource);
  Form3->AssignPicture(UndoResult);
  SetUndoAvailable(false, true);
}

void TForm1::Button17Click() {
  Form2->AssignPicture(RedoSource);
  Form3->AssignPicture(RedoResult);
  SetUndoAvailable(true, false);
}

void TForm1::SpinEdit2Change() {
  TakeUndoSnapshot();
  SetUndoAvailable(true, false);
}

void TForm1::SpinEdit3Change() {
  TakeUndoSnapshot();
  SetUndoAvailable(true, false);
}

void TForm1::SpinEdit5Change() {
  SetUndoAvailable(true, false);
}

}  // namespace zorven
