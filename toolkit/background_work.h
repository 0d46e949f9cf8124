#pragma once

#include <QObject>
#include <QThreadPool>

#include <exception>
#include <functional>

namespace zorven {

// One worker thread for work that must not hold up the windows (a PNG save). Work runs in the
// order it is handed over, one piece at a time; when a piece ends, `done` runs on the GUI thread
// with what the work threw (null when nothing), unless `context` is gone by then. The work must
// touch nothing that the GUI thread changes: it gets copies. Going away, this waits for the
// work handed over to end, so that no file is left half written.
class BackgroundWork {
 public:
  BackgroundWork();
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Run(QObject* context, std::function<void()> work,
           std::function<void(std::exception_ptr)> done);

 private:
  QThreadPool pool_;
};

}  // namespace zorven
