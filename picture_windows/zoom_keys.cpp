/*
 * Binds shortcuts to zoom actions for two picture windows and decides at each key press which of
 * them is meant. A key runs its stored action through the guard on the window found by the
 * pointer, or else on the remembered one. Window activations and mouse presses on the images keep
 * that memory current.
 */
#include "picture_windows/zoom_keys.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <array>
#include <functional>

#include "picture_windows/picture_image.h"
#include "picture_windows/picture_window.h"
#include "picture_windows/picture_zoom.h"
#include "toolkit/handler_guard.h"
#include "toolkit/key_shortcuts.h"

namespace zorven {
namespace {

class ZoomKeys : public QObject {
 public:
  ZoomKeys(QWidget& owner, HandlerGuard& guard, TPictureForm& source, TPictureForm& result)
      : QObject(&owner),
        guard_(guard),
        keys_(new KeyShortcuts(owner)),  // owned by `owner`
        windows_{&source, &result},
        last_active_(&source) {
    // The anchor is asked for inside the inner lambda, so it follows the pointer at each key
    // press, not at binding time.
    const auto step = [](int steps) {
      return [steps](PictureZoom& zoom) { zoom.Step(steps, zoom.KeyAnchor()); };
    };
    const auto fixed = [](Scale scale) {
      return [scale](PictureZoom& zoom) { zoom.ZoomTo(scale, zoom.KeyAnchor()); };
    };
    // With Shift as well, for keyboards where Plus needs it and the system does not say so.
    Add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
         QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        step(1));
    Add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, step(-1));
    Add({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](PictureZoom& zoom) { zoom.Fit(); });
    Add({QKeySequence(Qt::CTRL | Qt::Key_1)}, fixed(Scale{1, 1}));
    Add({QKeySequence(Qt::CTRL | Qt::Key_2)}, fixed(Scale{2, 1}));
    // The third key doubles again instead of counting on: Scale{4, 1} is 400%.
    Add({QKeySequence(Qt::CTRL | Qt::Key_3)}, fixed(Scale{4, 1}));

    for (TPictureForm* window : windows_) {
      window->installEventFilter(this);
      connect(window->Image1, &PictureImage::MouseDown, this,
              [this, window] { last_active_ = window; });
    }
  }

 protected:
  // Only watches: the event goes on to the base class, so the window still handles its own
  // activation.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      for (TPictureForm* window : windows_) {
        if (watched == window) last_active_ = window;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Zooming changes no picture, so the keys act during a mouse press too.
  void Add(const QList<QKeySequence>& keys, std::function<void(PictureZoom&)> action) {
    // Target() is evaluated inside the guarded call, so each press picks its window afresh.
    keys_->Add(
        keys, [this, action = std::move(action)] { guard_.Run([&] { action(Target().Zoom()); }); });
  }

  TPictureForm& Target() {
    // widgetAt gives null when the pointer is over none of the program's widgets; window() climbs
    // from a child, such as the image, to its top-level window.
    if (const QWidget* under = QApplication::widgetAt(QCursor::pos())) {
      for (TPictureForm* window : windows_) {
        if (under->window() == window) return *window;
      }
    }
    return *last_active_;
  }

  HandlerGuard& guard_;
  KeyShortcuts* keys_;
  std::array<TPictureForm*, 2> windows_;
  // Never null: it starts at the source window and later takes only entries of windows_.
  TPictureForm* last_active_;
};

}  // namespace

void AddZoomKeys(QWidget& owner, HandlerGuard& guard, TPictureForm& source, TPictureForm& result) {
  new ZoomKeys(owner, guard, source, result);  // owned by `owner`
}

}  // namespace zorven
