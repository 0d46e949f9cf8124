#pragma once

#include <memory>

#include "app/control_window.h"
#include "app/live_preview.h"
#include "aux_windows/help_window.h"
#include "aux_windows/splash_window.h"
#include "aux_windows/terms_window.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/handler_guard.h"
#include "toolkit/platform.h"

namespace zorven {

// The windows of a run, created in their order: the control window, then SOURCE, then RESULT,
// then Help and Terms, then the splash, each with everything its creation does. SOURCE, RESULT
// and the splash show themselves once created; Help and Terms stay hidden until asked for; the
// control window is shown when the program starts handling events. Destroying this releases
// them all.
class ApplicationWindows {
 public:
  explicit ApplicationWindows(Platform& platform);

  HandlerGuard guard;
  TForm1 Form1;
  TForm2 Form2;
  TForm3 Form3;
  TForm4 Form4;
  TForm5 Form5;
  TForm6 Form6;  // the splash, created last
  // What Try Again would give, shown while DEPTH moves; it goes first, before the windows it
  // watches.
  std::unique_ptr<LivePreview> Preview;
};

}  // namespace zorven
