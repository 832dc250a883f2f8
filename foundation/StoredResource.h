#pragma once
// Helpers shared by the stored arrays and lists: one resource of the current
// resource file holding one compressed block.
#include "platform/res/ResourceManager.h"

#include <cstdint>
#include <vector>

inline constexpr vorne::FourCharCode kProgramDataDomain = vorne::MakeFourCharCode('B', 'V', 'Q', 'X');

// Removes (and frees) the resource of that type and id in the current file.
void RemoveStoredResource(vorne::ResType type, vorne::ResID id);

// Compresses `size` bytes and adds them as the resource; 1 on success.
int WriteCompressedResource(vorne::ResType type, vorne::ResID id, const unsigned char* name, const void* bytes,
                            long size);

// Adds `size` bytes as they are; 1 on success.
int WritePlainResource(vorne::ResType type, vorne::ResID id, const unsigned char* name, const void* bytes, long size);

// The restored bytes of the resource (plus the ten zero bytes of the
// compressed block), or null when it is missing or does not decompress.
char** ReadCompressedResource(vorne::ResType type, vorne::ResID id);

// The resource's bytes as a block the caller owns, or null when missing.
char** ReadPlainResource(vorne::ResType type, vorne::ResID id);

// Runs the flipper registered for `type` in the resource-manager domain with
// the program's data domain; 0 when there is none.
int FlipStoredBytes(vorne::ResType type, vorne::ResID id, void* data, long length, bool toBig);

// One sized block inside stored bytes: where its bytes start and how many.
struct StoredSpan {
  std::uint64_t at;
  std::uint32_t size;
};

enum class StoredByteOrder { kLittleEndian, kBigEndian };

// Reads the layout the stored lists share: a 32-bit element count, then
// `spansPerElement` sized blocks per element, each a 32-bit length and that
// many bytes. The count and every length are checked against the `size`
// bytes held before any block is taken; false when one does not fit.
bool ReadStoredSpans(const std::uint8_t* bytes, std::uint64_t size, StoredByteOrder order,
                     std::uint32_t spansPerElement, std::uint32_t& count, std::vector<StoredSpan>& spans);

// Appends a count or a block length of that layout in the given order.
void AppendStored32(std::vector<std::uint8_t>& out, std::uint32_t value, StoredByteOrder order);
