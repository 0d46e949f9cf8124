#include "aux_windows/text_window.h"

#include <QFile>
#include <QPlainTextEdit>

#include "toolkit/auto_scroll.h"
#include "toolkit/click_label.h"
#include "toolkit/frame_placement.h"
#include "toolkit/handler_guard.h"
#include "toolkit/vcl_look.h"
#include "toolkit/web_address.h"
#include "toolkit/web_page.h"

// The texts are compiled into the program's static library, where nothing refers to them by
// name: they are registered before the first read. Q_INIT_RESOURCE works only outside a namespace.
static void RegisterTextResources() {
  Q_INIT_RESOURCE(texts);
}

namespace zorven {
namespace {

QString ResourceText(const QString& name) {
  RegisterTextResources();
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

TTextForm::TTextForm(Platform& platform, HandlerGuard& guard, const TextWindowKind& kind)
    : QWidget(nullptr, Qt::Window), guard_(guard), platform_(platform) {
  setWindowTitle(kind.caption);
  setFont(WindowFont(11));
  // Only the control window ends the program; closing this one hides it, also when no other
  // window of ours counts as a main window.
  setAttribute(Qt::WA_QuitOnClose, false);
  new FramePlacement(*this, kind.frame_geometry);  // owned by this window
  new AutoScroll(*this);                           // owned by this window
}

void TTextForm::MakeVisible() {
  if (isVisible()) return;
  show();
  activateWindow();
}

void TTextForm::Label13Click() {
  OpenWebPage(platform_);
}

QPlainTextEdit* TTextForm::CreateMemo(QRect geometry, const QString& text_resource) {
  auto* memo = Place<QPlainTextEdit>(this, geometry, ResourceText(text_resource));
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  return memo;
}

ClickLabel* TTextForm::CreateLink(QRect geometry) {
  auto* link = Place<ClickLabel>(this, geometry,
                                 QStringLiteral("    Click here to visit   ") +
                                     QString::fromLatin1(kWebAddress) + QStringLiteral("      "));
  SetBackgroundColor(link, clWhite);
  connect(link, &ClickLabel::Clicked, this, guard_.Slot(this, &TTextForm::Label13Click));
  return link;
}

}  // namespace zorven
