#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zorven {

// Everything that needs a person or the desktop: file dialogs, message boxes, the clipboard and
// the web browser; and the worker thread that saves run on. The program uses the Qt implementation;
// tests use a scripted one, so that no test ever waits for a dialog.
class Platform {
 public:
  virtual ~Platform() = default;

  // A file name to open, chosen with a dialog using a filter in the "Description|patterns|..."
  // form; nullopt when the user cancels. The name need not exist: reading it reports that.
  virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter) = 0;
  // What a save dialog gives back: the name, and which entry of its filter was chosen, counted
  // from 1 as the classic dialogs count.
  struct SaveFileChoice {
    QString name;
    int filter_index = 1;
  };
  // A file name to save under and the filter entry chosen; default_suffixes (without the dot)
  // hold, for each entry of the filter in turn, the extension added to a name typed without one
  // while that entry is chosen. nullopt when the user cancels.
  virtual std::optional<SaveFileChoice> GetSaveFileName(QWidget* parent, const QString& filter,
                                                        const QStringList& default_suffixes) = 0;
  // A message box captioned with the application title, with one OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  virtual void SetClipboardImage(const QImage& image) = 0;
  // False when no browser could be started.
  virtual bool OpenWebPage(const QUrl& url) = 0;
  // Ends the program as soon as the running handler has returned, without closing its windows
  // (no close event runs).
  virtual void Terminate() = 0;
  // Runs `work` away from the GUI thread, after the work handed over before it, then `done` on
  // the GUI thread with what `work` threw (null when nothing), unless `context` is gone by then
  // (see BackgroundWork). `work` gets copies, never what the GUI thread changes.
  virtual void RunInBackground(QObject* context, std::function<void()> work,
                               std::function<void(std::exception_ptr)> done) = 0;
};

}  // namespace zorven
