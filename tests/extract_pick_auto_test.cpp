// zorven-extract --pick auto run as a user runs it: the backdrop found from the border, taken
// whole even where an object splits it, and refused where the border shows none.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "extract_process.h"
#include "files/picture_files.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::DefaultLegend;
using test_support::Legend;
using test_support::Outcome;
using test_support::PictureFromText;
using test_support::RunExtract;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

// The object (#) stands from the top to the bottom and splits the backdrop (a) in two; one b
// touches the border.
const Rows kSplit = {"aaa#aaa", "aaa#aab", "ab##aaa", "aaa#aaa", "aaa##aa"};

// The same with near-white object pixels (w) that touch the border in the larger half: once a
// pick has emptied that half, its white must not be taken for the backdrop, or the fill within
// the depth of white would take them.
const Rows kNearWhite = {"aaaaaa#aa", "awwaaa#aa", "wwaaaa#aa", "aaaaa##aa", "aaaaaa#aa"};

// A noisy backdrop split by an object: c, and colours 19 away from it in one channel, up (r, g,
// b) and down (R, G, B), all of them on the border. At depth 20 only c lies within the depth of
// every backdrop pixel; each other colour misses the one 38 away from it.
const Legend& NoisyLegend() {
  static const Legend legend = {
      {'.', EmptyColor},         {'#', Rgb(0, 0, 0)},       {'c', Rgb(100, 120, 140)},
      {'r', Rgb(119, 120, 140)}, {'R', Rgb(81, 120, 140)},  {'g', Rgb(100, 139, 140)},
      {'G', Rgb(100, 101, 140)}, {'b', Rgb(100, 120, 159)}, {'B', Rgb(100, 120, 121)},
  };
  return legend;
}
const Rows kNoisy = {"rcGb#Bgcr", "RgcR#cRbG", "bBcG#rgcB", "cRgb#GcRr", "GrbB#cbgc"};

// A plain backdrop around an object: one pick takes the whole border.
const Rows kFramed = {"aaaa", "a##a", "aaaa"};

class ExtractPickAutoTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The emptied SOURCE and RESULT of a run over `rows` with the picks given.
  std::pair<Rows, Rows> Run(const Rows& rows, const QStringList& picks, const Legend& legend) {
    WritePictureFile(Path("in.bmp"), PictureFromText(rows, legend), PictureFormat::Bmp);
    const Outcome o =
        RunExtract(picks + QStringList{"--depth", "20", "--source-out", Path("s.bmp"),
                                       "--result-out", Path("r.bmp"), Path("in.bmp")});
    EXPECT_EQ(o.exit_code, 0) << o.err.toStdString();
    return {TextFromPicture(ReadPictureFileAnyFormat(Path("s.bmp")), legend),
            TextFromPicture(ReadPictureFileAnyFormat(Path("r.bmp")), legend)};
  }

  QTemporaryDir dir_;
};

// By hand, each part of the backdrop is picked on a pixel of the backdrop colour itself, since
// the fill from the border tests every pixel against that colour.
TEST_F(ExtractPickAutoTest, TheBackdropIsTakenAsPicksOnItsColourInEachPartWouldTakeIt) {
  struct Case {
    const Rows* rows;
    QStringList automatic;
    QStringList by_hand;
    Rows source;  // what is left of it
    const Legend* legend = &DefaultLegend();
  };
  const QStringList auto_pick{"--pick", "auto"};
  for (const Case& c : {
           Case{&kSplit,
                auto_pick,
                {"--pick", "0,0", "--pick", "6,0"},
                {"...#...", "...#..b", ".b##...", "...#...", "...##.."}},
           Case{&kSplit,
                {"--pick", "1,2", "--pick", "auto"},
                {"--pick", "1,2", "--pick", "0,0", "--pick", "6,0"},
                {"...#...", "...#..b", "..##...", "...#...", "...##.."}},
           Case{&kNearWhite,
                {"--pick", "0,0", "--pick", "auto"},
                {"--pick", "0,0", "--pick", "7,0"},
                {"......#..", ".ww...#..", "ww....#..", ".....##..", "......#.."}},
           Case{&kNoisy,
                auto_pick,
                {"--pick", "1,0", "--pick", "7,0"},
                Rows(5, "....#...."),
                &NoisyLegend()},
           Case{&kFramed,
                {"--pick", "0,0", "--pick", "auto"},
                {"--pick", "0,0"},
                {"....", ".##.", "...."}},
       }) {
    const auto by_hand = Run(*c.rows, c.by_hand, *c.legend);
    EXPECT_EQ(Run(*c.rows, c.automatic, *c.legend), by_hand) << c.automatic.join(' ').toStdString();
    EXPECT_EQ(by_hand.first, c.source) << c.by_hand.join(' ').toStdString();
  }
}

TEST_F(ExtractPickAutoTest, ABorderWithoutADominantColourFailsThatFileWithAReason) {
  // Seven colours far apart, none on more than two of the twelve border pixels.
  WritePictureFile(Path("mixed.bmp"), PictureFromText({"abcd", "#aae", "wbba", "dcb#"}),
                   PictureFormat::Bmp);
  WritePictureFile(Path("plain.bmp"), PictureFromText(kSplit), PictureFormat::Bmp);
  const Outcome o = RunExtract({"--pick", "auto", "--depth", "10", "--source-out",
                                Path("out/{stem}.bmp"), Path("mixed.bmp"), Path("plain.bmp")});
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.err, "zorven-extract: " + Path("mixed.bmp") +
                       ": --pick auto: no colour lies within the depth of a quarter or more of "
                       "the border's pixels that are not white\n");
  EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), QStringList{"plain.bmp"});
}

}  // namespace
}  // namespace zorven
