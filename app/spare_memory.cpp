#include "app/spare_memory.h"

#include <QTimer>
#include <cstddef>

#include "app/control_window.h"
#include "engine/pixel_buffer.h"
#include "picture_windows/source_window.h"

namespace zorven {
namespace {

// An extraction detaches SOURCE and RESULT from their snapshots: two copies of SOURCE's size.
constexpr int kCopiesOfAnExtraction = 2;

}  // namespace

void PrepareSpareMemorySoon(TForm1& form1) {
  QTimer::singleShot(0, &form1, [&form1] {
    // SOURCE's size when the loop comes round: a later open may have changed it.
    const auto pixels = static_cast<std::size_t>(form1.Form2->Bitmap().PixelCount());
    if (PixelBuffer::PrepareSpare(pixels, kCopiesOfAnExtraction)) PrepareSpareMemorySoon(form1);
  });
}

}  // namespace zorven
