#pragma once
// What the colour dialog's fields say about a colour, without the dialog:
// the texts a colour shows in its model, the colour read back from typed
// texts (out-of-range numbers clamped, never wrapped), the automatic name,
// the checked name, the changes between models and the web-name matching.
#include "model/CColorTable.h"

#include <array>
#include <string>

namespace vorne::toolwindows {

inline constexpr int kColorFieldCount = 4;
using ColorFieldTexts = std::array<std::string, kColorFieldCount>;

// Overprint settings of a colour (its entry mode).
inline constexpr std::int16_t kOverprintAutomatic = 1;
inline constexpr std::int16_t kOverprintOff = 2;
inline constexpr std::int16_t kOverprintOn = 3;
// Kinds of a colour.
inline constexpr std::int16_t kColorKindNone = 0;  // grey colours
inline constexpr std::int16_t kColorKindProcess = 1;
inline constexpr std::int16_t kColorKindSpot = 2;

// The longest stored name, in program bytes.
inline constexpr std::size_t kColorNameMaxBytes = 32;

// Everything the dialog's controls hold besides the name.
struct ColorControls {
  std::int16_t model = kColorModelRGB;
  ColorFieldTexts fields;
  bool spot = false;
  std::int16_t overprint = kOverprintAutomatic;
  int webItem = 1;  // the web-colour pop-up's item: 1 and 2 fixed, 3 + index for a web colour
};

// The field texts a colour shows in its own model, from its values.
ColorFieldTexts FieldTextsOf(const COLOR_UNIT& colour);
// The disabled second grey field: the level as percent of white.
std::string GrayLevelText(std::uint16_t level, int decimals);

// Reads the controls into `colour` (model, kind, values, screen colour,
// overprint; name and UID untouched). Numbers outside their field's range
// are taken as its nearest limit, and `controls.fields` then shows that
// limit; returns whether any field was clamped.
bool ReadColorControls(ColorControls& controls, COLOR_UNIT& colour);

// The automatic name of what the controls show.
std::string GenerateColorName(const ColorControls& controls);

// A typed name (UTF-8) made fit for storing.
struct CheckedColorName {
  std::string bytes;      // program bytes, at most kColorNameMaxBytes, whole characters
  bool replaced = false;  // forbidden characters became blanks
  bool shortened = false;
};
CheckedColorName CheckColorName(const std::string& utf8);
// A stored name as UTF-8 for the screen.
std::string ColorNameText(const COLOR_UNIT& colour);
void SetColorName(COLOR_UNIT& colour, const std::string& bytes);

// Changes the colour to model `to`, converting its values and screen colour;
// false (and nothing changed) when there is no conversion between the two.
bool ChangeColorModel(COLOR_UNIT& colour, std::int16_t to);

// The web-colour pop-up for a screen colour: the item showing the first web
// colour of that value (1 when none has it) and the item of a second web
// colour with the same value (0 when none).
struct WebColorMatch {
  int shownItem = 1;
  int secondItem = 0;
};
WebColorMatch MatchWebColor(const COLOR_UNIT& colour);
inline constexpr int kFirstWebColorItem = 3;

}  // namespace vorne::toolwindows
