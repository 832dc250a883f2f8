#pragma once
// PostScript names of the fonts an equation draws with: the list for the
// "%%DocumentFonts:" comments, the name of a family in a face (read from the
// font's own naming table), and the fallbacks when a font has none.
#include "model/CEqn.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace eps {

struct PRINTFONTNAME {
  std::string fullName;     // the node's font name with its face, as a full font name
  std::string printerName;  // the PostScript name written into the EPS
  std::int16_t face = 0;    // face bits after the full-name expansion
  std::int16_t family = 0;  // family number of the full name
  // The distinct codes drawn in this font and face, gathered only when fonts are embedded.
  std::string oneByteChars;
  std::string twoByteChars;  // high byte first, two bytes each
  // Embedded as a CID font under a Shift-JIS CMap: its characters are shown
  // by their codes, never by glyph names, which a composite font has not.
  bool embeddedComposite = false;
  // The codes the embedded font could not carry: drawn as outlines instead.
  std::set<std::uint16_t> codesLeftOut;
};

// The printer fonts of the subtree, each (font name, face) once, ordered by name then face.
std::vector<PRINTFONTNAME> epsf_getfontnames(CEqn& eqn, CEq* root);

// The font name of a node, as its attributes give it.
std::string NodeFontName(CEqn& eqn, CEq* node);

// One record for a font name and face.
PRINTFONTNAME epsf_make_printer_font_name(const std::string& fontName, std::int16_t face);

// The font file a font name in a face is drawn with, as the window draws it:
// the family of the name (a name no font has is drawn in the substitute),
// with the styles its face has not made up (bold by a second impression,
// italic by the window's slant).
struct DrawnFont {
  std::int16_t family = 0;
  std::string printerName;  // the PostScript name of the family's face
  std::string file;         // the face's font file; empty when the family has none
  int index = 0;            // the face inside a collection file
  bool madeUpBold = false;
  bool madeUpItalic = false;
};
DrawnFont DrawnFontOf(const std::string& fontName, std::int16_t face);

// Whether a made-up bold of the drawn font goes along as a font of its own,
// its glyphs thickened (and slanted, for a made-up italic too) exactly as the
// window draws them: so for a font file the EPS can carry (not one inside a
// collection, not a Japanese font, which goes as a composite font).
bool CarriesMadeUpBold(const DrawnFont& drawn);
// The name of that font: the drawn font's own with a mark of its made-up styles.
std::string MadeUpBoldName(const DrawnFont& drawn);
// The styles made up in its glyphs (kFaceBoldBit, kFaceItalicBit).
std::int16_t MadeUpBoldFace(const DrawnFont& drawn);

// Whether the font of a family sets Japanese text.
bool IsJapaneseFont(std::int16_t family);

// Gathers into the record the distinct codes of the characters of the subtree
// drawn in its font and face.
void CollectUniqueCharsForEachFont(CEqn& eqn, PRINTFONTNAME& record, CEq* node);

// The text without its blanks.
std::string remove_space(std::string text);

// Face bits the names and faces are told apart by.
inline constexpr std::int16_t kFaceBoldBit = 1;
inline constexpr std::int16_t kFaceItalicBit = 2;
inline constexpr std::int16_t kFaceExtraBoldBit = 0x80;

}  // namespace eps
