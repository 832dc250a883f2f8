/*
 * Converts the program's stored resource records between big-endian and native order, in place.
 * The constructor registers one shared flipper for each listed type; the resource manager or
 * FlipStoredBytes then calls it with a type, a block and its length. The flipper picks the layout
 * by type, and where a layout fixes the length it refuses a wrong one before changing a byte. A
 * swap undoes itself, so the same code serves both directions, and only a layout that reads a
 * stored count must know which order the data is in.
 */
#include "foundation/ResourceFlippers.h"

#include "platform/core/ByteOrder.h"

namespace {

using vorne::FourCharCode;
using vorne::FourCharCodeFromText;
using vorne::SwapInPlace16;
using vorne::SwapInPlace32;

// Spells the same four characters as kProgramDataDomain, which FlipStoredBytes passes in; if the
// two differed, hkys and kdta data would come back unswapped.
constexpr FourCharCode kDomainProgram = FourCharCodeFromText("BVQX");

constexpr std::size_t kRectBytes = 8;
constexpr std::size_t kArrowheadBytes = 56;
constexpr std::size_t kArrowheadPoints = 10;
constexpr std::size_t kArrowheadPointsOffset = 16;  // after int16, int16, int32, int32 and the point-table reference
constexpr std::size_t kMeasurementBytes = 6;
constexpr std::size_t kMeasurementValueOffset = 2;
constexpr std::size_t kSizeEntries = 11;
constexpr std::size_t kSpacingEntries = 146;
constexpr std::size_t kStyleRows = 39;
constexpr std::size_t kStyleRowBytes = 80;
constexpr std::size_t kStyleFaceOffset = 64;
// A leading int32 and 39 rows of 80 bytes: 4 + 3120 = 3124.
constexpr std::size_t kStyleBytes = 4 + kStyleRows * kStyleRowBytes;
constexpr std::size_t kHotKeyRecordBytes = 8;
constexpr std::size_t kHotKeyCodeOffset = 6;
constexpr std::size_t kButtonKeyBytes = 6;
constexpr std::size_t kKeyMapRecordBytes = 8;

constexpr vorne::OSStatus kOk = 0;

std::uint8_t* At(void* data, std::size_t offset) { return static_cast<std::uint8_t*>(data) + offset; }

// A leading int32 count, read in whichever order the data is in now.
std::uint32_t LeadingCount(void* data, bool currentlyNative) {
  // Native order is taken to be little-endian. Reading in the wrong order would turn a count of 3
  // into 0x03000000 and fail the length test.
  return currentlyNative ? vorne::ReadLE32(data) : vorne::ReadBE32(data);
}

void SwapRects(void* data, std::size_t count) {
  for (std::size_t i = 0; i < count * 4; ++i) SwapInPlace16(At(data, i * 2));
}

void SwapMeasurements(void* data, std::size_t count) {
  // Skips the leading int32, then swaps only the four bytes at offset 2 of each six-byte entry:
  // entry 0 at byte 6, entry 1 at byte 12. The two bytes before each value keep their order.
  for (std::size_t i = 0; i < count; ++i) SwapInPlace32(At(data, 4 + i * kMeasurementBytes + kMeasurementValueOffset));
}

void SwapArrowhead(std::uint8_t* head) {
  SwapInPlace16(head);
  SwapInPlace16(head + 2);
  SwapInPlace32(head + 4);
  SwapInPlace32(head + 8);
  // Starts at 16, so the four-byte reference at 12 to 15 stays as stored; ten int32 values then
  // end exactly at byte 56.
  for (std::size_t i = 0; i < kArrowheadPoints; ++i) SwapInPlace32(head + kArrowheadPointsOffset + i * 4);
}

struct TypeCodes {
  static constexpr FourCharCode htky = FourCharCodeFromText("htky");
  static constexpr FourCharCode arrL = FourCharCodeFromText("arrL");
  static constexpr FourCharCode arrR = FourCharCodeFromText("arrR");
  static constexpr FourCharCode ewLC = FourCharCodeFromText("ewLC");
  static constexpr FourCharCode prLC = FourCharCodeFromText("prLC");
  static constexpr FourCharCode fnt = FourCharCodeFromText("fnt ");
  static constexpr FourCharCode gapr = FourCharCodeFromText("gapr");
  static constexpr FourCharCode intx = FourCharCodeFromText("intx");
  static constexpr FourCharCode symx = FourCharCodeFromText("symx");
  static constexpr FourCharCode Sbsv = FourCharCodeFromText("Sbsv");
  static constexpr FourCharCode size = FourCharCodeFromText("size");
  static constexpr FourCharCode spac = FourCharCodeFromText("spac");
  static constexpr FourCharCode styl = FourCharCodeFromText("styl");
  static constexpr FourCharCode hkys = FourCharCodeFromText("hkys");
  static constexpr FourCharCode kdta = FourCharCodeFromText("kdta");
};

constexpr FourCharCode kWindowPlaceTypes[] = {FourCharCodeFromText("clwl"), FourCharCodeFromText("mcpl"),
                                              FourCharCodeFromText("mtbl"), FourCharCodeFromText("nudg"),
                                              FourCharCodeFromText("szlc"), FourCharCodeFromText("uiml")};

bool IsWindowPlaceType(FourCharCode type) {
  for (FourCharCode t : kWindowPlaceTypes)
    if (t == type) return true;
  return false;
}

}  // namespace

void SwapByte::Swap_BtoN(vorne::Rect& r) { SwapRects(&r, 1); }

