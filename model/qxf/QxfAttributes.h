#pragma once
// The attribute group of a content command: the reader's record and the
// codes that the group uses for faces and for a box's height and underline.
#include <cstdint>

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

// Face bits of a node to the group's face code and back (code 1 is plain).
int FaceCode(int face);
int FaceFromCode(int code);
// A box's minimum-height and underline bits to the group's box value and back.
int BoxValue(std::uint32_t flags);
std::uint32_t BoxFlagsFromValue(int value);

}  // namespace qxf
