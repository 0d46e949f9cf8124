#include "toolkit/background_work.h"

#include <QFutureWatcher>
#include <QPromise>

#include <memory>

namespace zorven {

BackgroundWork::BackgroundWork() {
  pool_.setMaxThreadCount(1);
}

BackgroundWork::~BackgroundWork() {
  pool_.waitForDone();
}

void BackgroundWork::Run(QObject* context, std::function<void()> work,
                         std::function<void(std::exception_ptr)> done) {
  auto promise = std::make_shared<QPromise<void>>();
  auto error = std::make_shared<std::exception_ptr>();
  // The watcher lives on the GUI thread with the context, and goes with it: a piece of work
  // that ends after its context is gone reports to no one.
  auto* watcher = new QFutureWatcher<void>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, error, done = std::move(done)] {
                     watcher->deleteLater();
                     done(*error);
                   });
  watcher->setFuture(promise->future());
  promise->start();
  pool_.start([promise, error, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      *error = std::current_exception();
    }
    // Finishing publishes the error to the GUI thread, which reads it only after this.
    promise->finish();
  });
}

}  // namespace zorven
