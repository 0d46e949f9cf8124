#include "picture_windows/result_window.h"

#include "picture_windows/source_window.h"
#include "shared_state/control_state.h"

namespace zorven {

namespace {
// The picture stored with the window; creation replaces it before it is ever shown.
constexpr std::int32_t kStoredWidth = 353;
constexpr std::int32_t kStoredHeight = 300;
}  // namespace

TForm3::TForm3(ControlState& form1, TForm2& source)
    : TPictureForm(form1, {false, QStringLiteral("RESULT"), QRect(393, 256, 405, 303)},
                   Picture(kStoredWidth, kStoredHeight)) {
  FormCreate(source);
}

void TForm3::FormCreate(const TForm2& source) {
  // Emptied to nothing and grown again: every pixel is EmptyColor, at SOURCE's size.
  Picture& result = Bitmap();
  result.SetHeight(0);
  result.SetWidth(0);
  result.SetHeight(source.Bitmap().Height());
  result.SetWidth(source.Bitmap().Width());
  PictureChanged();
  form1_.UndoSource = source.Bitmap();
  form1_.UndoResult = result;
}

}  // namespace zorven
