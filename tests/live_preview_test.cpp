// The live preview on the real windows: what both windows show while DEPTH moves after an
// extraction (what Try Again then gives, pixel for pixel, in both kinds, at 100%, enlarged and
// fitted), what ends it, that a press acts on the picture as it is, that nothing else of the
// program changes with it, and a real drag of DEPTH's handle.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

#include "app_fixture.h"
#include "bench/picture_generator.h"
#include "engine/zoom/scaled_view.h"
#include "files/picture_files.h"
#include "paint_recorder.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_zoom.h"
#include "preview_pictures.h"
#include "rendered.h"
#include "resources/start_picture.h"

namespace zorven::test_support {
namespace {

// What the preview must show at a depth (the picture the pixels come from with the moving ones
// tinted, the other one with them written in), and what Try Again leaves in the first.
struct Expected {
  Picture tinted, written_in, emptied;
};

Expected ExpectedOf(ExtractionKind kind, const Picture& from, const Picture& to, Point pick,
                    std::int32_t depth) {
  const PixelMask moved = kind == ExtractionKind::SeedFill ? FillMoves(from, pick, depth)
                                                           : WholeImageMoves(from, pick, depth);
  PreviewPair shown = PreviewOf(from, to, moved);
  Expected e{std::move(shown.tinted), std::move(shown.written_in), from};
  for (std::int32_t y = 0; y < from.Height(); ++y) {
    for (std::int32_t x = 0; x < from.Width(); ++x) {
      if (moved.Test(x, y)) e.emptied.SetPixel(x, y, EmptyColor);
    }
  }
  return e;
}

// "" when the two agree, else where they first differ.
std::string Difference(const Picture& shown, const Picture& expected) {
  if (shown.Width() != expected.Width() || shown.Height() != expected.Height()) return "size";
  for (std::int32_t y = 0; y < shown.Height(); ++y) {
    for (std::int32_t x = 0; x < shown.Width(); ++x) {
      if (shown.Pixel(x, y) != expected.Pixel(x, y)) {
        std::ostringstream where;
        where << "at " << x << "," << y << ": " << std::hex << shown.Pixel(x, y) << " instead of "
              << expected.Pixel(x, y);
        return where.str();
      }
    }
  }
  return "";
}

// Every pixel a window's view paints from, at any zoom.
Picture ShownPixels(TPictureForm& window) {
  const PixelSource& shown = window.View().Shown();
  Picture out(shown.Width(), shown.Height());
  for (std::int32_t y = 0; y < shown.Height(); ++y) {
    const std::uint32_t* row = shown.Row(y, 0, shown.Width(), out.MutableRow(y));
    std::copy_n(row, shown.Width(), out.MutableRow(y));
  }
  return out;
}

// What the image control paints, grabbed as the screen gets it, as a picture.
Picture Grabbed(TPictureForm& window) {
  const QImage image = window.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Picture out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      out.SetPixel(x, y, Rgb(qRed(c), qGreen(c), qBlue(c)));
    }
  }
  return out;
}

class LivePreviewTest : public AppTest {
 protected:
  LivePreview& Preview() { return *windows.Preview; }

