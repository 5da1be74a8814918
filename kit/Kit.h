#pragma once

// The kez graphics kit: embedded typefaces and fonts, colours, text drawing, the knob and the look and feel.
#include "kit/KitAlertWindow.h"
#include "kit/KitColours.h"
#include "kit/KitKnob.h"
#include "kit/KitLookAndFeel.h"
#include "kit/SharedGfx.h"
#include "kit/TextDrawing.h"
