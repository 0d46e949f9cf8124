/*
 * Writes a picture either within the call or through the platform's worker, counting unfinished
 * background saves so that one busy indication spans those that overlap.
 */
#include "shared_state/picture_saves.h"

namespace zorven {
namespace {

bool RunsInBackground(SaveFormat format) {
  switch (format) {
    case SaveFormat::Bmp:
    case SaveFormat::Jpeg:
      return false;
    case SaveFormat::PngCutout:
    case SaveFormat::PngSoftCutout:
      return true;
  }
  return false;
}

}  // namespace

void PictureSaves::Save(QWidget& control_window, const QString& path, const Picture& picture,
                        SaveFormat format, const Picture& other) {
  // A failure here throws straight to the caller, before the count is touched.
  if (!RunsInBackground(format)) return WriteSavedPicture(path, picture, format, other);
  // Two overlapping saves take running_ through 0, 1, 2, 1, 0: only the first creates the
  // indication and only the last end removes it.
  if (running_++ == 0) busy_.emplace(control_window, nullptr);
  const auto ended = [this] {
    if (--running_ == 0) busy_.reset();
  };
  try {
    platform_.RunInBackground(
        this, [path, picture, format, other] { WriteSavedPicture(path, picture, format, other); },
        [this, ended](std::exception_ptr error) {
          // Counted down before the rethrow, so a failed save also ends its share of the
          // indication.
          ended();
          guard_.Run([&] {
            if (error) std::rethrow_exception(error);
          });
        });
  } catch (...) {
    // The hand-over itself threw: without this the count would stay raised and the indication
    // would remain.
    ended();
    throw;
  }
}

}  // namespace zorven
