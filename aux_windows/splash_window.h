#pragma once

#include <QTimer>
#include <QWidget>

#include <chrono>

#include "aux_windows/stay_above.h"
#include "components/cool_form.h"

namespace zorven {

// The splash window: the red lettering of the program's web address, above the other windows,
// shown at the end of its creation until its timer hides it for good. It takes no part in the
// work.
class TForm6 : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kShownFor{4000};

  explicit TForm6(std::chrono::milliseconds shown_for = kShownFor);

  TCoolForm* CoolForm1;
  QTimer Timer1;

  void FormCreate();
  void Timer1Timer();

  const StayAbove& KeepAbove() const { return stay_above_; }

 private:
  StayAbove stay_above_;
};

}  // namespace zorven
