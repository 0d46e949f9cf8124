#pragma once

// Which Qt platform the program runs on. The windows place themselves (SOURCE and RESULT under the
// control window), which a Wayland compositor does not allow; X11 does, and on a Wayland desktop
// XWayland usually offers it.

namespace zorven {

// The parts of the environment that decide it.
struct DisplayEnvironment {
  bool wayland_session = false;  // XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set
  bool x_server = false;         // DISPLAY set
  bool platform_chosen = false;  // QT_QPA_PLATFORM set: the user's choice stands
};

enum class DisplayChoice {
  QtDefault,        // not a Wayland session, or the user chose: nothing to do
  X11,              // run on X11 through XWayland
  WaylandUnplaced,  // Wayland only: the compositor places the windows, and the user is told so
};

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment);

DisplayEnvironment CurrentDisplayEnvironment();

// Acts on the choice for this environment before the QApplication is made: sets
// QT_QPA_PLATFORM=xcb, or says once on stderr that window places are up to the compositor.
void ApplyDisplayChoice();

}  // namespace zorven
