// Seeded random runs of what a user does in SOURCE and RESULT: presses, moves and releases of
// either button, double clicks, mode changes, the pen width, Move Rect, the keys and the zoom
// keys, some of them during a drag. Extractions, moves, barriers, Undo, Redo and Open Picture of
// the start picture only move pixels to the same place in the other picture or write white, so
// with the selection frames taken out and no button held (or after a mode change, which erases
// the frames and ends a press), every pixel of SOURCE and RESULT is the start picture's colour at
// that place or white.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app_fixture.h"
#include "files/picture_files.h"
#include "picture_windows/picture_image.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

constexpr int kWidth = 24, kHeight = 16;

// Blocks of a few colours, some close to each other (a and A), none white.
Picture StartPicture(std::mt19937& random) {
  const char colours[] = {'a', 'A', 'b', 'c', '#'};
  std::vector<std::string> rows(kHeight, std::string(kWidth, 'a'));
  for (int block = 0; block < 14; ++block) {
    const int left = static_cast<int>(random() % kWidth),
              top = static_cast<int>(random() % kHeight);
    const int width = 1 + static_cast<int>(random() % 8),
              height = 1 + static_cast<int>(random() % 6);
    const char colour = colours[random() % std::size(colours)];
    for (int y = top; y < std::min(kHeight, top + height); ++y) {
      for (int x = left; x < std::min(kWidth, left + width); ++x)
        rows[y][x] = colour;
    }
  }
  return PictureFromText(rows);
}

// Actions between two checks of the pictures, at the latest (a check waits for the release of a
// button held).
constexpr int kActionsPerCheck = 40;