  // Where pixel p lies on a window's image control: the middle of its screen block.
  static QPoint ScreenOf(TPictureForm& window, Point p) {
    const Scale s = window.View().GetScale();
    const auto middle = [&](std::int32_t i) {
      return static_cast<int>(s.ScreenStart(i) + (s.ScreenStart(i + 1) - s.ScreenStart(i)) / 2);
    };
    return {middle(p.X), middle(p.Y)};
  }
  void Extract(TPictureForm& window, Point pick) { DoubleClick(window, ScreenOf(window, pick)); }
  void MoveDepthTo(std::int32_t depth) {
    ASSERT_NE(form1.Depth1->value(), depth);
    form1.Depth1->setValue(depth);
    Preview().WaitUntilExact();
  }
  // The pictures of both windows and the pair from before an extraction from `from_window`.
  void ExpectShows(TPictureForm& from_window, const Expected& e, const std::string& where) {
    ASSERT_TRUE(Preview().Showing()) << where;
    ASSERT_TRUE(Preview().Exact()) << where;
    EXPECT_EQ(Difference(ShownPixels(from_window), e.tinted), "") << where;
    EXPECT_EQ(Difference(ShownPixels(form1.WindowTo(from_window.OutDirection())), e.written_in), "")
        << where;
  }
  void ExpectShowsThePictures(const std::string& where) {
    EXPECT_FALSE(Preview().Showing()) << where;
    for (TPictureForm* window :
         {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
      EXPECT_EQ(Difference(ShownPixels(*window), window->Bitmap()), "") << where;
    }
  }
  void Choose(ExtractionKind kind) {
    ChooseMode(kind == ExtractionKind::SeedFill ? form1.RadioButton1 : form1.RadioButton6);
  }
};

struct KindCase {
  ExtractionKind kind;
  const char* name;
};
constexpr KindCase kKinds[] = {{ExtractionKind::SeedFill, "seed fill"},
                               {ExtractionKind::WholeImage, "whole image"}};

// On the start picture, on a photo picked in either window, and on pictures made to be hard (a
// column that fills the seed store, which then drops seeds, among them): at each depth both
// windows show what Try Again gives there, and Try Again at the last one gives just that.
TEST_F(LivePreviewTest, BothWindowsShowWhatTryAgainGivesAtEachDepth) {
  struct Case {
    std::string name;
    Picture picture;
    Point pick;
    bool in_result;
  };
  std::vector<Case> cases = {{"Start", MakeStartPicture(), {60, 40}, false},
                             {"PhotoPickedInResult", MakePhoto(240, 160), {120, 50}, true}};
  for (PreviewCase& c : PreviewCases())
    cases.push_back({c.name, std::move(c.picture), c.pick, false});
  const std::int32_t depths[] = {30, 5, 48, 256, 90};
  for (const KindCase kind : kKinds) {
    Choose(kind.kind);
    for (const Case& c : cases) {
      TPictureForm& from_window = c.in_result ? static_cast<TPictureForm&>(result) : source;
      TPictureForm& to_window = form1.WindowTo(from_window.OutDirection());
      const Picture to = OtherPicture(c.picture);
      if (c.in_result) {
        SetPictures(to, c.picture);
      } else {
        SetPictures(c.picture, to);
      }
      // Enlarged, so that every pixel has a screen point of its own, (0, 0) too.
      const Scale zoom = c.name == "Start" ? Scale{1, 1} : Scale{2, 1};
      source.Zoom().ZoomTo(zoom, {0, 0});
      result.Zoom().ZoomTo(zoom, {0, 0});
      Extract(from_window, c.pick);
      for (const std::int32_t depth : depths) {
        if (depth == form1.Depth1->value()) continue;
        MoveDepthTo(depth);
        const Expected e = ExpectedOf(kind.kind, c.picture, to, c.pick, depth);
        const std::string where =
            std::string(kind.name) + ", " + c.name + " at " + std::to_string(depth);
        ExpectShows(from_window, e, where);
        if (zoom.IsOne()) {
          EXPECT_EQ(Difference(Grabbed(from_window), e.tinted), "") << where << ", grabbed";
          EXPECT_EQ(Difference(Grabbed(to_window), e.written_in), "") << where << ", grabbed";
        }
      }
      const Expected e = ExpectedOf(kind.kind, c.picture, to, c.pick, depths[4]);
      form1.Button7->click();
      const std::string where = std::string(kind.name) + ", " + c.name + " after Try Again";
      EXPECT_FALSE(Preview().Showing()) << where;
      EXPECT_EQ(Difference(from_window.Bitmap(), e.emptied), "") << where;
      EXPECT_EQ(Difference(to_window.Bitmap(), e.written_in), "") << where;
    }
  }
}

// Fitted, each screen pixel shows the average of what Try Again gives, through steps of the depth
// up and down once everything is known, as when the windows show the pictures worked out afresh.
TEST_F(LivePreviewTest, FittedViewsShowTheAveragesOfWhatTryAgainGives) {
  const Picture photo = MakePhoto(900, 600);
  const Point pick{450, 190};
  SetPictures(photo, OtherPicture(photo));
  for (const KindCase kind : kKinds) {
    Choose(kind.kind);
    source.Zoom().Fit();
    result.Zoom().Fit();
    ASSERT_LT(source.View().GetScale(), (Scale{1, 2}));
    // The pick point lies where the view shows it on a screen pixel of its own.
    const QPoint at = ScreenOf(source, pick);
    const Point picked{static_cast<std::int32_t>(source.View().PixelAt(at).x()),
                       static_cast<std::int32_t>(source.View().PixelAt(at).y())};
    DoubleClick(source, at);
    form1.Depth1->setValue(40);
    Preview().WaitUntilIdle();
    for (const std::int32_t depth : {41, 42, 43, 41, 39, 256, 60}) {
      MoveDepthTo(depth);
      const Expected e = ExpectedOf(kind.kind, photo, OtherPicture(photo), picked, depth);
      const std::string where = std::string(kind.name) + " at " + std::to_string(depth);
      ASSERT_TRUE(Preview().Exact()) << where;
      EXPECT_EQ(Difference(Grabbed(source), Render(e.tinted, source.View().GetScale())), "")
          << where;
      EXPECT_EQ(Difference(Grabbed(result), Render(e.written_in, result.View().GetScale())), "")
          << where;
    }
    form1.Button16->click();  // Undo: the pictures from before the extraction
  }
}

// The screen pixels of a region, counted.
std::int64_t AreaOf(const QRegion& region) {
  std::int64_t area = 0;
  for (const QRect& r : region)
    area += std::int64_t{r.width()} * r.height();
  return area;
}

// A step of DEPTH paints again only the screen blocks that show pixels that joined or left, at
// 100%, fitted, and reduced with only a part of the picture in view: what the screen then holds
// (the view painted before the step, with the blocks painted anew) is the preview at the new
// depth, and most of the view is not painted again.
TEST_F(LivePreviewTest, AStepPaintsAgainOnlyWhatChanged) {
  struct ViewCase {
    const char* name;
    std::optional<Scale> scale;  // none: fitted
    QSize window;                // empty: as it is
  };
  const ViewCase cases[] = {{"100%", Scale{1, 1}, {}},
                            {"fitted", std::nullopt, {}},
                            {"a third, a part in view", Scale{1, 3}, {150, 120}}};
  const Picture photo = MakePhoto(600, 400);
  SetPictures(photo, OtherPicture(photo));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&result));
  for (const ViewCase& c : cases) {
    for (TPictureForm* window :
         {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
      if (!c.window.isEmpty()) window->resize(c.window);
      QApplication::processEvents();
      if (c.scale) {
        window->Zoom().ZoomTo(*c.scale, {0, 0});
      } else {
        window->Zoom().Fit();
      }
    }
    const QPoint at = ScreenOf(source, {150, 100});
    const Point pick{source.View().PixelAt(at).x(), source.View().PixelAt(at).y()};
    DoubleClick(source, at);
    form1.Depth1->setValue(40);
    Preview().WaitUntilIdle();
    for (const std::int32_t depth : {41, 44, 42}) {
      const std::string where = std::string(c.name) + ", at " + std::to_string(depth);
      const Expected e =
          ExpectedOf(ExtractionKind::SeedFill, photo, OtherPicture(photo), pick, depth);
      struct Watched {
        TPictureForm* window;
        const Picture* expected;
        Picture before;
        PaintRecorder recorder;
      };
      Watched watched[] = {{&source, &e.tinted, Grabbed(source), {}},
                           {&result, &e.written_in, Grabbed(result), {}}};
      for (Watched& w : watched)
        w.window->Image1->installEventFilter(&w.recorder);
      form1.Depth1->setValue(depth);
      Preview().WaitUntilExact();
      QApplication::processEvents();
      for (Watched& w : watched) {
        w.window->Image1->removeEventFilter(&w.recorder);
        const Picture after = Grabbed(*w.window);
        const Picture should = Render(*w.expected, w.window->View().GetScale());
        const QRect visible = w.window->Image1->visibleRegion().boundingRect();
        const QRegion& painted = w.recorder.painted;
        ASSERT_FALSE(visible.isEmpty()) << where;
        EXPECT_FALSE(painted.isEmpty()) << where;
        EXPECT_LT(AreaOf(painted), AreaOf(visible) / 2) << where;
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
          for (int x = visible.left(); x <= visible.right(); ++x) {
            const ColorValue on_screen =
                painted.contains(QPoint(x, y)) ? after.Pixel(x, y) : w.before.Pixel(x, y);
            ASSERT_EQ(on_screen, should.Pixel(x, y)) << where << " at " << x << "," << y;
          }
        }
      }
    }
    form1.Button16->click();  // Undo: the pictures from before the extraction
  }
}