// Goes by byte offsets, since the record's type is only declared here. An int32 at 0, nine int16
// from 68 to 85 and an int32 at 86 are swapped; bytes 4 to 67 and the last two stay as they are.
void SwapByte::Swap_BtoN(COLOR_UNIT& c) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&c);
  SwapInPlace32(bytes);
  for (std::size_t i = 0; i < 9; ++i) SwapInPlace16(bytes + 68 + i * 2);
  SwapInPlace32(bytes + 86);
}

void SwapByte::Swap_BtoN(array_head_t& h) {
  SwapInPlace32(&h.capacity);
  SwapInPlace32(&h.count);
  SwapInPlace32(&h.step);
}

void SwapByte::Swap_BtoN(Measurement& m) {
  SwapInPlace32(reinterpret_cast<std::uint8_t*>(&m) + kMeasurementValueOffset);
}

vorne::OSStatus ProgramResourceFlipper(FourCharCode dataDomain, FourCharCode type, std::int16_t, void* data,
                                       std::size_t length, bool currentlyNative, void*) {
  // Tested before the type, so null data is an error even for a type whose bytes would be left
  // alone.
  if (!data) return vorne::kFlipperNullData;
  const vorne::OSStatus bad = vorne::kFlipperBadLength;
  using T = TypeCodes;

  if (type == T::htky) {
    if (length < 4) return bad;
    // Must be read before the swap below changes these bytes. It is held in 64 bits so that the
    // product in the length test cannot wrap; a count of 3 requires 4 + 3 * 8 = 28 bytes, and a
    // count of 0 exactly 4.
    std::uint64_t count = LeadingCount(data, currentlyNative);
    if (length != 4 + count * kHotKeyRecordBytes) return bad;
    SwapInPlace32(data);
    for (std::size_t i = 0; i < count; ++i) SwapInPlace16(At(data, 4 + i * kHotKeyRecordBytes + kHotKeyCodeOffset));
    return kOk;
  }
  if (type == T::arrL || type == T::arrR) {
    // Two forms are accepted: the bare 56-byte record, or 60 bytes with an int32 in front, which
    // is swapped on its own before the record.
    if (length != kArrowheadBytes && length != kArrowheadBytes + 4) return bad;
    std::uint8_t* head = At(data, 0);
    if (length == kArrowheadBytes + 4) {
      SwapInPlace32(head);
      head += 4;
    }
    SwapArrowhead(head);
    return kOk;
  }
  if (IsWindowPlaceType(type)) {
    if (length != 2 * kRectBytes) return bad;
    SwapRects(data, 2);
    return kOk;
  }
  if (type == T::ewLC || type == T::prLC) {
    if (length != kRectBytes) return bad;
    SwapRects(data, 1);
    return kOk;
  }
  if (type == T::fnt || type == T::gapr) {
    // At least one byte has to follow the int32; whatever follows keeps its order.
    if (length < 5) return bad;
    SwapInPlace32(data);
    return kOk;
  }
  if (type == T::intx || type == T::symx) {
    if (length != 6) return bad;
    SwapInPlace32(data);
    SwapInPlace16(At(data, 4));
    return kOk;
  }
  if (type == T::Sbsv) {
    if (length != 6) return bad;
    for (std::size_t i = 0; i < 3; ++i) SwapInPlace16(At(data, i * 2));
    return kOk;
  }
  if (type == T::size || type == T::spac) {
    std::size_t entries = type == T::size ? kSizeEntries : kSpacingEntries;
    if (length != 4 + entries * kMeasurementBytes) return bad;
    SwapInPlace32(data);
    SwapMeasurements(data, entries);
    return kOk;
  }
  if (type == T::styl) {
    if (length != kStyleBytes) return bad;
    SwapInPlace32(data);
    for (std::size_t row = 0; row < kStyleRows; ++row)
      SwapInPlace16(At(data, 4 + row * kStyleRowBytes + kStyleFaceOffset));
    return kOk;
  }
  if (type == T::hkys) {
    // Another domain's data under this type is not known to have this layout, so it is passed back
    // untouched and reported as a success.
    if (dataDomain != kDomainProgram) return kOk;
    // The division rounds down, so an incomplete record at the end is left as it is: 20 bytes give
    // three swaps, at 0, 6 and 12.
    for (std::size_t i = 0; i < length / kButtonKeyBytes; ++i) SwapInPlace32(At(data, i * kButtonKeyBytes));
    return kOk;
  }
  if (type == T::kdta) {
    if (dataDomain != kDomainProgram) return kOk;
    for (std::size_t i = 0; i < length / kKeyMapRecordBytes; ++i) {
      SwapInPlace32(At(data, i * kKeyMapRecordBytes));
      SwapInPlace32(At(data, i * kKeyMapRecordBytes + 4));
    }
    return kOk;
  }
  // A type with no layout here counts as success with its bytes unchanged.
  return kOk;
}

ResourceFlippersInstaller::ResourceFlippersInstaller() {
  using T = TypeCodes;
  const FourCharCode types[] = {T::htky, T::arrL, T::arrR, T::ewLC, T::prLC, T::fnt,  T::gapr, T::intx,
                                T::symx, T::Sbsv, T::size, T::spac, T::styl, T::hkys, T::kdta};
  // These two loops and the type tests in ProgramResourceFlipper must cover the same types: one
  // missing here is never sent to the flipper through this registration.
  for (FourCharCode t : types) vorne::InstallFlipper(vorne::kResourceManagerDomain, t, ProgramResourceFlipper);
  for (FourCharCode t : kWindowPlaceTypes)
    vorne::InstallFlipper(vorne::kResourceManagerDomain, t, ProgramResourceFlipper);
}

// The local static is built on the first call only, so repeated calls are cheap.
void ResourceFlippersInstaller::Ensure() { static ResourceFlippersInstaller installer; }

namespace {
const ResourceFlippersInstaller gInstalledAtStartUp;
}
