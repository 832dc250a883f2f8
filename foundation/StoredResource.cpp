/*
 * Moves blocks of bytes in and out of resources, plain or compressed, and parses the counted
 * layout stored lists use. Writers build a block and hand it to AddAndWrite, which consumes it;
 * readers detach the resource so that the caller owns the result. ReadStoredSpans only locates the
 * blocks inside the bytes and copies none of them, so the caller must keep those bytes for as long
 * as it uses the offsets.
 */
#include "foundation/StoredResource.h"

#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "foundation/ResourceFlippers.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Limits.h"
#include "platform/res/Flippers.h"

void RemoveStoredResource(vorne::ResType type, vorne::ResID id) {
  if (char** existing = vorne::Get1Resource(type, id)) {
    // Taken out of the file's map first, so that the map does not keep a handle to freed memory.
    vorne::RemoveResource(existing);
    dispose_handle(existing);
  }
}

namespace {

// Adds the block, writes and detaches it; the block is freed in every case.
int AddAndWrite(char** block, vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  vorne::AddResource(block, type, id, name);
  if (vorne::ResError() != vorne::noErr) {
    dispose_handle(block);
    return 0;
  }
  vorne::WriteResource(block);
  // Saved before the detach, because ResError reports only the latest resource call.
  bool ok = vorne::ResError() == vorne::noErr;
  // After a successful add the resource map owns the block; it must be detached before it can be
  // disposed of here.
  vorne::DetachResource(block);
  ok = ok && vorne::ResError() == vorne::noErr;
  dispose_handle(block);
  return ok ? 1 : 0;
}

}  // namespace

int WriteCompressedResource(vorne::ResType type, vorne::ResID id, const unsigned char* name, const void* bytes,
                            long size) {
  char** block = zip(bytes, size);
  if (!block) return 0;
  return AddAndWrite(block, type, id, name);
}

int WritePlainResource(vorne::ResType type, vorne::ResID id, const unsigned char* name, const void* bytes, long size) {
  char** block = vorne::PtrToHand(bytes, size);
  if (!block) return 0;
  return AddAndWrite(block, type, id, name);
}

char** ReadPlainResource(vorne::ResType type, vorne::ResID id) {
  char** resource = vorne::Get1Resource(type, id);
  if (!resource) return nullptr;
  vorne::DetachResource(resource);
  return resource;
}

char** ReadCompressedResource(vorne::ResType type, vorne::ResID id) {
  char** resource = ReadPlainResource(type, id);
  if (!resource) return nullptr;
  // The result is a separate block, so the compressed one is freed whether or not unzip succeeds.
  char** restored = unzip(*resource, get_handle_size(resource));
  dispose_handle(resource);
  return restored;
}

int FlipStoredBytes(vorne::ResType type, vorne::ResID id, void* data, long length, bool toBig) {
  ResourceFlippersInstaller::Ensure();
  void* refCon = nullptr;
  vorne::FlipperProc flipper = vorne::FindFlipper(vorne::kResourceManagerDomain, type, &refCon);
  if (!flipper) return 0;
  // Data about to become big-endian is native now, so toBig serves as the currentlyNative
  // argument.
  return flipper(kProgramDataDomain, type, id, data, static_cast<std::size_t>(length), toBig, refCon);
}

bool ReadStoredSpans(const std::uint8_t* bytes, std::uint64_t size, StoredByteOrder order,
                     std::uint32_t spansPerElement, std::uint32_t& count, std::vector<StoredSpan>& spans) {
  constexpr std::uint64_t kLengthBytes = 4;
  auto read32 = [order](const std::uint8_t* at) {
    return order == StoredByteOrder::kBigEndian ? vorne::ReadBE32(at) : vorne::ReadLE32(at);
  };
  spans.clear();
  if (!bytes || size < kLengthBytes || spansPerElement == 0) return false;
  count = read32(bytes);
  const std::uint64_t total = std::uint64_t(count) * spansPerElement;
  // Each span needs at least its four-byte length, which keeps a false count from causing a huge
  // reservation.
  if (count > vorne::limits::kMaxStoredElements || total * kLengthBytes > size - kLengthBytes) return false;
  spans.reserve(total);
  std::uint64_t at = kLengthBytes;
  for (std::uint64_t i = 0; i < total; ++i) {
    // The offset never passes size, so the subtraction cannot wrap. With 15 bytes, count 2, one
    // span each and lengths 3 and 0, the spans are {8, 3} and {15, 0}.
    if (size - at < kLengthBytes) return false;
    const std::uint32_t length = read32(bytes + at);
    at += kLengthBytes;
    if (length > size - at) return false;
    spans.push_back({at, length});
    at += length;
  }
  return true;
}

void AppendStored32(std::vector<std::uint8_t>& out, std::uint32_t value, StoredByteOrder order) {
  std::uint8_t field[4];
  if (order == StoredByteOrder::kBigEndian)
    vorne::WriteBE32(field, value);
  else
    vorne::WriteLE32(field, value);
  out.insert(out.end(), field, field + sizeof field);
}