// Each way out of Try Again's armed state, and any press in a picture window, ends the preview
// at once: the windows show their pictures as they are.
TEST_F(LivePreviewTest, EveryEndOfTheArmedButtonEndsIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath("opened.bmp");
  WritePictureFile(file, MakePhoto(50, 40), PictureFormat::Bmp);
  struct Ending {
    const char* name;
    std::function<void()> end;
    std::function<void()> after = [] {};
  };
  const Ending endings[] = {
      {"Try Again", [&] { form1.Button7->click(); }},
      {"a new extraction",
       [&] {
         DoubleClick(result, {100, 60});
       }},
      {"a click in a picture window",
       [&] {
         Click(source, {5, 5});
       }},
      {"Undo", [&] { form1.Button16->click(); }},
      {"Open Picture",
       [&] {
         platform.file_answers.push_back(file);
         form1.Button4->click();
       }},
      {"a tool-mode change", [&] { ChooseMode(form1.RadioButton3); }},
      // A selection always hides the button, so Move Rect is never pressed while the preview
      // shows; its handler ends it all the same.
      {"Move Rect", [&] { form1.Button3Click(); }},
      {"a right-button press",
       [&] {
         Press(result, {20, 20}, Qt::RightButton);
       },
       [&] {
         Release(result, {20, 20}, Qt::RightButton);
       }},
  };
  const Picture photo = MakePhoto(240, 160);
  for (const Ending& ending : endings) {
    ChooseMode(form1.RadioButton1);
    SetPictures(photo, OtherPicture(photo));
    Extract(source, {120, 50});
    MoveDepthTo(form1.Depth1->value() == 30 ? 31 : 30);
    ASSERT_TRUE(Preview().Showing()) << ending.name;
    ending.end();
    ExpectShowsThePictures(ending.name);
    ending.after();
  }
}

