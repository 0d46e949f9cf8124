#include "app/live_preview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <new>
#include <optional>
#include <system_error>

#include "app/control_window.h"
#include "engine/preview/preview_views.h"
#include "engine/preview/preview_work.h"
#include "engine/zoom/pixel_source.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_window.h"

namespace zorven {
namespace {

// How long DEPTH rests before a dry run confirms a seed-fill preview drawn from the map.
constexpr int kConfirmAfterMs = 120;

// What a window paints of a preview: the source itself, read through the fault probe, so that a
// test can fail a paint where it would run out of memory.
class PaintedSource final : public PixelSource {
 public:
  PaintedSource(const PixelSource& source, const std::function<void(LivePreview::Step)>& probe)
      : source_(source), probe_(probe) {}

  std::int32_t Width() const override { return source_.Width(); }
  std::int32_t Height() const override { return source_.Height(); }
  const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t count,
                           std::uint32_t* scratch) const override {
    Probe();
    return source_.Row(y, left, count, scratch);
  }
  std::optional<HeldPixels> Held(const PixelRect& area) const override {
    Probe();
    return source_.Held(area);
  }

 private:
  void Probe() const {
    if (probe_) probe_(LivePreview::Step::kPaint);
  }

  const PixelSource& source_;
  const std::function<void(LivePreview::Step)>& probe_;
};

}  // namespace

// Everything one preview holds, from the first change of DEPTH to its end.
struct LivePreview::Session {
  Session(unsigned id, ExtractionKind kind, Direction direction, const Picture& from,
          const Picture& to, Point pick, std::function<void()> arrived,
          const std::function<void(Step)>& probe)
      : id(id),
        kind(kind),
        direction(direction),
        views(from, to),
        tinted(views.Tinted(), probe),
        written_in(views.WrittenIn(), probe),
        work(kind, from, pick, std::move(arrived)) {}

  const unsigned id;
  const ExtractionKind kind;
  const Direction direction;
  std::int32_t depth = 0;
  PreviewViews views;
  // What the windows paint of the views.
  PaintedSource tinted, written_in;
  bool shown = false;  // the windows paint the views
  bool exact = false;
  std::shared_ptr<const JoinDepthMap> map;
  std::optional<PreviewWork::DryRun> dry_run;  // the latest
  // Last, so that its threads stop and are joined first.
  PreviewWork work;
};

LivePreview::LivePreview(TForm1& form1, TPictureForm& source, TPictureForm& result)
    : form1_(form1), source_(source), result_(result) {
  // After the control window's own handlers, so that the button is armed when these run.
  connect(form1_.Depth1, &QSlider::valueChanged, this, [this] { DepthChanged(); });
  connect(form1_.Depth1, &QSlider::actionTriggered, this, [this] {
    if (form1_.Depth1->sliderPosition() == form1_.Depth1->value()) DepthChanged();
  });
  connect(form1_.Depth1, &QSlider::sliderReleased, this, [this] { DepthChanged(); });
  form1_.Button7->installEventFilter(this);
  source_.Image1->installEventFilter(this);
  result_.Image1->installEventFilter(this);
  source_.installEventFilter(this);
  result_.installEventFilter(this);
  // Out of memory in a paint ends the preview, as anywhere else in it; the windows then paint
  // their pictures. After the paint, which cannot end what it paints.
  for (TPictureForm* window : {&source_, &result_}) {
    connect(
        window->Image1, &PictureImage::PaintOutOfMemory, this, [this] { End(); },
        Qt::QueuedConnection);
  }
  confirm_.setSingleShot(true);
  confirm_.setInterval(kConfirmAfterMs);
  connect(&confirm_, &QTimer::timeout, this, [this] { ConfirmDepth(); });
}

LivePreview::~LivePreview() {
  // The windows outlive this: they go back to their pictures before the session goes.
  End();
}

void LivePreview::SetFaultProbe(std::function<void(Step)> probe) {
  probe_ = std::move(probe);
}

void LivePreview::Probe(Step step) const {
  if (probe_) probe_(step);
}

template <class Run>
void LivePreview::Guarded(const Run& run) {
  // Without the memory for it there is no preview; the program goes on as without one.
  try {
    run();
  } catch (const std::bad_alloc&) {
    End();
  } catch (const std::system_error&) {
    End();  // no thread to work on
  }
}

bool LivePreview::Showing() const {
  return session_ && session_->shown;
}

bool LivePreview::Exact() const {
  return Showing() && session_->exact;
}

