#include "app/picture_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/control_window.h"
#include "app/open_later.h"

namespace zorven {

PictureDropTarget::PictureDropTarget(TForm1& form1, std::initializer_list<QWidget*> windows)
    : QObject(&form1), form1_(form1) {
  for (QWidget* window : windows) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
  }
}

std::optional<QString> PictureDropTarget::FileToOpen(const QDropEvent& event) const {
  // Only ever a copy: a file manager may take an accepted move as leave to delete the file.
  if (!form1_.Button4->isEnabled() || !(event.possibleActions() & Qt::CopyAction))
    return std::nullopt;
  const QMimeData* data = event.mimeData();
  const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return std::nullopt;
  return urls.constFirst().toLocalFile();
}

// Accepts the event as a copy when there is a file to open.
std::optional<QString> PictureDropTarget::Take(QDropEvent& event) const {
  std::optional<QString> file = FileToOpen(event);
  if (file) {
    event.setDropAction(Qt::CopyAction);
    event.accept();
  } else {
    event.ignore();
  }
  return file;
}

bool PictureDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:  // a drag enter is a drag move too, and both are drop events
      Take(*static_cast<QDropEvent*>(event));
      return true;
    case QEvent::Drop:
      if (const std::optional<QString> file = Take(*static_cast<QDropEvent*>(event)))
        OpenPictureSoon(form1_, *file);
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace zorven
