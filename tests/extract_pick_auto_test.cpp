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

using test_support::Outcome;
using test_support::PictureFromText;
using test_support::RunExtract;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

// The object (#) stands from the top to the bottom and splits the backdrop (a) in two; one b
// touches the border.
const Rows kSplit = {"aaa#aaa", "aaa#aab", "ab##aaa", "aaa#aaa", "aaa##aa"};

class ExtractPickAutoTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The emptied SOURCE and RESULT of a run over `rows` with the picks given.
  std::pair<Rows, Rows> Run(const Rows& rows, const QStringList& picks) {
    WritePictureFile(Path("in.bmp"), PictureFromText(rows), PictureFormat::Bmp);
    const Outcome o =
        RunExtract(picks + QStringList{"--depth", "20", "--source-out", Path("s.bmp"),
                                       "--result-out", Path("r.bmp"), Path("in.bmp")});
    EXPECT_EQ(o.exit_code, 0) << o.err.toStdString();
    return {TextFromPicture(ReadPictureFileAnyFormat(Path("s.bmp"))),
            TextFromPicture(ReadPictureFileAnyFormat(Path("r.bmp")))};
  }

  QTemporaryDir dir_;
};

TEST_F(ExtractPickAutoTest, ASplitBackdropIsTakenWholeAsPicksOnBothHalvesWouldTakeIt) {
  struct Case {
    QStringList automatic;
    QStringList by_hand;
  };
  for (const Case& c : {Case{{"--pick", "auto"}, {"--pick", "0,0", "--pick", "6,0"}},
                        Case{{"--pick", "1,2", "--pick", "auto"},
                             {"--pick", "1,2", "--pick", "0,0", "--pick", "6,0"}}}) {
    const auto by_hand = Run(kSplit, c.by_hand);
    EXPECT_EQ(Run(kSplit, c.automatic), by_hand) << c.automatic.join(' ').toStdString();
    EXPECT_EQ(by_hand.first[0], "...#...") << "both halves are moved";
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
                       ": --pick auto: no colour lies within the depth of a quarter of the border "
                       "or more\n");
  EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), QStringList{"plain.bmp"});
}

}  // namespace
}  // namespace zorven
