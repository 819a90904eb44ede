#pragma once

#include "wording/entryrules.h"

class QKeyEvent;

// The platform key code of a Qt key event. The digit keys of a Persian or
// Arabic layout (Persian and Arabic-Indic digits) count as the main
// keyboard's digits; keys outside the four known groups get codes outside them.
int PlatformKeyCode(const QKeyEvent &event);
