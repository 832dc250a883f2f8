/*
 * Converts the user toolbar's items to and from the bytes of a resource file, and carries them
 * between the store and disk. Reading unpacks separate lists of hot keys and positions, joins them
 * by index into entries, and replaces the store only once that has succeeded. Writing runs the
 * other way and builds all the bytes in memory before the file is touched. Because entry i of each
 * list describes item i, the list readers keep a place for a bad or empty entry, and such entries
 * are weeded out only after the join.
 */
#include "editor/UserItemFile.h"

#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "foundation/StoredResource.h"
#include "model/CEqPref.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FileReplace.h"
#include "platform/core/FourCharCode.h"
#include "platform/core/Limits.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/RegularFile.h"
#include "platform/res/ResourceFork.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr vorne::FourCharCode kHotKeysType = vorne::FourCharCodeFromText("hkys");
constexpr vorne::FourCharCode kPositionsType = vorne::FourCharCodeFromText("kdta");
constexpr vorne::FourCharCode kPicturesType = vorne::FourCharCodeFromText("hkpt");

// A stored array: capacity, count and growth step (big-endian 32-bit), the
// sorted flag and a pad byte, then `capacity` records.
constexpr std::size_t kArrayHeaderBytes = 14;
constexpr std::uint32_t kArrayGrowthStep = 10;  // the lists grow by ten entries, as they were made
constexpr std::size_t kHotKeyRecordBytes = 6;
// A position block: the group and the item, big-endian 32-bit each.
constexpr std::uint32_t kPositionBlockBytes = 8;
// The file's modifier word: the event's bits, upper half zero.
constexpr std::uint32_t kStoredModifierMask = kHotKeyModifierMask;
// Group numbers in a file must lie below this, so 0 to 35 pass.
constexpr int kEngineGroups = 36;

// Callers may pass null when they want no reason; the failure itself is told by the return value.
void Fail(std::string* error, const char* why) {
  if (error) *error = why;
}

// The result points into `contents`, so it is valid only while that object lives and its entry
// list is unchanged. Should two entries share type and id, the first one wins.
const vorne::ResourceEntry* Find(const vorne::ResourceForkContents& contents, vorne::FourCharCode type) {
  for (const vorne::ResourceEntry& entry : contents.entries)
    if (entry.type == type && entry.id == kUserItemResID) return &entry;
  return nullptr;
}

// The restored bytes of a compressed resource, without the block's padding.
std::optional<std::vector<std::uint8_t>> Restored(const vorne::ResourceEntry& entry) {
  HStHandle restored(unzip(entry.data.data(), static_cast<long>(entry.data.size())));
  if (!restored.Get()) return std::nullopt;
  const long size = get_handle_size(restored.Get()) - kRestoredPaddingBytes;
  // A block shorter than the padding would give a negative length and a broken range in the copy
  // below.
  if (size < 0) return std::nullopt;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*restored.Get());
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

// Returns one key per stored record, in file order, or nothing when the header is short or claims
// more records than it can back.
std::optional<std::vector<HOTKEY>> HotKeysOf(const vorne::ResourceEntry& entry) {
  const std::optional<std::vector<std::uint8_t>> bytes = Restored(entry);
  if (!bytes || bytes->size() < kArrayHeaderBytes) return std::nullopt;
  const std::uint32_t capacity = vorne::ReadBE32(bytes->data());
  const std::uint32_t count = vorne::ReadBE32(bytes->data() + 4);
  // Counts whole records only: 32 bytes give (32 - 14) / 6 = 3, and a few stray bytes at the end
  // are ignored. Checking `count` against this keeps the loop inside the buffer and stops a huge
  // stored count from driving the reserve. The capacity may exceed what is held, since only
  // `count` records are read.
  const std::size_t held = (bytes->size() - kArrayHeaderBytes) / kHotKeyRecordBytes;
  if (count > capacity || count > held) return std::nullopt;
  std::vector<HOTKEY> keys;
  keys.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* record = bytes->data() + kArrayHeaderBytes + i * kHotKeyRecordBytes;
    HOTKEY key;
    key.modifiers = static_cast<std::uint16_t>(vorne::ReadBE32(record) & kStoredModifierMask);
    // A key without modifiers keeps the code and character of a default HOTKEY, whatever the
    // record says. It is still appended, because leaving it out would pair every later key with
    // the wrong position.
    if (key.modifiers != 0) {
      key.keyCode = record[4];
      key.character = static_cast<char>(record[5]);
    }
    keys.push_back(key);
  }
  return keys;
}

