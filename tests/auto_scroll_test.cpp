// The control window, Help and Terms scroll their client area when they are made smaller than
// their controls: scroll bars show only then, scrolling brings every control into reach, and
// scrolled back every control is where it was placed.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <map>

#include "app_fixture.h"

namespace zorven::test_support {
namespace {

struct ScrollCase {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> window;
  // A button near the bottom of the controls, and what a click on it shows.
  std::function<QPushButton*(ApplicationWindows&)> far_button;
  std::function<bool(ApplicationWindows&)> clicked;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoScrollTest : public AppTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void SetUp() override {
    window_ = GetParam().window(windows);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }

  QScrollBar* Bar(Qt::Orientation orientation) const {
    for (QScrollBar* bar : window_->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
      if (bar->orientation() == orientation) return bar;
    }
    ADD_FAILURE() << "no scroll bar of that orientation";
    return nullptr;
  }
  bool Shows(Qt::Orientation orientation) const {
    QScrollBar* bar = Bar(orientation);
    return bar != nullptr && bar->isVisible();
  }

  // The window's controls (scroll bars aside) and their places.
  std::map<QWidget*, QRect> Places() const {
    std::map<QWidget*, QRect> places;
    for (QWidget* control : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QScrollBar*>(control) == nullptr && !control->isWindow())
        places[control] = control->geometry();
    }
    return places;
  }

  // The right and bottom edges of the shown controls.
  QPoint FarCorner() const {
    QPoint corner(0, 0);
    for (const auto& [control, place] : Places()) {
      if (control->isHidden()) continue;
      corner.setX(std::max(corner.x(), place.x() + place.width()));
      corner.setY(std::max(corner.y(), place.y() + place.height()));
    }
    return corner;
  }

  // The part of the client area that the scroll bars leave.
  QRect View() const {
    int width = window_->width(), height = window_->height();
    if (Shows(Qt::Vertical)) width -= Bar(Qt::Vertical)->width();
    if (Shows(Qt::Horizontal)) height -= Bar(Qt::Horizontal)->height();
    return {0, 0, width, height};
  }

  // Clicks the bar's arrow at its far end until the bar stands at its end.
  static void ScrollToEnd(QScrollBar* bar) {
    for (int clicks = 0; clicks < 200 && bar->value() < bar->maximum(); ++clicks) {
      QStyleOptionSlider option;
      option.initFrom(bar);
      option.subControls = QStyle::SC_All;
      option.orientation = bar->orientation();
      option.minimum = bar->minimum();
      option.maximum = bar->maximum();
      option.sliderPosition = option.sliderValue = bar->value();
      option.singleStep = bar->singleStep();
      option.pageStep = bar->pageStep();
      if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
      const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarAddLine, bar);
      QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    }
    EXPECT_EQ(bar->value(), bar->maximum());
  }

  QWidget* window_ = nullptr;
};

TEST_P(AutoScrollTest, AtItsPlacedSizeTheWindowShowsNoScrollBar) {
  EXPECT_FALSE(Shows(Qt::Horizontal));
  EXPECT_FALSE(Shows(Qt::Vertical));
}

TEST_P(AutoScrollTest, ShrunkItScrollsToTheFarEdgesOfItsControlsAndBack) {
  const std::map<QWidget*, QRect> placed = Places();
  const QPoint far = FarCorner();
  window_->resize(far.x() / 2, far.y() / 2);
  ASSERT_TRUE(Shows(Qt::Horizontal));
  ASSERT_TRUE(Shows(Qt::Vertical));

  ScrollToEnd(Bar(Qt::Horizontal));
  ScrollToEnd(Bar(Qt::Vertical));
  // Scrolled to the end, the far edges of the controls meet the edges of the view.
  EXPECT_EQ(FarCorner(), View().bottomRight() + QPoint(1, 1));

  Bar(Qt::Horizontal)->setValue(0);
  Bar(Qt::Vertical)->setValue(0);
  EXPECT_EQ(Places(), placed);
}

// A window too low for its buttons: scrolled down, the last button is in the view and works.
TEST_P(AutoScrollTest, AButtonBelowTheViewIsScrolledIntoReach) {
  const QPoint far = FarCorner();
  window_->resize(window_->width(), far.y() / 2);
  ASSERT_TRUE(Shows(Qt::Vertical));
  ScrollToEnd(Bar(Qt::Vertical));
  if (Shows(Qt::Horizontal)) ScrollToEnd(Bar(Qt::Horizontal));
  QPushButton* button = GetParam().far_button(windows);
  const QRect place(button->mapTo(window_, QPoint(0, 0)), button->size());
  EXPECT_TRUE(View().contains(place)) << "the button lies in the view";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(GetParam().clicked(windows));
}

TEST_P(AutoScrollTest, EachBarShowsOnlyWhileItsDirectionIsShort) {
  const QPoint far = FarCorner();
  const int thickness = Bar(Qt::Vertical)->sizeHint().width();
  // Too low only, with room across for the vertical bar.
  window_->resize(far.x() + thickness, far.y() - 1);
  EXPECT_TRUE(Shows(Qt::Vertical));
  EXPECT_FALSE(Shows(Qt::Horizontal));
  // Exactly the controls' extent: nothing to scroll.
  window_->resize(far.x(), far.y());
  EXPECT_FALSE(Shows(Qt::Vertical));
  EXPECT_FALSE(Shows(Qt::Horizontal));
  // Too narrow only, with room below for the horizontal bar.
  window_->resize(far.x() - 1, far.y() + thickness);
  EXPECT_TRUE(Shows(Qt::Horizontal));
  EXPECT_FALSE(Shows(Qt::Vertical));
}

INSTANTIATE_TEST_SUITE_P(
    SizeableWindows, AutoScrollTest,
    ::testing::Values(ScrollCase{"Control",
                                 [](ApplicationWindows& w) -> QWidget* { return &w.Form1; },
                                 [](ApplicationWindows& w) { return w.Form1.Button1; },
                                 [](ApplicationWindows& w) { return w.Form4.isVisible(); }},
                      ScrollCase{"Help", [](ApplicationWindows& w) -> QWidget* { return &w.Form4; },
                                 [](ApplicationWindows& w) { return w.Form4.Button2; },
                                 [](ApplicationWindows& w) { return !w.Form4.isVisible(); }},
                      ScrollCase{"Terms",
                                 [](ApplicationWindows& w) -> QWidget* { return &w.Form5; },
                                 [](ApplicationWindows& w) { return w.Form5.Button1; },
                                 [](ApplicationWindows& w) { return !w.Form5.isVisible(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorven::test_support