// A press is handled on the picture as it is, and the preview stays away until DEPTH moves again:
// in the whole-image mode, where a click leaves Try Again armed, a double click on a pixel that
// the first extraction emptied (shown tinted in the preview) does nothing; the colour readout
// reads the picture under the preview too.
TEST_F(LivePreviewTest, APressActsOnThePictureAsItIsAndDepthBringsThePreviewBack) {
  const Picture photo = MakePhoto(240, 160);
  SetPictures(photo, OtherPicture(photo));
  ChooseMode(form1.RadioButton6);
  const Point pick{120, 50};
  Extract(source, pick);
  ASSERT_EQ(source.Bitmap().Pixel(pick.X, pick.Y), EmptyColor);
  MoveDepthTo(20);
  MoveTo(source, {pick.X, pick.Y});
  EXPECT_TRUE(Preview().Showing());
  EXPECT_EQ(form1.GroupBox1->title(), "CLEAR");
  std::vector<bool> showing_at_presses;
  QObject::connect(source.Image1, &PictureImage::MouseDown,
                   [&] { showing_at_presses.push_back(Preview().Showing()); });
  const Picture source_before = source.Bitmap(), result_before = result.Bitmap();
  const Picture undo_before = form1.UndoSource;
  Extract(source, pick);
  EXPECT_EQ(showing_at_presses, (std::vector<bool>{false, false}));
  EXPECT_EQ(source.Bitmap(), source_before);
  EXPECT_EQ(result.Bitmap(), result_before);
  EXPECT_EQ(form1.UndoSource, undo_before);
  EXPECT_TRUE(form1.Button7->isEnabled() && !form1.Button7->isHidden());
  ExpectShowsThePictures("after the double click");
  MoveDepthTo(25);
  ExpectShows(source, ExpectedOf(ExtractionKind::WholeImage, photo, OtherPicture(photo), pick, 25),
              "DEPTH moved again");
}

