#pragma once
// The file of the user toolbar's items, "UserItem Toolbar2.pref" in the
// user-data folder: a resource file whose three resources, all of one id,
// are parallel lists, entry i of each belonging to item i:
//   'hkys'  the hot keys, a stored array (header, then 6-byte records:
//           modifiers as a big-endian 32-bit word, key code, character),
//           compressed;
//   'kdta'  the palette positions, a block list (count, then per block its
//           length and bytes; each block the group and the item as
//           big-endian 32-bit integers), compressed;
//   'hkpt'  the button faces as pictures, a block list, not compressed.
// An empty list writes no resource. The faces are never drawn from a file:
// the toolbar cuts them from the palette pictures, so the file's only serve
// other copies of the program that read the file.
#include "editor/HotKeys.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kUserItemFileName = "UserItem Toolbar2.pref";
// The user toolbar holds at most this many items.
inline constexpr long kMaxUserItems = 100;
inline constexpr std::int16_t kUserItemResID = 20000;

// Whether a palette cell (engine group numbering: templates 0-17, symbols
// 18-35) exists and may become a user item.
using UserItemCellCheck = std::function<bool(int group, int item)>;
// The picture ('PICT' bytes) that the file keeps for an item's face; empty
// when there is none.
using UserItemFacePicture = std::function<std::string(const UserItemEntry& entry)>;

struct UserItemFileRead {
  std::vector<UserItemEntry> entries;  // pictures empty: the caller cuts the faces
  std::size_t dropped = 0;             // entries refused by the checks
};

// The items of a file's bytes. A file that is no resource file, or whose
// hot keys or positions cannot be read, gives nothing and a reason. Of the
// lists, only as many entries as the shortest holds are taken; an entry is
// dropped when its position block is not 8 bytes, its cell fails `allowed`,
// its cell came earlier, or the first kMaxUserItems are taken already. Hot
// keys keep only the four modifier bits; one without modifiers is none.
std::optional<UserItemFileRead> ReadUserItemFile(const std::uint8_t* bytes, std::size_t size,
                                                 const UserItemCellCheck& allowed, std::string* error = nullptr);

// The whole file for these items; nothing (and a reason) when it cannot be laid out.
std::optional<std::vector<std::uint8_t>> UserItemFileBytes(const std::vector<UserItemEntry>& entries,
                                                           const UserItemFacePicture& faceOf,
                                                           std::string* error = nullptr);

// The store's items in order, and the store given these items (its bound
// combinations kept).
std::vector<UserItemEntry> UserItemsOf(const CHotKey& store);
void SetUserItems(CHotKey& store, std::vector<UserItemEntry> entries);
// Puts an item at `index`, or behind the last when `index` is beyond it.
void InsertUserItem(CHotKey& store, long index, UserItemEntry entry);

// The store's file: the items of the file at `path` replace the store's;
// false, the store kept, for a missing file (no reason) or a bad one (a
// reason in `error`).
bool ReadUserItemsFile(CHotKey& store, const std::string& path, const UserItemCellCheck& allowed,
                       std::string* error = nullptr);
// Writes the store as a complete new file renamed over the old one, so that
// a failure leaves the old file; false with a reason then.
bool WriteUserItemsFile(const CHotKey& store, const std::string& path, const UserItemFacePicture& faceOf,
                        std::string* error = nullptr);
