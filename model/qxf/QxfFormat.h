#pragma once
// Constants of the equation text shared by its writers and readers:
// attribute masks of the commands, flag bits the format carries, colour save
// modes and the limits the readers enforce.
#include <cstdint>

#include "model/CEq.h"
#include "model/EqTables.h"
#include "model/EqTypes.h"

namespace qxf {

// Flag bits of a node that only the format names.
inline constexpr std::uint32_t kFlagBackColor = 0x400000;
inline constexpr std::uint32_t kFlagMinHeightBits = 0xC0000;
inline constexpr std::uint32_t kFlagBoxValueBits = 0x3C0000;
inline constexpr std::uint32_t kFlagUnderline4 = 0x100000;
inline constexpr std::uint32_t kFlagUnderline8 = 0x200000;
inline constexpr std::uint32_t kFlagMinAscent = 0x40000;
inline constexpr std::uint32_t kFlagMinDescent = 0x80000;

// Attribute masks of the commands as written.
inline constexpr std::uint32_t kMaskBox = 0x7C0082;
inline constexpr std::uint32_t kMaskMultibox = 0x2;
inline constexpr std::uint32_t kMaskRowbox = 0x4000E2;
inline constexpr std::uint32_t kMaskTemplate = 0x2;
// The enclosing-box template keeps its background colour too.
inline constexpr std::uint32_t kMaskFramedTemplate = 0x400002;
inline constexpr std::uint32_t kMaskRun = 0x3010FE;
inline constexpr std::uint32_t kMaskSymbolRun = 0xFA;
inline constexpr std::uint32_t kMaskAccent = 0xE2;
inline constexpr std::uint32_t kMaskVariable = 0x4000E2;
inline constexpr std::uint32_t kMaskLargeOp = 0xE2;
inline constexpr std::uint32_t kMaskWideSymbol = 0xA2;
inline constexpr std::uint32_t kMaskIntegral = 0xE2;
inline constexpr std::uint32_t kMaskSpace = 0x2;
// The reader's masks where they differ from the writer's.
inline constexpr std::uint32_t kReadMaskTemplate = 0x400082;
inline constexpr std::uint32_t kReadMaskWideSymbol = 0xE2;
// Attribute bits whose presence starts a new character run.
inline constexpr std::uint32_t kRunAttributeBits = 0x3010FE;

// Whether a node's content command carries an attribute group under `mask`:
// a masked flag, a nudge, or a colour (a box's colour only with a
// background). The writer writes the group by this rule, and a reader of the
// built equation reads one by it.
inline bool WritesAttributeGroup(const CEq& node, std::uint32_t mask) {
  const bool boxLike = node.m_Type == EQ_BOX || (node.m_Type == EQ_TEMPLATE && node.m_SubType == EQTEMP_temp_box);
  const bool colorCounts = node.m_Color != 0 && (!boxLike || node.m_BackColor != 0);
  return (node.m_Flags & mask) || node.m_Nudge.x != 0 || node.m_Nudge.y != 0 || colorCounts;
}

enum EQCOLOR_SAVEMODE { kColorSaveNone = 0, kColorSaveSelection = 1, kColorSaveAll = 3 };

// Sizes of the symbol table and the kind tables as the text refers to them.
inline constexpr int kSymbolIdentifierLast = kSymbolCount - 1;
inline constexpr int kMatrixMaxColumns = kMatrixLineCount;
inline constexpr int kSpaceKindUserDefined = 27;
inline constexpr int kSpaceKindLast = 39;
// The alignment word of a script template whose list carries a shift too.
inline constexpr int kScriptAlignWithShift = 5;

// Stored row order of the style table: stored 10..19 = live 11..20,
// stored 20..29 = live 22..31, stored 30 = live 10, stored 31 = live 21.
inline constexpr int LiveRowOfStored(int stored) {
  if (stored >= 10 && stored <= 19) return stored + 1;
  if (stored >= 20 && stored <= 29) return stored + 2;
  if (stored == 30) return 10;
  if (stored == 31) return 21;
  return stored;
}

// Limits of names in the header.
inline constexpr std::size_t kShortNameMax = 63;
inline constexpr std::size_t kLongNameMax = 255;

}  // namespace qxf
