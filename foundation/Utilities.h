#pragma once
// The shared free functions of the editor, in one include.
#include "foundation/UtilAlerts.h"
#include "foundation/UtilEvents.h"
#include "foundation/UtilGraphics.h"
#include "foundation/UtilStrings.h"
#include "foundation/UtilSystem.h"
