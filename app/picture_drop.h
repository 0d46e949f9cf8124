#pragma once

#include <QObject>
#include <QString>
#include <initializer_list>
#include <optional>

class QDropEvent;
class QWidget;

namespace zorven {

class TForm1;

// A picture file dragged from a file manager onto one of the given windows opens as if it had
// been chosen with Open Picture, and only while Open Picture is enabled: the drag is accepted
// only then. Only a local file qualifies; of several files, the first is opened.
class PictureDropTarget : public QObject {
 public:
  PictureDropTarget(TForm1& form1, std::initializer_list<QWidget*> windows);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QString> FileToOpen(const QDropEvent& event) const;
  std::optional<QString> Take(QDropEvent& event) const;

  TForm1& form1_;
};

}  // namespace zorven
