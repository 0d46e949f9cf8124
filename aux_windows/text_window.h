#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace zorven {

class ClickLabel;
class HandlerGuard;
class Platform;

// What tells the Help and Terms windows apart, besides their controls.
struct TextWindowKind {
  QString caption;
  QRect frame_geometry;  // place and outer size on the screen
};

// A window that carries a fixed text, Help or Terms: a memo the user may type over, a link label
// to the maker's web page and buttons. It is created hidden and never destroyed before the end of
// the run, so closing it only hides it and whatever was typed stays. Made smaller than its
// controls, it scrolls them. Each window creates its own controls, in its own order, with the
// makers below.
class TTextForm : public QWidget {
 public:
  TTextForm(Platform& platform, HandlerGuard& guard, const TextWindowKind& kind);

  // Shows the window and activates it. A window already open is left as it is, even when
  // another window covers it.
  void MakeVisible();

  QPlainTextEdit* Memo1 = nullptr;
  ClickLabel* Label13 = nullptr;

  void Label13Click();

 protected:
  // The memo holding the text of a resource: words wrap at its right edge, no scroll bars (the
  // keyboard moves through the text), Tab moves on to the next control.
  QPlainTextEdit* CreateMemo(QRect geometry, const QString& text_resource);
  // The link label, white behind its caption, opening the maker's web page when clicked.
  ClickLabel* CreateLink(QRect geometry);

  HandlerGuard& guard_;

 private:
  Platform& platform_;
};

}  // namespace zorven
