#pragma once
// The records dropped on an equation from the program's own windows (a
// palette or toolbar button, a math clip) and the file lists other programs
// drop, each checked before anything acts on it.
#include "platform/ui/Drag.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorne {

// A dragged palette cell or user button: 16 bytes in this process's byte
// order. Palette groups count as the editing engine does (symbols from 18).
struct ButtonRecord {
  std::int32_t group = 0;
  std::int32_t item = 0;
  std::int16_t kind = 0;     // kButtonKindPalette or kButtonKindUser
  std::int32_t palette = 0;  // nonzero: the template palette
};
inline constexpr std::int16_t kButtonKindPalette = 0;
inline constexpr std::int16_t kButtonKindUser = 1;
inline constexpr std::size_t kButtonRecordBytes = 16;
// The editing engine's palette groups: 18 template groups, then 18 symbol groups.
inline constexpr std::int32_t kEngineGroupCount = 36;

ui::FlavorBytes ButtonRecordBytes(const ButtonRecord& record);
// The record when it has its size and a group in range, an item below that
// group's item count (`itemsOf(group)`, for a palette cell) and a known kind;
// nothing otherwise.
std::optional<ButtonRecord> ReadButtonRecord(const ui::FlavorBytes& bytes,
                                             const std::function<int(int group)>& itemsOf);

// A math clip's index: 4 bytes; nothing unless it is below `clipCount`.
std::optional<std::int32_t> ReadClipIndex(const ui::FlavorBytes& bytes, std::int32_t clipCount);

// The local files a URL list names (RFC 2483: one URL a line, '#' lines
// are comments): only file: URLs on this machine, percent-decoded; other
// schemes and hosts are left out.
std::vector<std::string> LocalFilesOfUriList(const std::string& list);

}  // namespace vorne