class RandomActionsTest : public AppTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    start_ = StartPicture(random_);
    Picture white(kWidth, kHeight);
    white.Fill(EmptyColor);
    SetPictures(start_, white);
    start_file_ = dir_.filePath("start.bmp");
    WritePictureFile(start_file_, start_, PictureFormat::Bmp);
    form1.show();  // the keys belong to the control window
    source.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&source));
  }

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  TPictureForm& AnyWindow() { return OneIn(2) ? static_cast<TPictureForm&>(source) : result; }
  // A point of the window's image control (the picture at its zoom), never (0, 0), which QTest's
  // mouse functions take for the centre, unless the control is a single point.
  QPoint OnPicture(const TPictureForm& window) {
    const QSize size = window.Image1->size();
    const QPoint p(Below(size.width()), Below(size.height()));
    return p.isNull() && size.width() > 1 ? QPoint(1, 0) : p;
  }
  // During a drag the pointer may leave the picture.
  QPoint AnyWhere(const TPictureForm& window) {
    const QSize size = window.Image1->size();
    return {Below(size.width() + 6) - 3, Below(size.height() + 6) - 3};
  }
  static const char* Name(const TPictureForm& window) {
    return window.IsSource() ? "SOURCE" : "RESULT";
  }

  void Log(const std::string& action) {
    log_.push_back(action);
    if (log_.size() > 40) log_.pop_front();
  }
  std::string RecentActions() const {
    std::ostringstream text;
    for (const std::string& action : log_)
      text << "  " << action << '\n';
    return text.str();
  }

  // Whether every pixel of both pictures is the start picture's or white; the first one that is
  // not, otherwise.
  std::optional<std::string> StrayPixel() const {
    for (const TPictureForm* window :
         {static_cast<const TPictureForm*>(&source), static_cast<const TPictureForm*>(&result)}) {
      const Picture& picture = window->Bitmap();
      if (picture.Width() != kWidth || picture.Height() != kHeight)
        return std::string(Name(*window)) + " changed its size";
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const ColorValue pixel = picture.Pixel(x, y);
          if (pixel != start_.Pixel(x, y) && pixel != EmptyColor) {
            std::ostringstream where;
            where << Name(*window) << " pixel " << x << ',' << y;
            return where.str();
          }
        }
      }
    }
    return std::nullopt;
  }

  // Another mode than the one on: choosing that one would change nothing. During a drag no mouse
  // reaches the control window; the button is clicked as a key would.
  void ChooseAnotherMode() {
    std::vector<QRadioButton*> others;
    for (QRadioButton* mode : {form1.RadioButton1, form1.RadioButton2, form1.RadioButton3,
                               form1.RadioButton4, form1.RadioButton5, form1.RadioButton6}) {
      if (!mode->isChecked()) others.push_back(mode);
    }
    QRadioButton* mode = others[Below(static_cast<int>(others.size()))];
    Log("mode " + mode->text().toStdString() + (held_ ? " (button held)" : ""));
    if (held_) {
      mode->click();
    } else {
      ChooseMode(mode);
    }
  }

  void ChangeWidth() {
    if (!form1.TrackBar1->isVisible()) return;
    const int width = 1 + Below(4);
    Log("width " + std::to_string(width) + (held_ ? " (button held)" : ""));
    form1.TrackBar1->setValue(width);
  }

  void TypeAnyKey() {
    struct Key {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Ctrl+O", Qt::Key_O, Qt::ControlModifier},
                        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
                        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
                        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                        {"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier},
                        {"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier},
                        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier},
                        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier},
                        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier},
                        {"Ctrl+3", Qt::Key_3, Qt::ControlModifier},
                        {"F1", Qt::Key_F1, Qt::NoModifier}};
    const Key& key = keys[Below(static_cast<int>(std::size(keys)))];
    if (key.key == Qt::Key_O) {
      // Cancel or the start picture again, should the dialog open.
      if (OneIn(2)) {
        platform.file_answers.push_back(std::nullopt);
      } else {
        platform.file_answers.push_back(start_file_);
      }
    }
    Log(std::string("key ") + key.name + (held_ ? " (button held)" : ""));
    QTest::keyClick(QApplication::activeWindow(), key.key, key.modifiers);
  }

  // One action of a user: what can follow depends on whether a button is held.
  void Act() {
    if (held_) {
      TPictureForm& window = *held_;
      const int choice = Below(22);
      if (choice < 10) {
        last_move_ = AnyWhere(window);
        Log(std::string("move ") + Name(window) + " " + Text(*last_move_));
        MoveTo(window, *last_move_, held_button_);
      } else if (choice < 13) {
        TypeAnyKey();
      } else if (choice == 13) {
        ChooseAnotherMode();
        CheckPictures();
      } else if (choice == 14) {
        ChangeWidth();
      } else {
        // Released where the pointer last was, or a pixel off it.
        QPoint at = last_move_.value_or(press_point_);
        if (OneIn(3)) at += QPoint(Below(3) - 1, Below(3) - 1);
        if (at.isNull()) at = QPoint(1, 0);
        Log(std::string("release ") + Name(window) + " " + Text(at));
        Release(window, at, held_button_);
        held_ = nullptr;
        last_release_ = {&window, at, held_button_};
        return;
      }
      return;
    }
    const std::optional<Released> released = last_release_;
    last_release_.reset();
    const int choice = Below(40);
    if (choice < 12) {
      TPictureForm& window = AnyWindow();
      held_button_ = OneIn(6) ? Qt::RightButton : Qt::LeftButton;
      Press(window, PressAt(window, OnPicture(window)), held_button_);
    } else if (choice < 18 && released) {
      // The second press of a double click, on the first click's pixel or one beside it.
      QPoint at = released->at;
      if (OneIn(3)) at += QPoint(Below(3) - 1, Below(3) - 1);
      if (at.isNull()) at = QPoint(1, 0);
      held_ = released->window;
      held_button_ = released->button;
      press_point_ = at;
      last_move_.reset();
      Log(std::string("double click ") + Name(*held_) + " " + Text(at) +
          (held_button_ == Qt::RightButton ? " (right)" : ""));
      QTest::mouseDClick(held_->Image1, held_button_, {}, at);
    } else if (choice < 24) {
      TPictureForm& window = AnyWindow();
      const QPoint at = OnPicture(window);
      Log(std::string("hover ") + Name(window) + " " + Text(at));
      MoveTo(window, at);
    } else if (choice < 30) {
      ChooseAnotherMode();
      CheckPictures();
    } else if (choice < 35) {
      TypeAnyKey();
    } else if (choice < 37) {
      ChangeWidth();
    } else if (form1.Button3->isEnabled()) {
      Log("Move Rect");
      QTest::mouseClick(form1.Button3, Qt::LeftButton);
    }
  }

  QPoint PressAt(TPictureForm& window, QPoint at) {
    held_ = &window;
    press_point_ = at;
    last_move_.reset();
    Log(std::string("press ") + Name(window) + " " + Text(at) +
        (held_button_ == Qt::RightButton ? " (right)" : ""));
    return at;
  }

  static std::string Text(QPoint p) { return std::to_string(p.x()) + ',' + std::to_string(p.y()); }

  // The first stray pixel fails the test; what follows it adds nothing.
  void CheckPictures() {
    if (failed_) return;
    if (const std::optional<std::string> stray = StrayPixel()) {
      ADD_FAILURE() << *stray << " is neither the start picture's nor white after:\n"
                    << RecentActions();
      failed_ = true;
    }
  }

  // Checks the pictures as they are under the selection frames, which come out for the check.
  void CheckPicturesUnderTheFrames() {
    source.WithoutSelectionFrame([this](const Picture&) {
      result.WithoutSelectionFrame([this](const Picture&) { CheckPictures(); });
    });
  }

  // Runs `actions` actions, checking the pictures after every kActionsPerCheck of them as soon
  // as no button is held.
  void Run(int actions) {
    int unchecked = 0;
    for (int step = 0; step < actions && !failed_; ++step) {
      Act();
      if (++unchecked >= kActionsPerCheck && held_ == nullptr) {
        CheckPicturesUnderTheFrames();
        unchecked = 0;
      }
    }
  }

  // Ends what is under way, erases the frames through a mode change and checks the pictures.
  void Finish() {
    if (held_ != nullptr) {
      Release(*held_, last_move_.value_or(press_point_), held_button_);
      held_ = nullptr;
    }
    ChooseAnotherMode();
    CheckPictures();
  }

  struct Released {
    TPictureForm* window;
    QPoint at;
    Qt::MouseButton button;
  };

  std::mt19937 random_{GetParam()};
  Picture start_;
  QTemporaryDir dir_;
  QString start_file_;
  TPictureForm* held_ = nullptr;
  Qt::MouseButton held_button_ = Qt::LeftButton;
  QPoint press_point_;
  std::optional<QPoint> last_move_;
  std::optional<Released> last_release_;
  std::deque<std::string> log_;
  bool failed_ = false;
};

TEST_P(RandomActionsTest, EveryPixelStaysTheStartPicturesOrWhite) {
  Run(2500);
  Finish();
  EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActionsTest,
                         ::testing::Values(20240611u, 7u, 31337u, 4051999u));

}  // namespace
}  // namespace zorven::test_support
