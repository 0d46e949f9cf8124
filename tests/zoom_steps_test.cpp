// The zoom as numbers: the fitted scale, the steps and the scroll offset that keeps the pixel
// under the pointer.

#include "engine/zoom/zoom_steps.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/zoom/scaled_view.h"

namespace zorven {
namespace {

// Checks the zoom arithmetic without any window: the scale that fits a picture, the list of steps
// above it, moving along that list, and the scroll offset after a change of scale. A Scale is a
// fraction of screen pixels per picture pixel, and Scale{} is 100%. Fixed tables cover the edge
// cases, while the list and the offset are tested by properties that must hold for every scale
// tried.
struct FitCase {
  std::int64_t picture_width, picture_height, area_width, area_height;
  Scale fitted;
};

TEST(ZoomStepsTest, TheFittedScaleIsTheLargestWithoutScrollBarsAtMostHundredPercent) {
  // The tighter side decides: for 1000 x 800 in 397 x 302 the width would allow 0.397, but the
  // height only 302/800 = 151/400. The two 6000 x 4000 rows differ in height alone, which moves
  // the limit from the height (1/4) to the width (4/15). An empty picture gets 100%.
  const FitCase cases[] = {
      {1000, 800, 397, 302, Scale{151, 400}},
      {6000, 4000, 1600, 1000, Scale{1, 4}},
      {6000, 4000, 1600, 1200, Scale{4, 15}},
      {353, 300, 397, 302, Scale{1, 1}},  // a smaller picture stays at 100%
      {398, 10, 397, 302, Scale{397, 398}},
      {65500, 100, 353, 300, kSmallestScale},  // never below 1/64
      {0, 0, 397, 302, Scale{1, 1}},
  };
  for (const FitCase& c : cases) {
    const Scale fitted =
        FittedScale(c.picture_width, c.picture_height, c.area_width, c.area_height);
    EXPECT_EQ(fitted, c.fitted) << c.picture_width << "x" << c.picture_height;
    // The limits are left out: at 100% a small picture leaves room on both sides, and at 1/64 a
    // huge one may still not fit.
    if (fitted > kSmallestScale && fitted < Scale{}) {
      // It fits, and one screen pixel more would not.
      EXPECT_LE(fitted.Extent(c.picture_width), c.area_width);
      EXPECT_LE(fitted.Extent(c.picture_height), c.area_height);
      // At 151/400 a height of 800 becomes exactly 302, while the width stays within 397.
      EXPECT_TRUE(fitted.Extent(c.picture_width) == c.area_width ||
                  fitted.Extent(c.picture_height) == c.area_height);
    }
  }
}

TEST(ZoomStepsTest, StepsRunFromTheFittedScaleTo3200PercentThrough100Percent) {
  for (const Scale fitted : {Scale{1, 1}, Scale{151, 400}, Scale{1, 4}, Scale{4, 15},
                             Scale{27, 100}, Scale{9, 10}, Scale{1, 5}, kSmallestScale}) {
    const std::vector<Scale> steps = ZoomSteps(fitted);
    // The list starts at the fitted scale even where that is no round step, such as 151/400.
    ASSERT_EQ(steps.front(), fitted);
    EXPECT_EQ(steps.back(), (Scale{32, 1}));
    EXPECT_NE(std::find(steps.begin(), steps.end(), Scale{}), steps.end());
    for (std::size_t i = 1; i < steps.size(); ++i) {
      const double ratio = steps[i].ToDouble() / steps[i - 1].ToDouble();
      EXPECT_LE(ratio, 2.0) << fitted.Num() << "/" << fitted.Den() << " step " << i;
      // Only the step up to 100% from a fitted scale just below it may be smaller.
      if (!steps[i].IsOne()) {
        // From 9/10 to 1 the ratio is only about 1.11, which is why the step that lands on 100% is
        // exempt.
        EXPECT_GE(ratio, 1.25) << fitted.Num() << "/" << fitted.Den() << " step " << i;
      }
    }
  }
}

struct StepCase {
  Scale current;
  int steps;
  Scale expected;
};

TEST(ZoomStepsTest, AStepGoesToTheNextStepAboveOrBelowAndStopsAtTheEnds) {
  const Scale fitted{151, 400};  // steps 151/400, 1/2, 2/3, 1, 3/2, 2, ...
  // 5/4 lies between two steps and goes to its neighbours, 1 and 3/2. 1/8 lies below the fitted
  // scale: a step down leaves it alone instead of jumping up, and a step up leads to the fitted
  // scale. Five steps from 24 stop at 32.
  const StepCase cases[] = {
      {Scale{1, 1}, 1, Scale{3, 2}},   {Scale{1, 1}, -1, Scale{2, 3}},
      {Scale{1, 1}, -2, Scale{1, 2}},  {Scale{1, 1}, 3, Scale{3, 1}},
      {Scale{5, 4}, 1, Scale{3, 2}},   {Scale{5, 4}, -1, Scale{1, 1}},
      {Scale{1, 2}, -1, fitted},       {fitted, -1, fitted},
      {Scale{1, 8}, -1, Scale{1, 8}},  {Scale{1, 8}, 1, fitted},
      {Scale{32, 1}, 1, Scale{32, 1}}, {Scale{24, 1}, 5, Scale{32, 1}},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(ZoomStep(c.current, fitted, c.steps), c.expected)
        << c.current.Num() << "/" << c.current.Den() << " by " << c.steps;
  }
}

TEST(ZoomStepsTest, TheScrollOffsetKeepsThePixelUnderTheAnchor) {
  const Scale scales[] = {{1, 1}, {3, 2}, {2, 1},  {3, 1},     {32, 1}, {2, 3},
                          {1, 2}, {1, 3}, {4, 15}, {151, 400}, {1, 64}, {24, 1}};
  // The fixed seed draws the same positions in every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (const Scale from : scales) {
    for (const Scale to : scales) {
      for (int round = 0; round < 50; ++round) {
        const std::int64_t scroll = random() % 3000, anchor = random() % 1600;
        const std::int64_t pixel = from.PixelAt(scroll + anchor);
        // The offset is counted from the scaled picture's edge, so adding the anchor gives the
        // position on the picture that lies under the pointer afterwards.
        const std::int64_t on_screen = ScrollKeepingPixel(scroll, anchor, from, to) + anchor;
        // True when the pixel has at least one screen pixel starting in it, so that it can be hit
        // exactly.
        if (to.ScreenStart(pixel) < to.ScreenStart(pixel + 1)) {
          ASSERT_EQ(to.PixelAt(on_screen), pixel)
              << from.Num() << "/" << from.Den() << " to " << to.Num() << "/" << to.Den();
        } else {
          // Smaller than a screen pixel: among those the screen pixel under the anchor covers.
          ASSERT_LE(to.PixelAt(on_screen), pixel);
          // At 1/2, screen pixel 2 starts at picture pixel 4 and screen pixel 3 at 6. Picture
          // pixel 5 is therefore shown by screen pixel 2: 4 is not above 5, and 6 is.
          ASSERT_GT(to.PixelAt(on_screen + 1), pixel);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorven
