#pragma once
// The attribute group of a content command: the reader's record and the
// codes that the group uses for faces and for a box's height and underline.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/QxfFormatNumbers.h"

namespace qxf {

struct EQATTRIB {
  std::int32_t nudgeX = 0;
  std::int32_t nudgeY = 0;
  std::int32_t size = 0;
  std::int32_t style = 0;
  std::int32_t spacingClass = 0;
  std::int32_t fontNumber = 0;
  std::int32_t face = 0;
  float fontSize = 0;
  std::uint32_t color = 0;
  std::uint32_t backColor = 0;
  std::uint32_t setMask = 0;
};

// The items of an attribute group as numbers, before the reader checks and
// applies them: read from a group's text, or handed in by a caller that holds
// the values and would otherwise write them out only to have them read back.
struct AttributeItems {
  std::size_t count = 0;    // items the group has, given or blank
  std::uint32_t given = 0;  // bit i: item i holds a whole number
  std::int32_t value[kAttributeItemCount] = {};
  bool fontSizeGiven = false;
  float fontSize = 0;

  void Set(std::size_t item, std::int32_t number) {
    given |= 1u << item;
    value[item] = number;
  }
  bool Get(std::size_t item, std::int32_t& number) const {
    if (!(given & (1u << item))) return false;
    number = value[item];
    return true;
  }
  // The font size item as its text reads: blank, a number, or no number.
  void SetFontSizeText(std::string_view text);
};

// Face bits of a node to the group's face code and back (code 1 is plain).
int FaceCode(int face);
int FaceFromCode(int code);
// A box's minimum-height and underline bits to the group's box value and back.
int BoxValue(std::uint32_t flags);
std::uint32_t BoxFlagsFromValue(int value);

}  // namespace qxf
