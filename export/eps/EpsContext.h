#pragma once
// The state one EPS export shares between its writers: the equation, what
// the export was asked for, the procedures used so far and the font list.
#include "export/eps/EpsFontNames.h"
#include "export/eps/FontGlyphNames.h"
#include "export/eps/EpsProcedureSet.h"
#include "export/eps/EpsSettings.h"
#include "foundation/HRect.h"
#include "model/CEqn.h"

#include <vector>

namespace eps {

struct EpsContext {
  CEqn& eqn;
  const EpsSettings& settings;
  EpsProcedures used;
  // Horizontal offset of the second impression of a fake-bold character, in points.
  float fakeBoldShift = 0;
  std::vector<PRINTFONTNAME> fonts;
  // The equation's outer rectangle with its margins, internal units.
  HRect epsFrame;
  FontGlyphNames glyphNames;
};

}  // namespace eps
