#include "app/dialogs/ShippedArrowStyles.h"

#include "app/dialogs/ArrowPicture.h"
#include "model/CEqn.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FourCharCode.h"
#include "platform/res/ProgramTexts.h"

#include <algorithm>
#include <cstdint>

namespace vorne::dialogs {

namespace {

constexpr ResType kLeftHeadType = FourCharCodeFromText("arrL");
constexpr ResType kRightHeadType = FourCharCodeFromText("arrR");
constexpr std::size_t kPointsOffset = 16;
// A point is two 32-bit numbers, across then down.
constexpr std::size_t kStoredPointBytes = 8;
// The arrow editor's buttons keep the thickness denominator within these.
constexpr int kFewestUnits = 1;
constexpr int kMostUnits = 50;

bool InsidePicture(std::int32_t x, std::int32_t y) {
  return x >= 0 && x <= kArrowPictureWidth && y >= 0 && y <= kArrowPictureHeight;
}

bool ReadHead(ResType type, int item, GLYPH& glyph, GLYPH_POINT* points) {
  std::vector<std::uint8_t> bytes;
  if (!ProgramTextResource(type, static_cast<ResID>(kArrowStyleResourceBase + item), bytes)) return false;
  return DecodeArrowHead(bytes, glyph, points);
}

void FactoryHeads(ArrowHeads& heads) {
  heads.left = CEqn::m_FactoryLeftArrowGlyph;
  heads.right = CEqn::m_FactoryRightArrowGlyph;
  heads.left.m_Points = heads.right.m_Points = nullptr;
  std::copy(CEqn::m_FactoryLeftArrowGlyphTbl, CEqn::m_FactoryLeftArrowGlyphTbl + kArrowPointCount, heads.p);
  std::copy(CEqn::m_FactoryRightArrowGlyphTbl, CEqn::m_FactoryRightArrowGlyphTbl + kArrowPointCount, heads.q);
}

}  // namespace

bool DecodeArrowHead(const std::vector<std::uint8_t>& bytes, GLYPH& glyph, GLYPH_POINT* points) {
  if (bytes.size() != kStoredArrowHeadBytes || !points) return false;
  const std::uint8_t* b = bytes.data();
  GLYPH read{};
  read.m_Count = static_cast<std::int16_t>(ReadBE16(b));
  read.m_Units = ReadBE16(b + 2);
  read.m_Length = static_cast<std::int32_t>(ReadBE32(b + 4));
  read.m_Height = static_cast<std::int32_t>(ReadBE32(b + 8));
  if (read.m_Count != kArrowPointCount || read.m_Units < kFewestUnits || read.m_Units > kMostUnits) return false;
  if (read.m_Length <= 0 || read.m_Height <= 0 || !InsidePicture(read.m_Length, read.m_Height)) return false;
  GLYPH_POINT readPoints[kArrowPointCount];
  for (int i = 0; i < kArrowPointCount; ++i) {
    readPoints[i].x = static_cast<std::int32_t>(ReadBE32(b + kPointsOffset + kStoredPointBytes * i));
    readPoints[i].y = static_cast<std::int32_t>(ReadBE32(b + kPointsOffset + kStoredPointBytes * i + 4));
    if (!InsidePicture(readPoints[i].x, readPoints[i].y)) return false;
  }
  read.m_Points = points;
  glyph = read;
  std::copy(readPoints, readPoints + kArrowPointCount, points);
  return true;
}

bool ShippedArrowStyle(int item, ArrowHeads& heads) {
  if (item < kFirstShippedArrowStyle || item > INT16_MAX - kArrowStyleResourceBase) return false;
  ArrowHeads read{};
  if (ReadHead(kLeftHeadType, item, read.left, read.p) && ReadHead(kRightHeadType, item, read.right, read.q)) {
    read.left.m_Points = read.right.m_Points = nullptr;
    heads = read;
    return true;
  }
  // The factory pair is built in; only a texts file without it falls back.
  std::vector<std::uint8_t> none;
  if (item != kFirstShippedArrowStyle || ProgramTextResource(kLeftHeadType, kArrowStyleResourceBase + item, none) ||
      ProgramTextResource(kRightHeadType, kArrowStyleResourceBase + item, none))
    return false;
  FactoryHeads(heads);
  return true;
}

}  // namespace vorne::dialogs
