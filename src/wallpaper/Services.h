#pragma once
#include "Composer.h"

// The composer's services for the running desktop: the primary screen's size in device pixels,
// the system folder, the desktop background of this session and the calendar and notice
// overlays.
ComposerServices DesktopComposerServices();
