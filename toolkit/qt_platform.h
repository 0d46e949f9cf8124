#pragma once

#include "toolkit/background_work.h"
#include "toolkit/platform.h"

namespace zorven {

// The platform of a real desktop: Qt's file dialogs and message boxes, the system clipboard and
// the default browser; one worker thread for saves, which the program waits for when it ends.
class QtPlatform final : public Platform {
 public:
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
  BackgroundWork background_;
};

}  // namespace zorven
