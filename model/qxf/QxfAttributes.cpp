/*
 * Converts face bits and box flags to the sums of powers of two that an attribute group stores,
 * and back. Both face conversions walk the same table, so they cannot drift apart.
 */
#include "model/qxf/QxfAttributes.h"

#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfNumbers.h"

namespace qxf {
namespace {

// Face bits and their codes; condense and extend are not carried.
struct FaceCodeBit {
  int bit;
  int code;
};
constexpr FaceCodeBit kFaceCodes[] = {{0x01, 2}, {0x02, 4}, {0x04, 8}, {0x08, 16}, {0x10, 32}, {0x80, 64}};
constexpr int kPlainFaceCode = 1;

}  // namespace

void AttributeItems::SetFontSizeText(std::string_view text) {
  // A blank text stops before ParseFloat, so fontSize keeps its earlier value.
  fontSizeGiven = !QxfLexer::is_null_string(text) && ParseFloat(text, fontSize);
}

int FaceCode(int face) {
  if (face == 0) return kPlainFaceCode;
  int code = 0;
  for (const auto& f : kFaceCodes) {
    // Bold-style sums: face 0x03 gives 2 + 4 = 6, and 0x80 gives 64.
    if (face & f.bit) code += f.code;
  }
  return code;
}

int FaceFromCode(int code) {
  int face = 0;
  // Code 1 matches no table entry, so plain comes back as face 0.
  for (const auto& f : kFaceCodes) {
    if (code & f.code) face |= f.bit;
  }
  return face;
}

int BoxValue(std::uint32_t flags) {
  int value = 0;
  if (flags & kFlagMinAscent) value += 1;
  if (flags & kFlagMinDescent) value += 2;
  // The underlines exclude each other: with both flags set, 4 wins.
  if (flags & kFlagUnderline4)
    value += 4;
  else if (flags & kFlagUnderline8)
    value += 8;
  return value;
}

std::uint32_t BoxFlagsFromValue(int value) {
  std::uint32_t flags = 0;
  if (value & 1) flags |= kFlagMinAscent;
  if (value & 2) flags |= kFlagMinDescent;
  if ((value & 0xC) == 4) flags |= kFlagUnderline4;
  if ((value & 0xC) == 8) flags |= kFlagUnderline8;
  return flags;
}

}  // namespace qxf
