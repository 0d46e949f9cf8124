// zorven-mask: makes and checks the region-mask streams that give a window its outline.

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "components/mask_stream.h"
#include "exit_status.h"
#include "failure_reason.h"
#include "files/picture_files.h"
#include "mask_pictures.h"

namespace zorven {
namespace {

// The stream of the most complex region there may be: whatever this tool writes, it reads back.
constexpr std::int64_t kMaxMaskFileBytes =
    kMaskCountBytes + kRegionHeaderBytes + kMaxRegionRects * kMaskRectBytes;

const char kDescription[] =
    "Makes and checks region-mask streams: a 32-bit byte count, then region data (a 32-byte\n"
    "header and 16-byte rectangles, little-endian), the outline of ZORVEN's splash window.\n"
    "\n"
    "Commands:\n"
    "  info FILE                  prints the region the stream gives, or \"no region: \" and why\n"
    "  from-bitmap PICTURE OUT    writes the stream of the region of the picture's non-white\n"
    "                             pixels (BMP, JPEG, PNG, TIFF or WebP; transparent\n"
    "                             pixels count as white), in banded order\n"
    "  rewrite IN OUT             reads a stream and writes it again as the window component\n"
    "                             would (a stream that gives no region becomes four zero bytes)\n"
    "  to-bitmap IN OUT.bmp       draws the region black on white\n"
    "\n"
    "Files are written completely or not at all.\n"
    "Exit status: 0 done (also when info finds no region), 1 a file could not be read,\n"
    "processed (not enough memory for it) or written, 2 bad arguments.\n"
    "\n"
    "Example: make the splash outline from its lettering and check it:\n"
    "  zorven-mask from-bitmap splash_lettering.bmp splash_mask.bin\n"
    "  zorven-mask info splash_mask.bin";

// A failure whose text already begins with the file's name. Run catches this type alone, so work
// that may throw is passed through OnFile, which turns other standard exceptions into it.
class FileError : public std::runtime_error {
 public:
  FileError(const QString& path, const std::string& reason)
      : std::runtime_error(path.toStdString() + ": " + reason) {}
};

// Runs `work` on the file at `path`; whatever it throws names that file, memory running out too.
template <typename Work>
auto OnFile(const QString& path, Work work) {
  try {
    return work();
  } catch (const FileError&) {
    // Calls may nest, as Info does around ReadMaskFile. Passing a FileError on unchanged keeps the
    // name from being put in front twice. This handler has to stand before the next one, which
    // would catch a FileError as well.
    throw;
  } catch (const std::exception& e) {
    throw FileError(path, FailureReason(e));
  }
}

// A stream that can be read but gives no region is not thrown here: it comes back with an empty
// `region` and a `reason`, and each command decides what that means. The size limit is handed to
// ReadWholeFile along with the path.
MaskReading ReadMaskFile(const QString& path) {
  return OnFile(path, [&] { return ReadMaskStream(ReadWholeFile(path, kMaxMaskFileBytes)); });
}

// Writes what `make` gives; its failures, making the bytes among them, name the file.
template <typename Make>
void WriteFile(const QString& path, Make make) {
  // The bytes are made before WriteWholeFile is entered, so when making them fails, writing has
  // not begun.
  OnFile(path, [&] { WriteWholeFile(path, make()); });
}

// The bounds are printed as left,top-right,bottom: 2, 3, 40 and 20 give "bounds 2,3-40,20". The
// nouns stay plural for a count of one.
std::string Describe(const MaskRegion& region) {
  const MaskRect b = region.Bounds();
  return std::to_string(region.Rects().size()) + " rectangles, " +
         std::to_string(region.BandCount()) + " bands, bounds " + std::to_string(b.left) + "," +
         std::to_string(b.top) + "-" + std::to_string(b.right) + "," + std::to_string(b.bottom) +
         ", " + std::to_string(region.PixelCount()) + " pixels";
}

// A stream without a region is an answer here, not a failure, so the reason goes to stdout and the
// exit status is 0.
void Info(const QStringList& files) {
  const std::string line = OnFile(files[0], [&] {
    const MaskReading reading = ReadMaskFile(files[0]);
    return reading.region ? Describe(*reading.region) : "no region: " + reading.reason;
  });
  std::printf("%s\n", line.c_str());
}

void FromBitmap(const QStringList& files) {
  std::string note;
  // Reading the picture and making its region both count as work on the input, so a failure in
  // either names files[0]; only the writing names files[1].
  const MaskRegion region =
      OnFile(files[0], [&] { return RegionOfPicture(ReadPictureFileAnyFormat(files[0], &note)); });
  if (!note.empty()) {
    std::fprintf(stderr, "zorven-mask: %s: note: %s\n", qPrintable(files[0]), note.c_str());
  }
  WriteFile(files[1], [&] { return MaskStream(region); });
}

// Unlike ToBitmap, this goes on when the stream gives no region: the reason is noted on stderr,
// and MaskStream gets the empty optional.
void Rewrite(const QStringList& files) {
  const MaskReading reading = ReadMaskFile(files[0]);
  if (!reading.region) {
    std::fprintf(stderr, "zorven-mask: %s: no region: %s; writing the empty mask\n",
                 qPrintable(files[0]), reading.reason.c_str());
  }
  WriteFile(files[1], [&] { return MaskStream(reading.region); });
}

void ToBitmap(const QStringList& files) {
  const MaskReading reading = ReadMaskFile(files[0]);
  if (!reading.region) throw FileError(files[0], "no region: " + reading.reason);
  // An empty region is a proper reading, as opposed to none at all, but its bounds give a picture
  // no size.
  if (reading.region->IsEmpty()) throw FileError(files[0], "the region is empty: nothing to draw");
  // Drawing is kept apart from writing, so that a region too large to draw is blamed on the input
  // and a failed write on the output.
  const Picture picture = OnFile(files[0], [&] { return PictureOfRegion(*reading.region); });
  OnFile(files[1], [&] { WritePictureFile(files[1], picture, PictureFormat::Bmp); });
}

// `files` is the exact number of file names that `run` gets. Run checks it first, which is why the
// commands index files[0] and files[1] without looking at the size.
struct Command {
  int files;
  std::function<void(const QStringList&)> run;
};

int Run(const QStringList& arguments) {
  const std::map<QString, Command> commands = {{"info", {1, Info}},
                                               {"from-bitmap", {2, FromBitmap}},
                                               {"rewrite", {2, Rewrite}},
                                               {"to-bitmap", {2, ToBitmap}}};
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  const QCommandLineOption help_option({"h", "help"}, "Shows this help.");
  const QCommandLineOption version_option({"v", "version"}, "Shows the version.");
  parser.addOptions({help_option, version_option});
  parser.addPositionalArgument("COMMAND", "info, from-bitmap, rewrite or to-bitmap.");
  parser.addPositionalArgument("FILE", "The files the command takes.", "FILE...");
  // Writes the complaint and the whole usage to stderr. The parser is captured by reference, and
  // the lambda is first called after its options and arguments have been added.
  const auto bad = [&](const QString& error) {
    std::fprintf(stderr, "zorven-mask: %s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
    return kBadArguments;
  };
  if (!parser.parse(arguments)) return bad(parser.errorText());
  if (parser.isSet(help_option)) {
    std::printf("%s", qPrintable(parser.helpText()));
    return kDone;
  }
  if (parser.isSet(version_option)) {
    std::printf("zorven-mask %s\n", ZORVEN_VERSION);
    return kDone;
  }
  QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return bad("no command given");
  // Takes the command's name off the list, so that what remains is file names only and can be
  // counted.
  const QString name = positional.takeFirst();
  const auto command = commands.find(name);
  if (command == commands.end()) return bad("unknown command " + name);
  // "info a.bin b.bin" leaves two names where one is wanted, and gives "info takes one file name,
  // not 2".
  if (positional.size() != command->second.files) {
    return bad(QString("%1 takes %2, not %3")
                   .arg(name, command->second.files == 1 ? "one file name" : "two file names")
                   .arg(positional.size()));
  }
  try {
    command->second.run(positional);
    return kDone;
  } catch (const FileError& e) {
    std::fprintf(stderr, "zorven-mask: %s\n", e.what());
    return kFileFailed;
  }
}

}  // namespace
}  // namespace zorven

int main(int argc, char* argv[]) {
  // Has to exist before Run is called, since arguments() reads the command line from it.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("zorven-mask");
  return zorven::Run(QCoreApplication::arguments());
}