// Everything the program keeps (pictures, snapshots, cells, buttons, captions) comes out the same
// from the same actions whether or not a preview is shown on the way.
TEST_F(LivePreviewTest, NothingButWhatIsPaintedDiffersWithThePreview) {
  struct State {
    std::vector<Picture> pictures;
    std::vector<bool> flags;
    std::vector<QString> texts;
  };
  const auto run = [](ApplicationWindows& w) {
    const Picture photo = MakePhoto(240, 160);
    w.Form2.AssignPicture(photo);
    w.Form3.AssignPicture(OtherPicture(photo));
    w.Form1.UndoSource = w.Form2.Bitmap();
    w.Form1.UndoResult = w.Form3.Bitmap();
    const auto depth = [&](std::int32_t d) {
      w.Form1.Depth1->setValue(d);
      if (w.Preview) w.Preview->WaitUntilExact();
    };
    DoubleClick(w.Form2, {120, 50});
    depth(40);
    MoveTo(w.Form2, {30, 30});
    depth(55);
    Press(w.Form3, {10, 10}, Qt::RightButton);
    Release(w.Form3, {10, 10}, Qt::RightButton);
    w.Form1.Depth1->triggerAction(QSlider::SliderSingleStepAdd);
    if (w.Preview) w.Preview->WaitUntilExact();
    w.Form1.Button7->click();
    depth(20);
    ChooseMode(w.Form1.RadioButton6);
    DoubleClick(w.Form3, {200, 100});
    depth(70);
    Click(w.Form2, {3, 3});
    w.Form1.Button7->click();
    depth(71);
    w.Form1.Button16->click();
    depth(72);
    TForm1& f = w.Form1;
    return State{{w.Form2.Bitmap(), w.Form3.Bitmap(), f.UndoSource, f.UndoResult, f.RedoSource,
                  f.RedoResult},
                 {f.Button7->isEnabled(), f.Button7->isHidden(), f.Button3->isEnabled(),
                  f.Button4->isEnabled(), f.Button6->isEnabled(), f.Button9->isEnabled(),
                  f.Button16->isEnabled(), f.Button17->isEnabled(), f.CheckBox2, f.CheckBox3,
                  f.CheckBox4, f.CheckBox5, f.CheckBox6, f.CheckBox7, f.CheckBox8, f.CheckBox9},
                 {f.Button7->text(), f.Label1, f.Label2, f.Label6, f.Label7, f.Label12->text(),
                  f.GroupBox1->title(), f.windowTitle(), QString::number(f.DepthValue())}};
  };
  const State with = run(windows);
  FakePlatform other_platform;
  ApplicationWindows without(other_platform);
  without.Preview.reset();
  const State plain = run(without);
  for (std::size_t i = 0; i < with.pictures.size(); ++i)
    EXPECT_EQ(with.pictures[i], plain.pictures[i]) << "picture " << i;
  EXPECT_EQ(with.flags, plain.flags);
  EXPECT_EQ(with.texts, plain.texts);
}

// The handle of DEPTH dragged with the mouse, a few positions at a time: after each move both
// windows show what Try Again would give at the handle's position.
TEST_F(LivePreviewTest, DraggingTheDepthHandleShowsEachPositionReached) {
  const Picture photo = MakePhoto(240, 160);
  const Point pick{120, 50};
  SetPictures(photo, OtherPicture(photo));
  Extract(source, pick);
  QSlider* slider = form1.Depth1;
  const QPoint handle = SliderHandleCentre(slider);
  QTest::mousePress(slider, Qt::LeftButton, {}, handle);
  std::vector<std::int32_t> shown;
  for (const int dx : {-12, -30, -45, 20, 60}) {
    QTest::mouseMove(slider, handle + QPoint(dx, 0));
    Preview().WaitUntilExact();
    const std::int32_t depth = slider->value();
    ExpectShows(source,
                ExpectedOf(ExtractionKind::SeedFill, photo, OtherPicture(photo), pick, depth),
                "dragged to " + std::to_string(depth));
    shown.push_back(depth);
  }
  QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(60, 0));
  // The moves reached different positions on both sides of the start.
  EXPECT_LT(*std::min_element(shown.begin(), shown.end()), 60);
  EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 60);
}

