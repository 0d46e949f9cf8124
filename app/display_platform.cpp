/*
 * Reads the session's environment variables, picks a display from them and acts on it by setting
 * QT_QPA_PLATFORM or printing a notice. Qt reads that variable while the application object is
 * created, so a later call would have no effect.
 */
#include "app/display_platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

namespace zorven {

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment) {
  // The user's choice is tested first, so it wins even in a Wayland session.
  if (environment.platform_chosen || !environment.wayland_session) return DisplayChoice::QtDefault;
  return environment.x_server ? DisplayChoice::X11 : DisplayChoice::WaylandUnplaced;
}

DisplayEnvironment CurrentDisplayEnvironment() {
  DisplayEnvironment environment;
  // Either sign is enough. A variable that is set but empty counts as unset, here and below.
  environment.wayland_session =
      qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  environment.x_server = !qEnvironmentVariableIsEmpty("DISPLAY");
  environment.platform_chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  return environment;
}

void ApplyDisplayChoice() {
  switch (ChooseDisplay(CurrentDisplayEnvironment())) {
    case DisplayChoice::QtDefault:
      break;
    case DisplayChoice::X11:
      // A second call would find the variable set and leave everything alone.
      qputenv("QT_QPA_PLATFORM", "xcb");
      break;
    case DisplayChoice::WaylandUnplaced:
      std::fputs(
          "zorven: this Wayland session offers no X server (DISPLAY is not set), so the "
          "compositor decides where the windows go.\n",
          stderr);
      break;
  }
}

}  // namespace zorven
