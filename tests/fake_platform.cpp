/*
 * Plays the platform for tests: each call is recorded in a public list or counter, and answers
 * come from values the test set beforehand. Both file dialogs draw on one queue of answers, so a
 * test must queue them in the order the dialogs open, whether for opening or saving.
 */
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zorven::test_support {

std::optional<QString> FakePlatform::NextAnswer(const QString& filter) {
  dialog_filters.push_back(filter);
  if (file_answers.empty()) {
    ADD_FAILURE() << "a file dialog was opened that the test did not expect";
    // The failure is not fatal, so the program under test carries on as if the user had cancelled.
    return std::nullopt;
  }
  // Taken out by swapping: GCC 12 warns, wrongly, that a copied optional<QString> may be unset.
  std::optional<QString> answer;
  answer.swap(file_answers.front());
  file_answers.pop_front();
  return answer;
}

std::optional<QString> FakePlatform::GetOpenFileName(QWidget*, const QString& filter) {
  return NextAnswer(filter);
}

std::optional<Platform::SaveFileChoice> FakePlatform::GetSaveFileName(
    QWidget*, const QString& filter, const QStringList& default_suffixes) {
  // Recorded before the answer is known, so a cancelled dialog leaves its suffixes here too.
  save_default_suffixes.push_back(default_suffixes);
  const std::optional<QString> name = NextAnswer(filter);
  if (!name) return std::nullopt;
  return SaveFileChoice{*name, save_filter_index};
}

void FakePlatform::ShowMessage(QWidget*, const QString& text) {
  messages.push_back(text);
  // A real message box is modal to the whole program: while it shows, every window is blocked
  // and gets no mouse button's release.
  for (const QEvent::Type type : {QEvent::WindowBlocked, QEvent::WindowUnblocked}) {
    // The list is fetched anew for each event type, so a window closed while handling the first is
    // not touched in the second.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QEvent event(type);
      if (window->isVisible()) QApplication::sendEvent(window, &event);
    }
  }
}

void FakePlatform::SetClipboardImage(const QImage& image) {
  clipboard.push_back(image);
}

bool FakePlatform::OpenWebPage(const QUrl& url) {
  opened_pages.push_back(url);
  return web_page_opens;
}

void FakePlatform::Terminate() {
  ++terminations;
}

void FakePlatform::RunInBackground(QObject* context, std::function<void()> work,
                                   std::function<void(std::exception_ptr)> done) {
  if (real_worker_thread) return background_.Run(context, std::move(work), std::move(done));
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  // Null when the work succeeded; called outside the try, so what it throws reaches the caller
  // instead of being taken for a failure of the work.
  done(error);
}

}  // namespace zorven::test_support
