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

std::optional<Platform::SaveFileChoice> QtPlatform::GetSaveFileName(
    QWidget* parent, const QString& filter, const QStringList& default_suffixes) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList name_filters = QtNameFilters(filter);
  dialog.setNameFilters(name_filters);
  // The extension given to a bare name follows the entry chosen, as the file's format does.
  const auto suffix_of = [&](const QString& name_filter) {
    const qsizetype i = name_filters.indexOf(name_filter);
    return i >= 0 && i < default_suffixes.size() ? default_suffixes[i] : QString();
  };
  dialog.setDefaultSuffix(default_suffixes.value(0));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& chosen) { dialog.setDefaultSuffix(suffix_of(chosen)); });
  const std::optional<QString> name = RunFileDialog(dialog);
  if (!name) return std::nullopt;
  const auto index = name_filters.indexOf(dialog.selectedNameFilter());
  return SaveFileChoice{*name, index >= 0 ? static_cast<int>(index) + 1 : 1};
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

void QtPlatform::RunInBackground(QObject* context, std::function<void()> work,
                                 std::function<void(std::exception_ptr)> done) {
  background_.Run(context, std::move(work), std::move(done));
}

}  // namespace zorven