// Group and item stay at the full 32 bits of the file until they have been checked. Narrowed to
// short any earlier, a stored item of 65536 would turn into 0 and pass as a different cell.
struct Position {
  bool whole = false;  // the block had its 8 bytes
  std::int32_t group = 0;
  std::int32_t item = 0;
};

std::optional<std::vector<Position>> PositionsOf(const vorne::ResourceEntry& entry) {
  const std::optional<std::vector<std::uint8_t>> bytes = Restored(entry);
  if (!bytes) return std::nullopt;
  std::uint32_t count = 0;
  std::vector<StoredSpan> spans;
  if (!ReadStoredSpans(bytes->data(), bytes->size(), StoredByteOrder::kBigEndian, 1, count, spans)) return std::nullopt;
  std::vector<Position> positions;
  positions.reserve(spans.size());
  for (const StoredSpan& span : spans) {
    Position p;
    // A block of another size leaves `whole` false but still takes its place in the list, so the
    // positions after it stay in step with their keys.
    if (span.size == kPositionBlockBytes) {
      p.whole = true;
      p.group = static_cast<std::int32_t>(vorne::ReadBE32(bytes->data() + span.at));
      p.item = static_cast<std::int32_t>(vorne::ReadBE32(bytes->data() + span.at + 4));
    }
    positions.push_back(p);
  }
  return positions;
}

// How many pictures the faces' list holds, or nothing when it cannot be read.
std::optional<std::size_t> PictureCount(const vorne::ResourceEntry& entry) {
  std::uint32_t count = 0;
  std::vector<StoredSpan> spans;
  if (!ReadStoredSpans(entry.data.data(), entry.data.size(), StoredByteOrder::kBigEndian, 1, count, spans))
    return std::nullopt;
  return spans.size();
}

void AppendBE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  AppendStored32(out, value, StoredByteOrder::kBigEndian);
}

// The counterpart of Restored. The whole handle is copied, with nothing taken off the end, as the
// padding belongs to the restored bytes and not to the packed ones.
std::optional<std::vector<std::uint8_t>> Compressed(const std::vector<std::uint8_t>& bytes) {
  HStHandle block(zip(bytes.data(), static_cast<long>(bytes.size())));
  if (!block.Get()) return std::nullopt;
  const auto* data = reinterpret_cast<const std::uint8_t*>(*block.Get());
  return std::vector<std::uint8_t>(data, data + get_handle_size(block.Get()));
}

// Lays out what HotKeysOf reads: three items make 14 + 3 * 6 = 32 bytes, with 3 as both capacity
// and count.
std::vector<std::uint8_t> HotKeysArray(const std::vector<UserItemEntry>& entries) {
  std::vector<std::uint8_t> out;
  const auto count = static_cast<std::uint32_t>(entries.size());
  AppendBE32(out, count);  // capacity: exactly the records written
  AppendBE32(out, count);
  AppendBE32(out, kArrayGrowthStep);
  out.push_back(0);  // not sorted
  out.push_back(0);
  for (const UserItemEntry& entry : entries) {
    AppendBE32(out, entry.key.modifiers & kStoredModifierMask);
    out.push_back(entry.key.keyCode);
    out.push_back(static_cast<std::uint8_t>(entry.key.character));
  }
  return out;
}

