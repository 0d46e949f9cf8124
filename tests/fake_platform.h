#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <QImage>
#include <QString>
#include <QUrl>

#include "toolkit/background_work.h"
#include "toolkit/platform.h"

namespace zorven::test_support {

// A platform that answers file dialogs from a script and records what the program asked for
// and showed, so that no test waits for a person. A message box blocks the windows and lets them
// go again at once, as a real one does while it shows.
class FakePlatform final : public Platform {
 public:
  // Answers of the next file dialogs, in order; nullopt stands for Cancel.
  std::deque<std::optional<QString>> file_answers;
  // The filter entry that the save dialogs answer with, counted from 1.
  int save_filter_index = 1;
  // Whether asking for a web page starts a browser.
  bool web_page_opens = true;
  // Whether work handed to RunInBackground goes to a real worker thread; otherwise it runs, and
  // its `done` too, before the call returns, so that a test sees a save's file after its click.
  bool real_worker_thread = false;

  std::vector<QString> dialog_filters;
  std::vector<QStringList> save_default_suffixes;
  std::vector<QString> messages;
  std::vector<QImage> clipboard;
  std::vector<QUrl> opened_pages;
  int terminations = 0;

  std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter) override;
  std::optional<SaveFileChoice> GetSaveFileName(QWidget* parent, const QString& filter,
                                                const QStringList& default_suffixes) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void SetClipboardImage(const QImage& image) override;
  bool OpenWebPage(const QUrl& url) override;
  void Terminate() override;
  void RunInBackground(QObject* context, std::function<void()> work,
                       std::function<void(std::exception_ptr)> done) override;

 private:
  std::optional<QString> NextAnswer(const QString& filter);

  // Last, so that it goes first and waits for the work before the rest goes.
  BackgroundWork background_;
};

}  // namespace zorven::test_support
