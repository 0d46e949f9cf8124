#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "engine/picture.h"
#include "files/picture_files.h"
#include "toolkit/busy_indication.h"
#include "toolkit/handler_guard.h"
#include "toolkit/platform.h"

class QWidget;

namespace zorven {

// The program's saves of a picture, in the format a save dialog's entry stands for. A PNG takes
// seconds for a large picture, so it is written on the platform's worker thread from a copy of
// the picture as it is now (copies share their pixels: taking one costs nothing), while the
// windows go on; the control window shows the busy indication until every save handed over has
// ended, and a failure shows in the program's message box when its save ends. Saves run one
// after the other in the order they were asked for. BMP and JPEG are written at once. Every file
// is replaced completely or not at all.
class PictureSaves : public QObject {
 public:
  PictureSaves(Platform& platform, HandlerGuard& guard) : platform_(platform), guard_(guard) {}

  // `other` is the other picture's same block, the backdrop of a soft cut-out.
  void Save(QWidget& control_window, const QString& path, const Picture& picture, SaveFormat format,
            const Picture& other);

 private:
  Platform& platform_;
  HandlerGuard& guard_;
  int running_ = 0;
  std::optional<BusyIndication> busy_;
};

}  // namespace zorven
