#pragma once
// The state one EPS export shares between its writers: the equation, what
// the export was asked for, the procedures used so far and the font list.
#include "export/eps/EpsFontNames.h"
#include "export/eps/EpsInk.h"
#include "export/eps/FontGlyphNames.h"
#include "export/eps/EpsProcedureSet.h"
#include "export/eps/EpsSettings.h"
#include "foundation/HRect.h"
#include "model/CEqn.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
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
  // The drawn font of each font name and face met so far: finding one reads
  // the font file's name table, which every glyph of the font would repeat.
  std::map<std::pair<std::string, std::int16_t>, DrawnFont> drawnFonts;
  // The font file (and face in it) of every font name the body selects.
  std::map<std::string, std::pair<std::string, int>> drawnFontFiles;
  // The styles made up in the glyphs of a font the body selects (by name):
  // a made-up bold goes along as a font of thickened glyphs of its own.
  std::map<std::string, std::int16_t> madeUpFaces;
  // Where the header's font comments and the embedded program fonts go, once
  // the body has shown which fonts it draws glyphs in.
  std::size_t fontCommentsAt = 0;
  std::size_t fontResourcesAt = 0;
  // Where the bounding box and baseline comments go, once the body has shown
  // where its ink lies.
  std::size_t boxCommentsAt = 0;
  std::size_t baselineCommentAt = 0;
  // The ink of everything the body draws so far.
  InkExtent ink;
  // Why the picture cannot be written whole (a glyph no font has); empty
  // while it can. A picture missing a glyph is never passed off as the equation.
  std::string failure;
};

}  // namespace eps
