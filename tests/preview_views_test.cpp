// What the preview's two sources show through a series of frames: every row, the pixels held for
// a view at 100%, and the reduced views, kept up to date step by step, against the pictures they
// stand for worked out afresh.

#include "engine/preview/preview_views.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/seed_fill_dry_run.h"
#include "engine/zoom/scaled_view.h"
#include "preview_pictures.h"
#include "rendered.h"

namespace zorven {
namespace {

using test_support::MaskOf;
using test_support::OtherPicture;
using test_support::PreviewOf;
using test_support::PreviewPair;
using test_support::Render;

// Every pixel a source gives through its rows.
Picture RowsOf(const PixelSource& source) {
  Picture out(source.Width(), source.Height());
  for (std::int32_t y = 0; y < source.Height(); ++y) {
    const std::uint32_t* row = source.Row(y, 0, source.Width(), out.MutableRow(y));
    std::copy_n(row, source.Width(), out.MutableRow(y));
  }
  return out;
}

// The pixels a source holds for `area`, as a picture of the area's size.
Picture HeldOf(const PixelSource& source, const PixelRect& area) {
  const auto held = source.Held(area);
  Picture out(area.width, area.height);
  if (!held) return out;
  for (std::int32_t y = 0; y < area.height; ++y)
    std::copy_n(held->pixels + y * held->stride, area.width, out.MutableRow(y));
  return out;
}

Picture Block(const Picture& picture, const PixelRect& area) {
  Picture out(area.width, area.height);
  for (std::int32_t y = 0; y < area.height; ++y)
    std::copy_n(picture.Row(area.top + y) + area.left, area.width, out.MutableRow(y));
  return out;
}

struct Step {
  std::string what;
  PreviewFrame frame;
  bool order_known;
};

// Steps of the depth up and down (before and after the order is known, to and from 256), masks
// of dry runs, and back to the pictures as they are: after each, everything shown is what the
// frame stands for, at 100% (rows and held pixels) and reduced (a copy shown as it is, and
// averages kept).
TEST(PreviewViewsTest, EveryViewShowsWhatTheFrameStandsForThroughASeriesOfFrames) {
  for (const test_support::PreviewCase& c : test_support::PreviewCases()) {
    if (c.picture.Width() < 8 || c.picture.Height() < 8) continue;  // too small to reduce
    const Picture& from = c.picture;
    const Picture to = OtherPicture(from);
    const auto map = std::make_shared<const JoinDepthMap>(
        *JoinDepthMap::Build(ExtractionKind::SeedFill, from, c.pick));
    const auto order = std::make_shared<const JoinOrder>(*JoinOrder::Of(*map));
    const auto dry_run = [&](std::int32_t depth) {
      return std::make_shared<const PixelMask>(DryRunSeedFill(from, c.pick, depth)->moved);
    };
    const std::vector<Step> steps = {
        {"map at 20", {map, nullptr, 20}, false},
        {"map at 21", {map, nullptr, 21}, false},
        {"map at 30", {map, nullptr, 30}, true},
        {"map at 29", {map, nullptr, 29}, true},
        {"map at 256", {map, nullptr, 256}, true},
        {"map at 255", {map, nullptr, 255}, true},
        {"map at 1", {map, nullptr, 1}, true},
        {"dry run at 40", {nullptr, dry_run(40), 40}, true},
        {"dry run at 45", {nullptr, dry_run(45), 45}, true},
        {"map at 45", {map, nullptr, 45}, true},
        {"pictures", {}, true},
    };
    PreviewViews views(from, to);
    const PixelRect held{2, 1, from.Width() - 4, from.Height() / 2};
    const Scale scales[] = {Scale{1, 3}, Scale{1, 4}};
    // Held pixels and copies made first, so that the frames bring them up to date.
    HeldOf(views.Tinted(), held);
    HeldOf(views.WrittenIn(), held);
    for (const Scale scale : scales) {
      Render(views.Tinted(), views.TintedCopies(), scale);
      Render(views.WrittenIn(), views.WrittenInCopies(), scale);
    }
    for (const Step& step : steps) {
      if (step.order_known) views.SetOrder(order);
      views.Show(step.frame);
      const PixelMask moved = step.frame.IsEmpty()
                                  ? PixelMask(from.Width(), from.Height())
                                  : MaskOf(step.frame.Moved(), from.Width(), from.Height());
      const PreviewPair e = PreviewOf(from, to, moved);
      const std::string where = c.name + ", " + step.what;
      ASSERT_EQ(RowsOf(views.Tinted()), e.tinted) << where;
      ASSERT_EQ(RowsOf(views.WrittenIn()), e.written_in) << where;
      ASSERT_EQ(HeldOf(views.Tinted(), held), Block(e.tinted, held)) << where;
      ASSERT_EQ(HeldOf(views.WrittenIn(), held), Block(e.written_in, held)) << where;
      for (const Scale scale : scales) {
        ASSERT_EQ(Render(views.Tinted(), views.TintedCopies(), scale), Render(e.tinted, scale))
            << where << " at 1/" << scale.Den();
        ASSERT_EQ(Render(views.WrittenIn(), views.WrittenInCopies(), scale),
                  Render(e.written_in, scale))
            << where << " at 1/" << scale.Den();
      }
    }
  }
}

// A view that scrolls asks for strips beside what is held: all of it stays right.
TEST(PreviewViewsTest, HeldPixelsFollowAViewThatScrolls) {
  const test_support::PreviewCase c = test_support::PreviewCases().front();
  const Picture& from = c.picture;
  const Picture to = OtherPicture(from);
  const auto map = std::make_shared<const JoinDepthMap>(
      *JoinDepthMap::Build(ExtractionKind::SeedFill, from, c.pick));
  PreviewViews views(from, to);
  views.Show({map, nullptr, 35});
  const PreviewPair e = PreviewOf(from, to, MaskOf(map->MovedAt(35), from.Width(), from.Height()));
  for (const PixelRect& area :
       {PixelRect{0, 0, 100, 60}, PixelRect{0, 60, 100, 5}, PixelRect{100, 0, 7, 65},
        PixelRect{10, 20, 90, 45}, PixelRect{0, 100, from.Width(), 60}}) {
    ASSERT_EQ(HeldOf(views.Tinted(), area), Block(e.tinted, area))
        << area.left << "," << area.top << " " << area.width << "x" << area.height;
    ASSERT_EQ(HeldOf(views.WrittenIn(), area), Block(e.written_in, area));
  }
}

// Strips held after steps of the depth join what was held and brought up to date: scrolls in
// every direction between steps, each time all of the view right. A scroll step works out the
// strips it adds, not the view: at most twice the strips by which the view moved (what is held
// around the view may be somewhat larger than it); a view that jumps elsewhere, its own pixels.
TEST(PreviewViewsTest, StripsAddedBetweenStepsJoinWhatWasHeldUpToDate) {
  const test_support::PreviewCase c = test_support::PreviewCases().front();
  const Picture& from = c.picture;
  const Picture to = OtherPicture(from);
  const auto map = std::make_shared<const JoinDepthMap>(
      *JoinDepthMap::Build(ExtractionKind::SeedFill, from, c.pick));
  const auto order = std::make_shared<const JoinOrder>(*JoinOrder::Of(*map));
  PreviewViews views(from, to);
  struct Move {
    PixelRect area;
    std::int32_t depth;
    bool order_known;
  };
  const std::int32_t w = from.Width(), h = from.Height();
  const Move moves[] = {{{w / 3, h / 3, w / 3, h / 3}, 30, false},
                        {{w / 3 - 5, h / 3, w / 3, h / 3}, 31, false},
                        {{w / 3 - 5, h / 3 + 7, w / 3, h / 3}, 35, true},
                        {{w / 3 + 9, h / 3 - 3, w / 3, h / 3}, 34, true},
                        {{w / 3 + 12, h / 3 + 10, w / 3, h / 3}, 33, true},
                        {{0, 0, 20, 20}, 50, true},
                        {{w - 20, h - 20, 20, 20}, 20, true}};
  PixelRect before;
  for (const Move& m : moves) {
    if (m.order_known) views.SetOrder(order);
    views.Show({map, nullptr, m.depth});
    const PreviewPair e =
        PreviewOf(from, to, MaskOf(map->MovedAt(m.depth), from.Width(), from.Height()));
    const std::string where = std::to_string(m.area.left) + "," + std::to_string(m.area.top) +
                              " at " + std::to_string(m.depth);
    const std::int64_t dx = std::abs(m.area.left - before.left);
    const std::int64_t dy = std::abs(m.area.top - before.top);
    const bool scroll = before.width == m.area.width && dx < m.area.width && dy < m.area.height;
    const std::int64_t most = scroll ? 2 * (dx * m.area.height + dy * m.area.width)
                                     : std::int64_t{m.area.width} * m.area.height;
    for (const PreviewSource* source : {&views.Tinted(), &views.WrittenIn()}) {
      const std::int64_t worked_out = source->PixelsWorkedOut();
      const Picture held = HeldOf(*source, m.area);
      ASSERT_EQ(held, Block(source == &views.Tinted() ? e.tinted : e.written_in, m.area)) << where;
      EXPECT_LE(source->PixelsWorkedOut() - worked_out, most) << where;
    }
    before = m.area;
  }
}

TEST(PreviewViewsTest, MaskDifferencesListEachDifferingPixelOrNothingBeyondTheMost) {
  PixelMask a(130, 3), b(130, 3);
  a.Set(0, 0);
  a.Set(129, 2);
  b.Set(129, 2);
  b.Set(64, 1);
  b.Set(63, 1);
  const auto differ = MaskDifferences(a, b, 3);
  ASSERT_TRUE(differ.has_value());
  EXPECT_EQ(*differ, (std::vector<std::uint32_t>{0, 1u << 16 | 63, 1u << 16 | 64}));
  EXPECT_FALSE(MaskDifferences(a, b, 2).has_value());
}

}  // namespace
}  // namespace zorven
