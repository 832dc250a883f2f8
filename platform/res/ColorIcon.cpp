/*
 * Builds a colour icon in memory from its packed big-endian resource. The fields are read in
 * stored order into a local record, then the extents of the mask, one-bit image, colour table and
 * pixels are checked before memory is allocated. Three blocks result: the record with its bits at
 * the end, the colour table and the pixels. The record holds the handles of the other two, so all
 * three are released together.
 */
#include "platform/res/ColorIcon.h"

#include "platform/core/ByteOrder.h"
#include "platform/res/ResourceManager.h"

#include <cstddef>
#include <cstring>

namespace vorne {
namespace {

constexpr FourCharCode kColorIconType = MakeFourCharCode('c', 'i', 'c', 'n');
constexpr std::size_t kStoredPixMapBytes = 50;
constexpr std::size_t kStoredBitMapBytes = 14;
// 50 + 2 * 14 + 4 = 82 bytes; the last four are the stored pixel data handle. These are packed
// file sizes and need not match sizeof of the structs.
constexpr std::size_t kStoredHeaderBytes = kStoredPixMapBytes + 2 * kStoredBitMapBytes + 4;
constexpr std::size_t kColorSpecBytes = 8;

struct IconDataReader {
  const std::uint8_t* base;
  std::size_t size;
  std::size_t at = 0;
  bool ok = true;
  // `at` never exceeds `size`, so the subtraction cannot wrap. A failure sticks: later reads give
  // 0, and a caller can read many fields and test `ok` once.
  bool Need(std::uint64_t n) {
    if (!ok || n > size - at) ok = false;
    return ok;
  }
  // The position moves first, hence the read at `at - 2`.
  std::uint16_t U16() { return Need(2) ? (at += 2, ReadBE16(base + at - 2)) : 0; }
  std::uint32_t U32() { return Need(4) ? (at += 4, ReadBE32(base + at - 4)) : 0; }
  Rect ReadRect() {
    Rect r;
    r.top = std::int16_t(U16());
    r.left = std::int16_t(U16());
    r.bottom = std::int16_t(U16());
    r.right = std::int16_t(U16());
    return r;
  }
};

int Height(const Rect& r) { return r.bottom - r.top; }
int Width(const Rect& r) { return r.right - r.left; }
// Rejects inverted rectangles and bounds the heights used in the size products below. Empty ones
// pass and lead to zero bytes.
bool Sane(const Rect& r) {
  return Height(r) >= 0 && Width(r) >= 0 && Height(r) <= kMaxIconSide && Width(r) <= kMaxIconSide;
}

void ReadBitMap(IconDataReader& in, BitMap& b) {
  in.U32();  // stored base address: meaningless here
  b.baseAddr = nullptr;
  b.rowBytes = std::int16_t(in.U16());
  b.bounds = in.ReadRect();
}

}  // namespace

CIconHandle GetCIcon(std::int16_t id) {
  Handle resource = GetResource(kColorIconType, id);
  if (!resource) return nullptr;
  IconDataReader in{reinterpret_cast<const std::uint8_t*>(*resource),
                    static_cast<std::size_t>(GetHandleSize(resource))};
  if (in.size < kStoredHeaderBytes) return nullptr;

  CIcon head{};
  PixMap& pm = head.iconPMap;
  in.U32();
  pm.rowBytes = std::int16_t(in.U16());
  pm.bounds = in.ReadRect();
  pm.pmVersion = std::int16_t(in.U16());
  pm.packType = std::int16_t(in.U16());
  pm.packSize = std::int32_t(in.U32());
  pm.hRes = std::int32_t(in.U32());
  pm.vRes = std::int32_t(in.U32());
  pm.pixelType = std::int16_t(in.U16());
  pm.pixelSize = std::int16_t(in.U16());
  pm.cmpCount = std::int16_t(in.U16());
  pm.cmpSize = std::int16_t(in.U16());
  pm.pixelFormat = in.U32();
  // The stored colour table and extension handles are skipped; the first is replaced by a real
  // handle below, the second stays null.
  in.U32();
  in.U32();
  ReadBitMap(in, head.iconMask);
  ReadBitMap(in, head.iconBMap);
  in.U32();
  if (!in.ok || !Sane(pm.bounds) || !Sane(head.iconMask.bounds) || !Sane(head.iconBMap.bounds)) return nullptr;
  // A negative row length would become a huge unsigned number in the products that follow.
  if (head.iconMask.rowBytes < 0 || head.iconBMap.rowBytes < 0) return nullptr;

  const std::uint64_t maskBytes = std::uint64_t(head.iconMask.rowBytes) * Height(head.iconMask.bounds);
  const std::uint64_t bmapBytes = std::uint64_t(head.iconBMap.rowBytes) * Height(head.iconBMap.bounds);
  const std::size_t bitsAt = in.at;
  if (!in.Need(maskBytes + bmapBytes)) return nullptr;
  in.at += maskBytes + bmapBytes;

  std::int32_t seed = std::int32_t(in.U32());
  std::int16_t flags = std::int16_t(in.U16());
  std::int16_t ctSize = std::int16_t(in.U16());
  // The stored size is the entry count minus one: -1 means an empty table, 255 means 256 entries.
  if (!in.ok || ctSize < -1 || ctSize > 255) return nullptr;
  const std::size_t entries = std::size_t(ctSize + 1);
  if (!in.Need(entries * kColorSpecBytes)) return nullptr;
  const std::size_t colorsAt = in.at;
  in.at += entries * kColorSpecBytes;
  // The flag bits must go before multiplying: a stored 0x8010 is a row of 16 bytes, so 32 rows
  // take 512.
  const std::uint64_t pixelBytes = std::uint64_t(pm.rowBytes & kPixMapRowBytesMask) * Height(pm.bounds);
  if (!in.Need(pixelBytes)) return nullptr;

  const long recordSize = static_cast<long>(offsetof(CIcon, iconMaskData) + maskBytes + bmapBytes);
  // Never smaller than the struct, even when there are few or no bits to append.
  Handle record = NewHandleClear(recordSize < long(sizeof(CIcon)) ? long(sizeof(CIcon)) : recordSize);
  Handle pixels = NewHandle(static_cast<long>(pixelBytes));
  Handle table = NewHandleClear(static_cast<long>(offsetof(ColorTable, ctTable) + entries * sizeof(ColorSpec)));
  if (!record || !pixels || !table) {
    DisposeHandle(record);
    DisposeHandle(pixels);
    DisposeHandle(table);
    return nullptr;
  }
  auto* ct = reinterpret_cast<ColorTable*>(*table);
  ct->ctSeed = seed;
  ct->ctFlags = flags;
  ct->ctSize = ctSize;
  // Colour entries are converted field by field, unlike the mask, one-bit image and pixels, which
  // are copied as stored bytes.
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* spec = in.base + colorsAt + i * kColorSpecBytes;
    ct->ctTable[i] =
        ColorSpec{std::int16_t(ReadBE16(spec)), ReadBE16(spec + 2), ReadBE16(spec + 4), ReadBE16(spec + 6)};
  }
  if (pixelBytes > 0) std::memcpy(*pixels, in.base + in.at, pixelBytes);
  head.iconPMap.pmTable = table;
  head.iconData = pixels;
  auto* icon = reinterpret_cast<CIcon*>(*record);
  // Stops short of `iconMaskData`, whose real length is known only at run time; the bits are
  // copied in separately.
  std::memcpy(static_cast<void*>(icon), &head, offsetof(CIcon, iconMaskData));
  if (maskBytes + bmapBytes > 0) std::memcpy(icon->iconMaskData, in.base + bitsAt, maskBytes + bmapBytes);
  return reinterpret_cast<CIconHandle>(record);
}

// The record goes last because the handles of the other two blocks are read from it.
void DisposeCIcon(CIconHandle icon) {
  if (!icon) return;
  DisposeHandle((*icon)->iconData);
  DisposeHandle((*icon)->iconPMap.pmTable);
  DisposeHandle(reinterpret_cast<Handle>(icon));
}

}  // namespace vorne
