#pragma once
// Older name of the 16-bit rectangle and point header.
#include "platform/core/GraphicsTypes.h"
