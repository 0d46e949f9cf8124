#pragma once

// For the live preview: what the two picture windows paint while it shows.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/picture.h"
#include "engine/pixel_mask.h"
#include "engine/pixel_rect.h"
#include "engine/zoom/pixel_source.h"
#include "engine/zoom/reduced_copies.h"
#include "join_depth_map.h"
#include "join_order.h"

namespace zorven {

// Which pixels the preview shows moving: those that a join-depth map moves at a depth, or those
// of a mask (what a dry run of the fill found at that depth).
struct PreviewFrame {
  std::shared_ptr<const JoinDepthMap> map;
  std::shared_ptr<const PixelMask> mask;  // when set, what moves; else the map's pixels at depth
  std::int32_t depth = 0;

  bool IsEmpty() const { return !map && !mask; }
  MovedPixels Moved() const;
  friend bool operator==(const PreviewFrame&, const PreviewFrame&) = default;
};

// One of the two sources below: a picture from before the extraction with the moving pixels
// tinted (the window they come from), or with them written in (the other window). A view at 100%
// is painted from pixels it works out once and keeps (Held), which a change of frame updates
// where it changes them.
class PreviewSource final : public PixelSource {
 public:
  enum class Role { kTinted, kWrittenIn };

  // `moved` null: the picture as it is. The pictures and *moved outlive the source.
  PreviewSource(Role role, const Picture& from, const Picture& to, const MovedPixels* const& moved)
      : role_(role), from_(from), to_(to), moved_(moved) {}

  std::int32_t Width() const override { return from_.Width(); }
  std::int32_t Height() const override { return from_.Height(); }
  const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t count,
                           std::uint32_t* scratch) const override;
  std::optional<HeldPixels> Held(const PixelRect& area) const override;

  // The frame shown changed: by a step of the map's depth from `before` to `after`, by the
  // pixels listed (y << 16 | x), or in any way.
  void Stepped(const JoinDepthMap& map, std::int32_t before, std::int32_t after);
  void Changed(std::span<const std::uint32_t> pixels);
  void ChangedAll() { held_area_ = {}; }

  // How many pixels it has worked out so far: what a scroll step or a change of frame cost.
  std::int64_t PixelsWorkedOut() const { return worked_out_; }

 private:
  // Room is made for the pixels a view at 100% shows and a margin of this part of its size on
  // each side, so that scrolling adds strips without making the room anew at each step.
  static constexpr std::int32_t kMarginPart = 4;

  void WorkOut(std::int32_t y, std::int32_t left, std::int32_t count, std::uint32_t* out) const;
  // Holds the pixels of `area` from now on, besides those held already where they fit.
  void Hold(const PixelRect& area) const;
  std::uint32_t* HeldAt(std::int32_t x, std::int32_t y) const {
    return held_.data() + static_cast<std::size_t>(y - room_.top) * room_.width + (x - room_.left);
  }

  Role role_;
  const Picture& from_;
  const Picture& to_;
  const MovedPixels* const& moved_;
  mutable PixelRect held_area_;              // the pixels held, up to date, within the room
  mutable PixelRect room_;                   // the pixels there is room for
  mutable std::vector<std::uint32_t> held_;  // rows of room_.width pixels
  mutable std::int64_t worked_out_ = 0;
};

// The two sources that the picture windows paint in place of their pictures while the preview
// shows, with their reduced copies. A change of frame brings what the views keep (the pixels held
// for 100%, the reduced copies and the averages worked out) up to date for the pixels that
// change alone, wherever these are known: on a step of the depth through the map's order, on a
// change from one mask to another by comparing them; otherwise for all.
// Used on one thread, the one that paints: its sources' rows are read there too.
class PreviewViews {
 public:
  // The pictures from before the extraction: the one the pixels come from and the other, of one
  // size. Until a frame is shown, the sources show them as they are.
  PreviewViews(Picture from, Picture to);
  PreviewViews(const PreviewViews&) = delete;
  PreviewViews& operator=(const PreviewViews&) = delete;

  const PreviewSource& Tinted() const { return tinted_; }
  const PreviewSource& WrittenIn() const { return written_in_; }
  ReducedCopies& TintedCopies() { return tinted_copies_; }
  ReducedCopies& WrittenInCopies() { return written_in_copies_; }

  // The order of the pixels of the map that frames come from, once known.
  void SetOrder(std::shared_ptr<const JoinOrder> order) { order_ = std::move(order); }
  // Shows `frame` and says which pixels (y << 16 | x) it changed, where that is known, so that
  // only they are painted again; nothing when any may have changed. Valid until the next call.
  std::optional<std::span<const std::uint32_t>> Show(const PreviewFrame& frame);
  const PreviewFrame& Shown() const { return shown_; }

 private:
  void Changed(std::span<const std::uint32_t> pixels);
  void ChangedAll();
  // Beyond this many changed pixels, the copies are made anew rather than pixel by pixel.
  std::size_t MostChangedPixels() const;

  Picture from_, to_;
  PreviewFrame shown_;
  MovedPixels moved_;
  const MovedPixels* shown_moved_ = nullptr;  // &moved_ once a frame is shown
  std::shared_ptr<const JoinOrder> order_;
  std::vector<std::uint32_t> mask_differences_;  // what the last change between masks changed
  PreviewSource tinted_{PreviewSource::Role::kTinted, from_, to_, shown_moved_};
  PreviewSource written_in_{PreviewSource::Role::kWrittenIn, from_, to_, shown_moved_};
  ReducedCopies tinted_copies_, written_in_copies_;
};

// The pixels (y << 16 | x) in which two masks of one size differ, row by row; nothing when there
// are more than `most`.
std::optional<std::vector<std::uint32_t>> MaskDifferences(const PixelMask& a, const PixelMask& b,
                                                          std::size_t most);

}  // namespace zorven
