/*
 * Loads and saves pictures, working out the format from the leading bytes where the caller does
 * not name it. Full reads go through ReadWholeFile, whose buffer Decode turns into a picture;
 * FormatOfFileContent reads just the first few bytes. Saving runs the encoder to its end before
 * WriteWholeFile touches the target, and the PNG cases reach that function through png_file.h.
 * Failures are thrown, except that the two format checks answer nullopt.
 */
#include "picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/codecs/bmp_codec.h"
#include "engine/codecs/jpeg_codec.h"
#include "engine/codecs/picture_signatures.h"
#include "engine/codecs/png_codec.h"
#include "engine/codecs/tiff_codec.h"
#include "engine/codecs/webp_codec.h"
#include "engine/cutout/soft_cutout.h"
#include "files/png_file.h"

namespace zorven {
namespace {

std::string SystemReason(int error) {
  return std::system_category().message(error);
}

// Closes the descriptor on every way out of a scope, exceptions included; a negative value from a
// failed open is left alone. Copying is deleted because two owners would close the same number
// twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

Picture Decode(std::span<const std::uint8_t> bytes, PictureFormat format, std::string* note) {
  // Cleared before decoding, so a decoder that throws cannot leave an earlier file's remark
  // behind.
  if (note != nullptr) note->clear();
  switch (format) {
    case PictureFormat::Bmp:
      return DecodeBmp(bytes);
    case PictureFormat::Jpeg:
      return DecodeJpeg(bytes);
    case PictureFormat::Png:
      return DecodePng(bytes);
    case PictureFormat::Webp:
      return DecodeWebp(bytes);
    // TIFF leaves the switch because its decoder also reports a page count: 3 pages give "only the
    // first of its 3 pages is read", 1 page gives no remark.
    case PictureFormat::Tiff:
      break;
  }
  TiffPicture tiff = DecodeTiff(bytes);
  if (note != nullptr && tiff.pages > 1) {
    *note = "only the first of its " + std::to_string(tiff.pages) + " pages is read";
  }
  // Returning a member of a local does not move it implicitly; without the move the picture would
  // be copied.
  return std::move(tiff.picture);
}

// Non-blocking, so that opening a FIFO without a writer returns at once and is refused after.
int OpenForReading(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const QString& path, std::int64_t max_bytes) {
  const FileDescriptor fd(OpenForReading(path));
  if (fd.Get() < 0) throw std::runtime_error("cannot open the file: " + SystemReason(errno));
  struct stat info {};
  // Examines the open descriptor, not the path, so type and size belong to the file then read,
  // even if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    throw std::runtime_error("cannot read the file: " + SystemReason(errno));
  }
  if (S_ISDIR(info.st_mode)) throw std::runtime_error("it is a folder, not a picture file");
  if (!S_ISREG(info.st_mode)) {
    throw std::runtime_error("it is not a regular file (a device, pipe or socket)");
  }
  if (info.st_size > max_bytes) {
    throw std::runtime_error("the file is " + std::to_string(info.st_size) +
                             " bytes long; files of more than " + std::to_string(max_bytes) +
                             " bytes are not read");
  }
  // The length is fixed here: an empty file skips the loop, and bytes appended during the reading
  // are left out.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("cannot read the file: " + SystemReason(errno));
    if (n == 0) break;  // the file shrank while we read it: decode what is there
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

Picture ReadPictureFile(const QString& path, PictureFormat format, std::string* note) {
  return Decode(ReadWholeFile(path), format, note);
}

std::optional<PictureFormat> FormatOfContent(std::span<const std::uint8_t> bytes) {
  // Each size test comes before the indexing it guards, so short input falls through: FF D8 alone
  // is 2 bytes and fails the test for 3.
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFormat::Bmp;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return PictureFormat::Jpeg;
  }
  if (IsPngSignature(bytes)) return PictureFormat::Png;
  if (IsTiffSignature(bytes)) return PictureFormat::Tiff;
  if (IsWebpSignature(bytes)) return PictureFormat::Webp;
  return std::nullopt;
}

std::optional<PictureFormat> FormatOfFileContent(const QString& path) {
  const FileDescriptor fd(OpenForReading(path));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::uint8_t start[12];  // as many as the longest signature needs
  std::size_t got = 0;
  while (got < sizeof start) {
    const ssize_t n = ::read(fd.Get(), start + got, sizeof start - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Passes only the bytes received: a 5-byte file is judged on 5, and the unset rest of the buffer
  // is not looked at. A read error just ends the collection early.
  return FormatOfContent(std::span(start, got));
}

Picture ReadPictureFileAnyFormat(const QString& path, std::string* note) {
  // One read serves both recognition and decoding, so the format cannot come from different
  // content than the picture.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  const std::optional<PictureFormat> format = FormatOfContent(bytes);
  if (!format) throw std::runtime_error("it is not a BMP, JPEG, PNG, TIFF or WebP picture");
  return Decode(bytes, *format, note);
}

void WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("cannot write the file: " + file.errorString().toStdString());
  }
  const auto size = static_cast<qint64>(bytes.size());
  // A short write skips commit, and QSaveFile then discards its temporary file on destruction;
  // commit alone replaces the target.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
    throw std::runtime_error("cannot write the file: " + file.errorString().toStdString());
  }
}

void WritePictureFile(const QString& path, const Picture& picture, PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
      return WriteWholeFile(path, EncodeBmp(picture));
    case PictureFormat::Jpeg:
      return WriteWholeFile(path, EncodeJpeg(picture));
    // These leave the switch for the throw below, before a file is opened.
    case PictureFormat::Png:
    case PictureFormat::Tiff:
    case PictureFormat::Webp:
      break;
  }
  throw std::invalid_argument("only BMP and JPEG pictures are written here (PNG: png_file.h)");
}

void WriteSavedPicture(const QString& path, const Picture& picture, SaveFormat format,
                       const Picture& other) {
  switch (format) {
    case SaveFormat::Bmp:
      return WritePictureFile(path, picture, PictureFormat::Bmp);
    case SaveFormat::Jpeg:
      return WritePictureFile(path, picture, PictureFormat::Jpeg);
    case SaveFormat::PngCutout:
      return WritePngFile(path, picture, PngAlpha::WhiteTransparent);
    case SaveFormat::PngSoftCutout:
      return WriteSoftCutoutPngFile(path, picture, other, kDefaultEdgeWidth);
  }
}

}  // namespace zorven