template <class Done>
void LivePreview::HandleEventsUntil(const Done& done) {
  while (session_ && !done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

void LivePreview::WaitUntilExact() {
  HandleEventsUntil([this] { return session_->exact; });
}

void LivePreview::WaitUntilIdle() {
  // Idle work has handed over the map and its order, and they are collected.
  HandleEventsUntil([this] { return session_->exact && session_->work.Idle(); });
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form1_.Button7) {
    if ((event->type() == QEvent::EnabledChange && !form1_.Button7->isEnabled()) ||
        event->type() == QEvent::HideToParent)
      End();
  } else if (watched == &source_ || watched == &result_) {
    // With both windows hidden no one sees the preview: its memory goes back.
    if (event->type() == QEvent::Hide && source_.isHidden() && result_.isHidden()) End();
  } else if (event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) {
    // The press is handled on what the picture holds.
    End();
  }
  return QObject::eventFilter(watched, event);
}

bool LivePreview::Wanted() const {
  const ToolMode mode = form1_.Mode();
  if (!form1_.Button7->isEnabled() || form1_.Button7->isHidden() ||
      (mode != ToolMode::Pick && mode != ToolMode::WholeImage) || source_.Image1->PressUnderWay() ||
      result_.Image1->PressUnderWay() || (source_.isHidden() && result_.isHidden()))
    return false;
  const Picture& before = form1_.RedoSource;
  return !before.IsEmpty() && before.Width() == source_.Bitmap().Width() &&
         before.Height() == source_.Bitmap().Height() &&
         form1_.RedoResult.Width() == before.Width() &&
         form1_.RedoResult.Height() == before.Height();
}

void LivePreview::DepthChanged() {
  if (!Wanted()) return;
  // A failure that could not be told when it happened ends the preview now.
  if (session_ && session_->work.OutOfMemory()) {
    End();
    return;
  }
  Guarded([this] {
    if (!session_) Start();
    session_->depth = form1_.Depth1->value();
    Refresh();
  });
}

void LivePreview::Start() {
  const auto [direction, pick] = form1_.LastExtraction;
  const bool from_source = direction == Direction::SourceToResult;
  const Picture& from = from_source ? form1_.RedoSource : form1_.RedoResult;
  const Picture& to = from_source ? form1_.RedoResult : form1_.RedoSource;
  const ExtractionKind kind =
      form1_.Mode() == ToolMode::Pick ? ExtractionKind::SeedFill : ExtractionKind::WholeImage;
  const unsigned id = ++sessions_;
  Probe(Step::kStart);
  session_ = std::make_unique<Session>(
      id, kind, direction, from, to, pick,
      [this, id] {
        Probe(Step::kHandOver);
        QMetaObject::invokeMethod(
            this, [this, id] { Collect(id); }, Qt::QueuedConnection);
      },
      probe_);
}

void LivePreview::End() {
  if (!session_) return;
  confirm_.stop();
  const bool shown = session_->shown;
  if (shown) {
    for (TPictureForm* window : {&source_, &result_})
      window->View().ShowPicture();
  }
  // The memory goes back before the windows are told to paint: the end may come for want of it.
  session_.reset();
  if (shown) {
    source_.Image1->update();
    result_.Image1->update();
  }
}

void LivePreview::Collect(unsigned session) {
  if (!session_ || session_->id != session) return;
  Guarded([this] {
    Session& s = *session_;
    PreviewWork::Done done = s.work.Collect();
    Probe(Step::kCollect);
    if (done.out_of_memory) {
      End();
      return;
    }
    if (done.map) s.map = std::move(done.map);
    if (done.order) s.views.SetOrder(std::move(done.order));
    if (done.dry_run) s.dry_run = std::move(done.dry_run);
    Refresh();
  });
}

void LivePreview::Refresh() {
  Session& s = *session_;
  const bool confirmed = s.dry_run && s.dry_run->depth == s.depth;
  const bool map_holds = s.map && s.map->Exact() && !(confirmed && s.dry_run->dropped_seeds > 0);
  PreviewFrame frame;
  if (s.kind == ExtractionKind::WholeImage) {
    // The map is exact at every depth.
    if (s.map) frame = {s.map, nullptr, s.depth};
    s.exact = s.map != nullptr;
  } else if (map_holds) {
    frame = {s.map, nullptr, s.depth};
    s.exact = confirmed;
  } else if (s.dry_run) {
    // Until the map is there, and where the store drops seeds: what the fill itself found, at
    // the last depth it was run for.
    frame = {nullptr, s.dry_run->moved, s.dry_run->depth};
    s.exact = confirmed;
  } else {
    s.exact = false;
  }
  if (!frame.IsEmpty() && frame != s.views.Shown()) {
    Probe(Step::kShow);
    const auto changed = s.views.Show(frame);
    TPictureForm& from = form1_.WindowFrom(s.direction);
    TPictureForm& to = form1_.WindowTo(s.direction);
    if (!s.shown) {
      from.View().ShowSource(s.tinted, s.views.TintedCopies());
      to.View().ShowSource(s.written_in, s.views.WrittenInCopies());
      s.shown = true;
    }
    Probe(Step::kRepaint);
    for (TPictureForm* window : {&from, &to}) {
      PictureImage& image = *window->Image1;
      if (changed) {
        // Only what shows the pixels that changed is painted again.
        image.update(window->View().ScreenRegionOf(*changed, image.visibleRegion().boundingRect()));
      } else {
        image.update();
      }
    }
  }
  if (s.kind == ExtractionKind::SeedFill && !confirmed) {
    if (map_holds) {
      confirm_.start();
    } else {
      AskDryRun();
    }
  }
}

void LivePreview::ConfirmDepth() {
  if (!session_ || session_->exact) return;
  if (session_->work.OutOfMemory()) {
    End();
    return;
  }
  Guarded([this] { AskDryRun(); });
}

void LivePreview::AskDryRun() {
  Probe(Step::kAskDryRun);
  session_->work.AskDryRun(session_->depth);
}

}  // namespace zorven
