#pragma once

#include "toolkit/platform.h"

namespace zorven {

// The platform of a real desktop: Qt's file dialogs and message boxes, the system clipboard and
// the default browser.
class QtPlatform final : public Platform {
 public:
  std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter) override;
  std::optional<SaveFileChoice> GetSaveFileName(QWidget* parent, const QString& filter,
                                                const QStringList& default_suffixes) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void SetClipboardImage(const QImage& image) override;
  bool OpenWebPage(const QUrl& url) override;
  void Terminate() override;
};

}  // namespace zorven
