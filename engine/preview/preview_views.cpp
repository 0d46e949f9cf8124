// The preview's two sources and what a change of frame brings up to date.

#include "preview_views.h"

#include <algorithm>
#include <utility>

#include "preview_rows.h"

namespace zorven {
namespace {

// The block that both hold; empty when they do not meet.
PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
  const std::int32_t left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const std::int32_t right = std::min(a.left + a.width, b.left + b.width);
  const std::int32_t bottom = std::min(a.top + a.height, b.top + b.height);
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

MovedPixels PreviewFrame::Moved() const {
  if (mask) return {nullptr, 0, 0, mask.get()};
  return map->MovedAt(depth);
}

const std::uint32_t* PreviewSource::Row(std::int32_t y, std::int32_t left, std::int32_t count,
                                        std::uint32_t* scratch) const {
  const PixelRect& held = held_area_;
  if (y >= held.top && y < held.top + held.height && left >= held.left &&
      left + count <= held.left + held.width)
    return HeldAt(left, y);
  if (moved_ == nullptr) return (role_ == Role::kTinted ? from_ : to_).Row(y) + left;
  WorkOut(y, left, count, scratch);
  return scratch;
}

void PreviewSource::WorkOut(std::int32_t y, std::int32_t left, std::int32_t count,
                            std::uint32_t* out) const {
  if (count <= 0) return;
  worked_out_ += count;
  const std::uint32_t* from = from_.Row(y) + left;
  if (moved_ == nullptr) {
    std::copy_n(role_ == Role::kTinted ? from : to_.Row(y) + left, count, out);
  } else if (role_ == Role::kTinted) {
    TintMovedRow(*moved_, left, y, count, from, out);
  } else {
    WriteMovedRow(*moved_, left, y, count, from, to_.Row(y) + left, out);
  }
}

std::optional<PixelSource::HeldPixels> PreviewSource::Held(const PixelRect& area) const {
  if ((held_area_ | area) != held_area_) Hold(area);
  return HeldPixels{HeldAt(area.left, area.top), room_.width};
}

void PreviewSource::Hold(const PixelRect& area) const {
  // What is held is up to date: it stays where it is, and only the strips beside it are worked
  // out. A view that leaves the room gets a new one around it, with what was held there moved
  // over, so that the room is made anew once every few scroll steps.
  PixelRect kept = held_area_;
  if ((room_ | area) != room_) {
    const PixelRect room =
        Overlap({area.left - area.width / kMarginPart, area.top - area.height / kMarginPart,
                 area.width + 2 * (area.width / kMarginPart),
                 area.height + 2 * (area.height / kMarginPart)},
                {0, 0, Width(), Height()});
    kept = Overlap(kept, room);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(room.width) *
                                      static_cast<std::size_t>(room.height));
    for (std::int32_t y = kept.top; y < kept.top + kept.height; ++y) {
      std::copy_n(HeldAt(kept.left, y), kept.width,
                  pixels.data() + static_cast<std::size_t>(y - room.top) * room.width +
                      (kept.left - room.left));
    }
    held_ = std::move(pixels);
    room_ = room;
  }
  const PixelRect held = kept | area;
  for (std::int32_t y = held.top; y < held.top + held.height; ++y) {
    if (y < kept.top || y >= kept.top + kept.height) {
      WorkOut(y, held.left, held.width, HeldAt(held.left, y));
    } else {
      WorkOut(y, held.left, kept.left - held.left, HeldAt(held.left, y));
      const std::int32_t kept_right = kept.left + kept.width;
      WorkOut(y, kept_right, held.left + held.width - kept_right, HeldAt(kept_right, y));
    }
  }
  held_area_ = held;
}

void PreviewSource::Stepped(const JoinDepthMap& map, std::int32_t before, std::int32_t after) {
  const PixelRect& held = held_area_;
  if (held.IsEmpty()) return;
  // The step writes both windows' pixels; the other window's go to a row thrown away.
  std::vector<std::uint32_t> other(static_cast<std::size_t>(held.width));
  for (std::int32_t y = held.top; y < held.top + held.height; ++y) {
    std::uint32_t* mine = HeldAt(held.left, y);
    const bool tinted = role_ == Role::kTinted;
    StepMovedRows(map, before, after, held.left, y, held.width, from_.Row(y) + held.left,
                  to_.Row(y) + held.left, tinted ? mine : other.data(),
                  tinted ? other.data() : mine);
  }
}

void PreviewSource::Changed(std::span<const std::uint32_t> pixels) {
  const PixelRect& held = held_area_;
  for (const std::uint32_t p : pixels) {
    const auto x = static_cast<std::int32_t>(p & 0xFFFF), y = static_cast<std::int32_t>(p >> 16);
    if (x >= held.left && x < held.left + held.width && y >= held.top && y < held.top + held.height)
      WorkOut(y, x, 1, HeldAt(x, y));
  }
}

PreviewViews::PreviewViews(Picture from, Picture to) : from_(std::move(from)), to_(std::move(to)) {
  RequireSameSize(from_, to_);
}

std::optional<std::span<const std::uint32_t>> PreviewViews::Show(const PreviewFrame& frame) {
  if (frame == shown_) return std::span<const std::uint32_t>();
  const PreviewFrame before = std::exchange(shown_, frame);
  if (frame.IsEmpty()) {
    shown_moved_ = nullptr;
  } else {
    moved_ = frame.Moved();
    shown_moved_ = &moved_;
  }
  if (before.IsEmpty() || frame.IsEmpty()) {
    ChangedAll();
    return std::nullopt;
  }
  if (!before.mask && !frame.mask && before.map == frame.map) {
    // A step of the depth: only the pixels whose join depth lies between the two change. Once
    // their order is known they are listed; until then every pixel held is stepped.
    if (order_) {
      const auto changed = order_->JoiningBetween(std::min(before.depth, frame.depth),
                                                  std::max(before.depth, frame.depth));
      if (changed.size() <= MostChangedPixels()) {
        Changed(changed);
        return changed;
      }
    }
    tinted_.Stepped(*frame.map, before.depth, frame.depth);
    written_in_.Stepped(*frame.map, before.depth, frame.depth);
    tinted_copies_.InvalidateAll();
    written_in_copies_.InvalidateAll();
    return std::nullopt;
  }
  if (before.mask && frame.mask) {
    if (auto changed = MaskDifferences(*before.mask, *frame.mask, MostChangedPixels())) {
      mask_differences_ = std::move(*changed);
      Changed(mask_differences_);
      return mask_differences_;
    }
  }
  ChangedAll();
  return std::nullopt;
}

void PreviewViews::Changed(std::span<const std::uint32_t> pixels) {
  tinted_.Changed(pixels);
  written_in_.Changed(pixels);
  tinted_copies_.PixelsChanged(pixels, tinted_);
  written_in_copies_.PixelsChanged(pixels, written_in_);
}

void PreviewViews::ChangedAll() {
  tinted_.ChangedAll();
  written_in_.ChangedAll();
  tinted_copies_.InvalidateAll();
  written_in_copies_.InvalidateAll();
}

std::size_t PreviewViews::MostChangedPixels() const {
  // Pixel by pixel, a copy costs some ten times what making it anew costs a pixel.
  return static_cast<std::size_t>(from_.PixelCount() / 16);
}

std::optional<std::vector<std::uint32_t>> MaskDifferences(const PixelMask& a, const PixelMask& b,
                                                          std::size_t most) {
  std::vector<std::uint32_t> differ;
  const std::size_t words = (static_cast<std::size_t>(a.Width()) + 63) / 64;
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t bits = a.Row(y)[w] ^ b.Row(y)[w];
      while (bits != 0) {
        if (differ.size() == most) return std::nullopt;
        const int bit = __builtin_ctzll(bits);
        bits &= bits - 1;
        differ.push_back(static_cast<std::uint32_t>(y) << 16 |
                         static_cast<std::uint32_t>(64 * w + static_cast<std::size_t>(bit)));
      }
    }
  }
  return differ;
}

}  // namespace zorven
