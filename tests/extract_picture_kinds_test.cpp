// zorven-extract and zorven-mask reading PNG, TIFF and WebP inputs by their content, whatever
// their names say.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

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

class ExtractPictureKindsTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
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
    const Outcome o = RunExtract({"--source-out", Path("out.bmp"), input});
    EXPECT_EQ(o.exit_code, 0) << c.kind << ": " << o.err.toStdString();
    EXPECT_EQ(o.err, "") << c.kind;
    EXPECT_EQ(ReadPictureFile(Path("out.bmp"), PictureFormat::Bmp), c.decode(c.bytes)) << c.kind;
  }
}

TEST_F(ExtractPictureKindsTest, OfATiffFileOfSeveralPagesTheFirstIsReadWithANote) {
  const test_support::Samples first = MadeSamples(9, 7, 3, 8, 1);
  const Bytes file = test_support::WriteTiff(
      {first, MadeSamples(4, 4, 3, 8, 2), MadeSamples(4, 4, 3, 8, 3)}, TiffCompression::PackBits);
  const QString input = Write("scan.tif", file);
  const Outcome o = RunExtract({"--source-out", Path("out.bmp"), input});
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.err, "zorven-extract: " + input + ": note: only the first of its 3 pages is read\n");
  EXPECT_EQ(ReadPictureFile(Path("out.bmp"), PictureFormat::Bmp), DecodeTiff(file).picture);

  const Outcome mask =
      test_support::RunProgram(ZORVEN_MASK_PATH, {"from-bitmap", input, Path("mask.bin")});
  EXPECT_EQ(mask.exit_code, 0);
  EXPECT_EQ(mask.err, "zorven-mask: " + input + ": note: only the first of its 3 pages is read\n");
}

}  // namespace
}  // namespace zorven