// Three position blocks take 4 + 3 * (4 + 8) = 40 bytes. An empty block still writes its zero
// length, so it counts as an entry.
std::vector<std::uint8_t> BlockList(const std::vector<std::string>& blocks) {
  std::vector<std::uint8_t> out;
  AppendBE32(out, static_cast<std::uint32_t>(blocks.size()));
  for (const std::string& block : blocks) {
    AppendBE32(out, static_cast<std::uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

std::string PositionBlock(const UserItemEntry& entry) {
  std::string block(kPositionBlockBytes, '\0');
  // Going through a signed 32-bit value first extends the sign, so a negative number is read back
  // as the same number.
  vorne::WriteBE32(block.data(), static_cast<std::uint32_t>(static_cast<std::int32_t>(entry.group)));
  vorne::WriteBE32(block.data() + 4, static_cast<std::uint32_t>(static_cast<std::int32_t>(entry.item)));
  return block;
}

}  // namespace

std::optional<UserItemFileRead> ReadUserItemFile(const std::uint8_t* bytes, std::size_t size,
                                                 const UserItemCellCheck& allowed, std::string* error) {
  std::string why;
  const std::optional<vorne::ResourceForkContents> contents = vorne::ParseResourceFork(bytes, size, &why);
  if (!contents) {
    Fail(error, why.empty() ? "not a resource file" : why.c_str());
    return std::nullopt;
  }
  UserItemFileRead read;
  const vorne::ResourceEntry* keysEntry = Find(*contents, kHotKeysType);
  const vorne::ResourceEntry* positionsEntry = Find(*contents, kPositionsType);
  // An empty bar leaves no resources at all.
  if (!keysEntry && !positionsEntry) return read;
  // One list without the other cannot be joined into items, so the whole file is refused rather
  // than read in part.
  if (!keysEntry || !positionsEntry) {
    Fail(error, keysEntry ? "the palette positions are missing" : "the hot keys are missing");
    return std::nullopt;
  }
  const std::optional<std::vector<HOTKEY>> keys = HotKeysOf(*keysEntry);
  if (!keys) {
    Fail(error, "the hot keys cannot be read");
    return std::nullopt;
  }
  const std::optional<std::vector<Position>> positions = PositionsOf(*positionsEntry);
  if (!positions) {
    Fail(error, "the palette positions cannot be read");
    return std::nullopt;
  }
  std::size_t count = std::min(keys->size(), positions->size());
  // The faces are made anew from the palettes, so an unreadable list of
  // them costs no item; a readable one still bounds the lists it runs beside.
  if (const vorne::ResourceEntry* pictures = Find(*contents, kPicturesType))
    if (const std::optional<std::size_t> n = PictureCount(*pictures)) count = std::min(count, *n);
  // Entries beyond the shortest list count as dropped: with 5 keys, 4 positions and 3 pictures, 3
  // are joined and 2 are dropped here. The loop below adds those it refuses.
  read.dropped = std::max(keys->size(), positions->size()) - count;

  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (std::size_t i = 0; i < count; ++i) {
    const Position& p = (*positions)[i];
    // The order of these tests matters. The range tests come before `allowed`, which therefore
    // never sees a negative or too large group, and the insertion into `seen` comes last, so only
    // a cell that is really taken blocks a later duplicate. An empty `allowed` refuses every
    // entry.
    const bool valid = p.whole && p.group >= 0 && p.group < kEngineGroups && p.item >= 0 &&
                       static_cast<long>(read.entries.size()) < kMaxUserItems && allowed && allowed(p.group, p.item) &&
                       seen.insert({p.group, p.item}).second;
    if (!valid) {
      ++read.dropped;
      continue;
    }
    UserItemEntry entry;
    entry.key = (*keys)[i];
    entry.group = static_cast<short>(p.group);
    entry.item = static_cast<short>(p.item);
    read.entries.push_back(std::move(entry));
  }
  return read;
}

std::optional<std::vector<std::uint8_t>> UserItemFileBytes(const std::vector<UserItemEntry>& entries,
                                                           const UserItemFacePicture& faceOf, std::string* error) {
  vorne::ResourceForkContents contents;
  // With no items the contents stay without entries, which ReadUserItemFile takes as a valid empty
  // list and not as an error.
  if (!entries.empty()) {
    std::vector<std::string> positions, pictures;
    for (const UserItemEntry& entry : entries) {
      positions.push_back(PositionBlock(entry));
      // An item without a face still gets an empty block. Were it skipped, the picture list would
      // be shorter than the others, and the reader would cut the items at the end.
      pictures.push_back(faceOf ? faceOf(entry) : std::string());
    }
    std::optional<std::vector<std::uint8_t>> keys = Compressed(HotKeysArray(entries));
    std::optional<std::vector<std::uint8_t>> data = Compressed(BlockList(positions));
    if (!keys || !data) {
      Fail(error, "the lists could not be compressed");
      return std::nullopt;
    }
    contents.entries.push_back({kHotKeysType, kUserItemResID, 0, std::nullopt, std::move(*keys)});
    contents.entries.push_back({kPicturesType, kUserItemResID, 0, std::nullopt, BlockList(pictures)});
    contents.entries.push_back({kPositionsType, kUserItemResID, 0, std::nullopt, std::move(*data)});
  }
  std::vector<std::uint8_t> out;
  std::string why;
  if (!vorne::SerializeResourceFork(contents, out, &why)) {
    Fail(error, why.c_str());
    return std::nullopt;
  }
  return out;
}

// Copies the entries, so the list can be edited or written without touching the store.
std::vector<UserItemEntry> UserItemsOf(const CHotKey& store) {
  std::vector<UserItemEntry> entries;
  for (long i = 0; i < store.Count(); ++i) entries.push_back(*store.Get(i));
  return entries;
}

// Empties the store from the back, then appends in order. The entries are taken by value, so a
// list obtained from UserItemsOf on the same store is not affected by the removal.
void SetUserItems(CHotKey& store, std::vector<UserItemEntry> entries) {
  while (store.Count() > 0) store.Remove(store.Count() - 1);
  for (UserItemEntry& entry : entries) store.Append(std::move(entry));
}

void InsertUserItem(CHotKey& store, long index, UserItemEntry entry) {
  std::vector<UserItemEntry> entries = UserItemsOf(store);
  // A negative index also means the end: in a store of 3 items, both -1 and 7 give 3, while 0 puts
  // the item first.
  const long at = index < 0 || index > store.Count() ? store.Count() : index;
  entries.insert(entries.begin() + at, std::move(entry));
  SetUserItems(store, std::move(entries));
}

// A caller that must tell a missing file from a bad one should pass an empty `error`, as a missing
// file returns false and leaves the string untouched.
bool ReadUserItemsFile(CHotKey& store, const std::string& path, const UserItemCellCheck& allowed, std::string* error) {
  // A pipe or a device at the name is never opened in a way that waits.
  const vorne::FileReadResult file = vorne::ReadRegularFile(path, vorne::limits::kMaxResourceFileBytes);
  switch (file.status) {
    case vorne::FileReadStatus::kRead: break;
    case vorne::FileReadStatus::kMissing: return false;  // no file yet: the bar stays as it is
    case vorne::FileReadStatus::kNotRegular: Fail(error, "not a regular file"); return false;
    case vorne::FileReadStatus::kTooLarge: Fail(error, "the file is larger than any such file"); return false;
    case vorne::FileReadStatus::kFailed: Fail(error, "the file cannot be read"); return false;
  }
  std::optional<UserItemFileRead> read =
      ReadUserItemFile(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size(), allowed, error);
  if (!read) return false;
  // Reached only after the whole file was parsed, so a failure above leaves the store's items as
  // they were. Entries dropped along the way do not count as failure, and their number is not
  // passed on.
  SetUserItems(store, std::move(read->entries));
  return true;
}

bool WriteUserItemsFile(const CHotKey& store, const std::string& path, const UserItemFacePicture& faceOf,
                        std::string* error) {
  const std::optional<std::vector<std::uint8_t>> bytes = UserItemFileBytes(UserItemsOf(store), faceOf, error);
  if (!bytes) return false;
  // An empty string means success here; anything else is the reason for the failure.
  const std::string why = vorne::ReplaceOwnFileContents(
      path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!why.empty()) {
    Fail(error, why.c_str());
    return false;
  }
  // Comes after the replacement because the type must be set on the new file that now stands at
  // `path`. Its outcome does not affect the result: the items are already written.
  vorne::WriteFinderInfo(path, kPreferenceFileType, kProgramDataDomain);
  return true;
}
