#include "toolkit/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include "toolkit/captions.h"
#include "toolkit/dialog_filter.h"

namespace zorven {
namespace {

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtPlatform::GetOpenFileName(QWidget* parent, const QString& filter) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any typed name is accepted; a missing file is reported by the load, with its reason.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QtNameFilters(filter));
  return RunFileDialog(dialog);
}

std::optional<QString> QtPlatform::GetSaveFileName(QWidget* parent, const QString& filter,
                                                   const QString& default_suffix) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QtNameFilters(filter));
  dialog.setDefaultSuffix(default_suffix);
  return RunFileDialog(dialog);
}

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

void QtPlatform::SetClipboardImage(const QImage& image) {
  QApplication::clipboard()->setImage(image);
}

bool QtPlatform::OpenWebPage(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

// exit() rather than quit(): quit() first asks every window to close, and the control window's
// close event must not run.
void QtPlatform::Terminate() {
  QCoreApplication::exit(0);
}

}  // namespace zorven
