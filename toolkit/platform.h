#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace zorven {

// Everything that needs a person or the desktop: file dialogs, message boxes, the clipboard and
// the web browser. The program uses the Qt implementation; tests use a scripted one, so that no
// test ever waits for a dialog.
class Platform {
 public:
  virtual ~Platform() = default;

  // A file name to open, chosen with a dialog using a filter in the "Description|patterns|..."
  // form; nullopt when the user cancels. The name need not exist: reading it reports that.
  virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter) = 0;
  // A file name to save under; default_suffix (without the dot) is added to a name typed without
  // an extension. nullopt when the user cancels.
  virtual std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter,
                                                 const QString& default_suffix) = 0;
  // A message box captioned with the application title, with one OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  virtual void SetClipboardImage(const QImage& image) = 0;
  // False when no browser could be started.
  virtual bool OpenWebPage(const QUrl& url) = 0;
  // Ends the program as soon as the running handler has returned, without closing its windows
  // (no close event runs).
  virtual void Terminate() = 0;
};

}  // namespace zorven
