#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace zorven {

class TForm1;
class TPictureForm;

// The live preview: while Try Again is armed and shown, both picture windows paint what it would
// produce at DEPTH's position in place of their pictures: the window the pixels come from its
// picture from before the extraction with those pixels tinted, the other one its picture from
// before the extraction with them written in. Nothing else of the program knows of it; it watches
// DEPTH, Try Again's button and the presses in the picture windows:
// - a change of DEPTH that leaves the button enabled and visible shows the preview at the new
//   position (in pick mode a seed fill, in whole-image mode a whole-image move, as Try Again);
// - the button disabled or hidden (Try Again itself, a new extraction, every reset) ends it, and
//   so does any press in a picture window, before the press is handled, so that the mouse always
//   acts on what the picture holds, and hiding both picture windows; the next change of DEPTH
//   brings it back. At its end the pictures show again and the preview's memory is free.
// - out of memory anywhere in it ends it, never the program.
// What takes long runs on worker threads (PreviewWork); here, on the GUI thread, only what the
// windows paint changes. Until the dry run of the fill has confirmed a depth, a seed-fill preview
// is not yet known to be exact: where the fill's store would drop seeds, the map alone is not.
class LivePreview : public QObject {
 public:
  LivePreview(TForm1& form1, TPictureForm& source, TPictureForm& result);
  // Ends a preview that shows: the windows paint their pictures again.
  ~LivePreview() override;

  // The windows paint the preview.
  bool Showing() const;
  // What they paint is, pixel for pixel, what Try Again would produce at DEPTH's position.
  bool Exact() const;
  // For tests and benchmarks: handles events until the preview shown is exact (or none is
  // shown), then lets the windows paint.
  void WaitUntilExact();
  // The same, and until the work behind the preview is all done and collected.
  void WaitUntilIdle();

  // The steps of the preview that allocate. For tests: the probe is called at each, on the thread
  // that runs it (kHandOver on a worker's), and may throw std::bad_alloc to stand for a failed
  // allocation there. kRepaint works out what the windows paint again; kPaint is each read of
  // what they paint, inside their paint (holding pixels for 100%, making reduced copies).
  enum class Step { kStart, kHandOver, kCollect, kShow, kAskDryRun, kRepaint, kPaint };
  void SetFaultProbe(std::function<void(Step)> probe);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Session;

  void DepthChanged();
  // Runs a step of the preview: out of memory there, or no thread to work on, ends the preview
  // and the program goes on as without one.
  template <class Run>
  void Guarded(const Run& run);
  void Probe(Step step) const;
  // Try Again is armed and shown, there is a pair from before the extraction to show, and no
  // press is under way in a picture window.
  bool Wanted() const;
  void Start();
  void End();
  void Collect(unsigned session);
  // Shows the best frame known for DEPTH's position and asks for what would make it exact.
  void Refresh();
  void ConfirmDepth();
  void AskDryRun();
  template <class Done>
  void HandleEventsUntil(const Done& done);

  TForm1& form1_;
  TPictureForm& source_;
  TPictureForm& result_;
  std::unique_ptr<Session> session_;
  unsigned sessions_ = 0;
  // A seed-fill preview from the map is confirmed by a dry run of the fill once DEPTH has rested
  // this long: while it moves on, such runs would only be cancelled.
  QTimer confirm_;
  std::function<void(Step)> probe_;
};

}  // namespace zorven
