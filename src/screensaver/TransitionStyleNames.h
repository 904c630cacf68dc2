#pragma once
#include <QStringList>

// The transition styles' names as the settings dialog lists them, in the session's language;
// the player's own names (transitions::StyleNames) stay English.
QStringList ShownTransitionStyleNames();
