// zorven-extract and zorven-mask reading PNG, TIFF and WebP inputs by their content, whatever
// their names say.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/codecs/codec_error.h"
#include "engine/codecs/png_codec.h"
#include "engine/codecs/tiff_codec.h"
#include "engine/codecs/webp_codec.h"
#include "extract_process.h"
#include "files/picture_files.h"
#include "picture_writers.h"
#include "run_program.h"

namespace zorven {
namespace {

using test_support::Bytes;
using test_support::MadeSamples;
using test_support::Outcome;
using test_support::RunExtract;
using test_support::TiffCompression;

// Holds the temporary folder for inputs built in memory and for the program's outputs. The tests
// get their expected pictures and error texts by calling the engine's decoders directly on the
// same bytes, so they check how the programs pass on a decoder's result, not whether the decoder
// itself is right.
class ExtractPictureKindsTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Returns the full path, ready to be used as an argument. The file is closed when the local
  // QFile is destroyed, so the bytes are on disk before a program runs. EXPECT is used because
  // ASSERT cannot stand in a function that returns a value.
  QString Write(const QString& name, const Bytes& bytes) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return file.fileName();
  }

  QTemporaryDir dir_;
};

TEST_F(ExtractPictureKindsTest, PngTiffAndWebpInputsAreReadByContentWithTransparencyOnWhite) {
  struct Case {
    const char* kind;
    Bytes bytes;
    // Gives all decoders one signature; the one for TIFF returns more than the picture, so its
    // lambda picks that out.
    std::function<Picture(const Bytes&)> decode;
  };
  const Case cases[] = {
      {"PNG", test_support::WritePng(MadeSamples(21, 13, 4, 16)),
       [](const Bytes& b) { return DecodePng(b); }},
      {"TIFF", test_support::WriteTiff({MadeSamples(21, 13, 4, 8)}, TiffCompression::Deflate),
       [](const Bytes& b) { return DecodeTiff(b).picture; }},
      {"WebP", test_support::WriteWebp(MadeSamples(21, 13, 4, 8), true),
       [](const Bytes& b) { return DecodeWebp(b); }}};
  for (const Case& c : cases) {
    const QString input = Write("picture.dat", c.bytes);  // a name that tells nothing
    // Without a pick nothing is moved, so out.bmp is the whole decoded picture.
    const Outcome o = RunExtract({"--source-out", Path("out.bmp"), input});
    EXPECT_EQ(o.exit_code, 0) << c.kind << ": " << o.err.toStdString();
    EXPECT_EQ(o.err, "") << c.kind;
    EXPECT_EQ(ReadPictureFile(Path("out.bmp"), PictureFormat::Bmp), c.decode(c.bytes)) << c.kind;
  }
}

// Each damaged file is named in one line with its decoder's reason; the good file beside it is
// written all the same.
TEST_F(ExtractPictureKindsTest, ADamagedPngTiffOrWebpFailsWithOneLineNamingTheFile) {
  struct Case {
    const char* name;
    Bytes bytes;
    // The decoded picture is dropped: only the exception matters here.
    std::function<void(const Bytes&)> decode;
  };
  Bytes png = test_support::WritePng(MadeSamples(40, 30, 3, 8));
  png[png.size() / 2] ^= 0x55;  // inside the picture data: its CRC no longer holds
  Bytes tiff = test_support::WriteTiff({MadeSamples(40, 30, 3, 8)}, TiffCompression::Lzw);
  std::fill(tiff.begin() + 100, tiff.begin() + 400, 0xFF);  // inside the LZW strips
  const Bytes webp = test_support::WriteWebp(MadeSamples(40, 30, 4, 8), false);
  const Case cases[] = {
      {"bad.png", png, [](const Bytes& b) { DecodePng(b); }},
      {"bad.tif", tiff, [](const Bytes& b) { DecodeTiff(b); }},
      {"bad.webp", Bytes(webp.begin(), webp.begin() + static_cast<long>(webp.size() / 2)),
       [](const Bytes& b) { DecodeWebp(b); }}};
  const QString good = Write("good.webp", webp);
  for (const Case& c : cases) {
    // Taken from the decoder itself, so the expected message follows any change in its wording.
    std::string reason;
    try {
      c.decode(c.bytes);
    } catch (const CodecError& e) {
      reason = e.what();
    }
    // Guards the test data: damage that the decoder accepts would leave no reason to compare.
    ASSERT_FALSE(reason.empty()) << c.name << " decoded";
    ASSERT_EQ(reason.find('\n'), std::string::npos) << reason;
    const QString input = Write(c.name, c.bytes);
    // The previous case has written this file too; without the removal the check at the end of the
    // loop could pass on the old copy.
    QFile::remove(Path("out/good.bmp"));
    // The damaged file comes first, so good.webp is reached only if the run goes on after a
    // failure. {stem} turns it into out/good.bmp.
    const Outcome o = RunExtract({"--source-out", Path("out/{stem}.bmp"), input, good});
    // One failed input is enough for status 1, even though the other was written.
    EXPECT_EQ(o.exit_code, 1) << c.name;
    EXPECT_EQ(o.err, "zorven-extract: " + input + ": " + QString::fromStdString(reason) + "\n");
    EXPECT_TRUE(QFile::exists(Path("out/good.bmp"))) << c.name;
  }
}

TEST_F(ExtractPictureKindsTest, OfATiffFileOfSeveralPagesTheFirstIsReadWithANote) {
  // The first page differs in size from the other two, 9 by 7 against 4 by 4, so a mix-up of pages
  // would show.
  const test_support::Samples first = MadeSamples(9, 7, 3, 8, 1);
  const Bytes file = test_support::WriteTiff(
      {first, MadeSamples(4, 4, 3, 8, 2), MadeSamples(4, 4, 3, 8, 3)}, TiffCompression::PackBits);
  const QString input = Write("scan.tif", file);
  const Outcome o = RunExtract({"--source-out", Path("out.bmp"), input});
  EXPECT_EQ(o.exit_code, 0);
  // A note goes to the error stream like a failure, but leaves the exit status at 0.
  EXPECT_EQ(o.err, "zorven-extract: " + input + ": note: only the first of its 3 pages is read\n");
  EXPECT_EQ(ReadPictureFile(Path("out.bmp"), PictureFormat::Bmp), DecodeTiff(file).picture);

  // The same file given to zorven-mask must bring the same note, under that program's own name.
  const Outcome mask =
      test_support::RunProgram(ZORVEN_MASK_PATH, {"from-bitmap", input, Path("mask.bin")});
  EXPECT_EQ(mask.exit_code, 0);
  EXPECT_EQ(mask.err, "zorven-mask: " + input + ": note: only the first of its 3 pages is read\n");
}

}  // namespace
}  // namespace zorven
