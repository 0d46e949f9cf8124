#include "aux_windows/splash_window.h"

#include <QFile>

// The stored outline is a resource of this library, which a static build must register itself.
static void RegisterSplashResources() {
  Q_INIT_RESOURCE(splash);
}

namespace zorven {
namespace {

constexpr QPoint kPlace(79, 78);
constexpr QSize kClientSize(756, 341);

}  // namespace

TForm6::TForm6(std::chrono::milliseconds shown_for)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), stay_above_(*this) {
  RegisterSplashResources();
  setAttribute(Qt::WA_ShowWithoutActivating);
  move(kPlace);
  resize(kClientSize);
  QPalette red = palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  setPalette(red);
  setAutoFillBackground(true);

  // As the window is loaded: the component takes its parent (and so its frame away), its size,
  // its visibility, and then its outline.
  CoolForm1 = new TCoolForm(this);
  CoolForm1->SetLeft(0);
  CoolForm1->SetTop(0);
  CoolForm1->SetWidth(kClientSize.width());
  CoolForm1->SetHeight(kClientSize.height());
  CoolForm1->hide();
  QFile mask(":/splash_mask.bin");
  mask.open(QIODevice::ReadOnly);
  CoolForm1->ReadMask(mask);

  Timer1.setInterval(shown_for);
  connect(&Timer1, &QTimer::timeout, this, &TForm6::Timer1Timer);
  FormCreate();
}

void TForm6::FormCreate() {
  Timer1.start();
}

void TForm6::Timer1Timer() {
  hide();
  Timer1.stop();
}

}  // namespace zorven
