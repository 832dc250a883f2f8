#pragma once
// Static tables of the layout rules: spacing classes of single-byte codes and
// of template sides, script weights, and the Greek glyph-code map.
#include <cstdint>

namespace vorne::layout {

// Spacing classes of neighbours (see the relation table of an equation).
inline constexpr std::int16_t kSpacingOrdinary = 0;
inline constexpr std::int16_t kSpacingOperatorLeft = 1;
inline constexpr std::int16_t kSpacingSign = 2;
inline constexpr std::int16_t kSpacingBinary = 3;
inline constexpr std::int16_t kSpacingRelation = 4;
inline constexpr std::int16_t kSpacingOpening = 5;
inline constexpr std::int16_t kSpacingClosing = 6;
inline constexpr std::int16_t kSpacingPunctuation = 7;
inline constexpr std::int16_t kSpacingTemplate = 8;
inline constexpr std::int16_t kSpacingLetter = 9;
inline constexpr std::int16_t kSpacingDigit = 10;
inline constexpr int kSpacingClassCount = 11;

inline constexpr int kGlyphCodeCount = 256;

// Class of a single-byte character code; codes outside 0..255 are ordinary.
std::int16_t PartRelationClass(std::int32_t code);

struct TemplateSides {
  std::int16_t left;   // used when the template is the right neighbour
  std::int16_t right;  // used when the template is the left neighbour
};
// Classes of a template's two sides; kinds outside the 64 are treated as (8, 8).
TemplateSides TemplateRelationSides(std::int32_t templ);

// Rows of the style table: a block of rows per size class, then the rows of
// the styles above the ordinary ones.
inline constexpr int kStyleRowsPerBlock = 11;
inline constexpr int kStyleRowHighStylesFull = 33;

// Spacing classes that set like text.
inline bool IsTextLike(std::int16_t c) { return c == kSpacingOrdinary || c == kSpacingLetter || c == kSpacingDigit; }

// Weight columns: 0-3 left scripts, 4-7 right scripts; within a group by face.
inline constexpr int kWeightColumns = 8;
float SuperScriptWeight(std::int32_t code, int column);
float SubScriptWeight(std::int32_t code, int column);
// Column within a group for a face (plain, bold, italic, bold italic), -1 for any other face.
int ScriptWeightFaceColumn(std::int32_t face);

// Glyph code of the program's Greek fonts in a font of the common symbol layout.
std::uint16_t GreekCodeMap(std::uint32_t code);

}  // namespace vorne::layout