// Out of memory at any step of the preview that allocates ends the preview, never the program:
// both windows show their pictures, and the next move of DEPTH brings the preview back.
TEST_F(LivePreviewTest, OutOfMemoryAnywhereInThePreviewEndsThePreviewOnly) {
  using Step = LivePreview::Step;
  struct Case {
    Step step;
    const char* name;
  };
  const Case cases[] = {{Step::kStart, "start"},
                        {Step::kCollect, "collection"},
                        {Step::kShow, "new frame"},
                        {Step::kAskDryRun, "dry run asked for"},
                        {Step::kRepaint, "what to paint again"},
                        {Step::kPaint, "paint"},
                        {Step::kHandOver, "worker's hand-over"}};
  const Picture photo = MakePhoto(240, 160);
  const Point pick{120, 50};
  for (const Case& c : cases) {
    SetPictures(photo, OtherPicture(photo));
    Extract(source, pick);
    // Past the start, a preview shows when the failure comes, with all its work done: the next
    // step is drawn from the map and confirmed by a dry run asked for once DEPTH rests.
    if (c.step != Step::kStart) {
      MoveDepthTo(form1.Depth1->value() == 30 ? 31 : 30);
      Preview().WaitUntilIdle();
    }
    std::atomic<bool> armed = true;
    Preview().SetFaultProbe([&](Step step) {
      if (step == c.step && armed.exchange(false)) throw std::bad_alloc();
    });
    std::int32_t depth = form1.Depth1->value();
    form1.Depth1->setValue(++depth);
    // A collection follows the dry run that confirms the new depth, and a paint the new frame;
    // a failed paint ends the preview after it, a failed hand-over at the next move of DEPTH.
    while (armed) {
      QCoreApplication::processEvents();
      std::this_thread::yield();
    }
    QCoreApplication::processEvents();
    if (c.step == Step::kHandOver) {
      while (Preview().Showing())
        form1.Depth1->setValue(++depth);
    }
    Preview().SetFaultProbe(nullptr);
    ExpectShowsThePictures(c.name);
    MoveDepthTo(depth + 1);
    ExpectShows(source,
                ExpectedOf(ExtractionKind::SeedFill, photo, OtherPicture(photo), pick, depth + 1),
                c.name);
  }
}

// The preview ends with the program's windows: the windows paint their pictures again.
TEST_F(LivePreviewTest, DestroyingThePreviewEndsIt) {
  const Picture photo = MakePhoto(240, 160);
  SetPictures(photo, OtherPicture(photo));
  Extract(source, {120, 50});
  MoveDepthTo(40);
  ASSERT_TRUE(Preview().Showing());
  windows.Preview.reset();
  for (TPictureForm* window :
       {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
    EXPECT_EQ(Difference(ShownPixels(*window), window->Bitmap()), "");
    EXPECT_EQ(Difference(Grabbed(*window), window->Bitmap()), "");
  }
}

// With both picture windows hidden the preview ends, and DEPTH brings none back until one shows.
TEST_F(LivePreviewTest, HidingBothPictureWindowsEndsIt) {
  const Picture photo = MakePhoto(240, 160);
  const Point pick{120, 50};
  SetPictures(photo, OtherPicture(photo));
  Extract(source, pick);
  MoveDepthTo(40);
  source.hide();
  EXPECT_TRUE(Preview().Showing()) << "one window still shows it";
  result.hide();
  EXPECT_FALSE(Preview().Showing());
  form1.Depth1->setValue(41);
  EXPECT_FALSE(Preview().Showing()) << "both hidden";
  source.show();
  result.show();
  ExpectShowsThePictures("shown again");
  MoveDepthTo(42);
  ExpectShows(source, ExpectedOf(ExtractionKind::SeedFill, photo, OtherPicture(photo), pick, 42),
              "DEPTH moved again");
}

}  // namespace
}  // namespace zorven::test_support
