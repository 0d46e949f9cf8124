/*
 * Picks, by direction, the cells of the window that pixels come from: its pick point, kept as
 * decimal text and converted on each read and write, and its seed-fill counter.
 */
#include "shared_state/control_state.h"

namespace zorven {

Point ControlState::PickPoint(Direction from) const {
  if (from == Direction::SourceToResult) return {Label1.toInt(), Label2.toInt()};
  return {Label6.toInt(), Label7.toInt()};
}

void ControlState::SetPickPoint(Direction from, Point p) {
  const bool source = from == Direction::SourceToResult;
  (source ? Label1 : Label6) = QString::number(p.X);
  (source ? Label2 : Label7) = QString::number(p.Y);
}

TriggerCounter& ControlState::SeedFillCounter(Direction from) {
  return from == Direction::SourceToResult ? SpinEdit1 : SpinEdit4;
}

}  // namespace zorven
