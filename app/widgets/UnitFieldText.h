#pragma once
// The rules of the number field with units: which texts it takes, how its
// text reads as a number and how a number is written back. Plain functions of
// the text and the field's state, so that every way text reaches the field
// (typing, paste, drop, input-method commit, undo) gets the same verdict.
// Numbers are read and written without the C locale.
#include "foundation/HUnit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorne::widgets {

// The widest text a unit field takes unless told otherwise: a sign, five
// digits, a point and four decimals, or a length in picas ("-9999p11").
inline constexpr int kUnitFieldMaxChars = 11;

// What a field knows when it judges a text. Limits are the control's: 0 means
// no limit; with a unit pop-up they are percent of a 12-point base.
struct UnitFieldRules {
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;
  bool negativeAllowed = false;
  bool decimalAllowed = true;
  bool hexadecimal = false;
  // The unit the pop-up shows (HUnitCode); 0 when no pop-up is attached.
  char popUpUnit = 0;
  int maxChars = kUnitFieldMaxChars;
};

// Whether the field takes `after` in place of `before`. Erasing characters
// is always taken; anything else must leave a text that is a number (or the
// start of one) of the allowed characters, within the character count, finite
// as a float and within the limits.
bool AcceptsUnitFieldText(const UnitFieldRules& rules, std::string_view before, std::string_view after);

// One entry into the field: the selection [selStart, selEnd) of `before`
// replaced by `inserted` (one typed character or a pasted text). A refused
// entry keeps the earlier text and beeps.
struct UnitFieldEntry {
  std::string text;
  bool refused = false;
};
UnitFieldEntry EnterIntoUnitField(const UnitFieldRules& rules, std::string_view before, std::size_t selStart,
                                  std::size_t selEnd, std::string_view inserted);

// The text as a number, whatever unit the field shows: a "p" followed by a
// number splits picas from points ("1.5p3" is 1.75, "p6" 0.5, "-1p-6" -1.5);
// otherwise the number the text starts with ("3p" is 3). No value for a text
// that does not start with a number or that is not finite as a float.
std::optional<float> UnitFieldValue(std::string_view text);

// A value written as the field writes it: picas as whole picas, "p" and
// points when that is exact to four decimals ("1p6", "-1p-6"); hexadecimal
// upper case for a hexadecimal field; otherwise at most `decimals` decimals.
std::string UnitFieldTextFromValue(float value, int decimals, char unit, bool hexadecimal);

}  // namespace vorne::widgets
