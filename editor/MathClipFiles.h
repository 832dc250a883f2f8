#pragma once
// Math clip files: one PICT file per clip in the user-data folder's
// "Clips/Default/". The 512 bytes a PICT file keeps for its application hold
// the clip's place in the list, its name and its hot key; the picture
// follows and carries the clip's equation between runs of ten '#'.
#include "editor/HotKeys.h"
#include "platform/core/FourCharCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clipfile {

inline constexpr std::size_t kHeaderBytes = 512;
inline constexpr std::size_t kPositionAt = 256;
inline constexpr std::size_t kNameAt = 258;
// 31 characters and the zero that ends them.
inline constexpr std::size_t kNameFieldBytes = 32;
inline constexpr std::size_t kLongestName = kNameFieldBytes - 1;
// Modifier bits (32 bits, little-endian), key code, character.
inline constexpr std::size_t kHotKeyAt = kNameAt + kNameFieldBytes;
inline constexpr std::size_t kHotKeyBytes = 6;

inline constexpr vorne::FourCharCode kFileType = vorne::FourCharCodeFromText("PICT");
inline constexpr vorne::FourCharCode kFileCreator = vorne::FourCharCodeFromText("BVQX");

// The folder below the user-data folder (given ending in "/").
inline constexpr std::string_view kClipFolder = "Clips/Default/";

// A clip's picture comment holds at most 32 KiB of text and its picture a
// few hundred kilobytes, so a larger file is not a clip; the folder is read
// whole up to a number of files no user fills by hand.
inline constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxFiles = 10000;
// Every clip is kept in memory while the program runs: the files read at
// start stop at this many bytes in all, far above what a user's clips take.
inline constexpr std::size_t kMaxFolderBytes = std::size_t{256} << 20;

enum ClipVersion : int { kNotAClip = 0, kClipVersion30 = 30, kClipVersion35 = 35 };

// What the header says of its clip.
struct Header {
  std::int16_t position = 0;
  std::string name;  // up to its zero, at most 31 bytes
  HOTKEY key;        // none unless it has a modifier and names a key of the key map
};

}  // namespace clipfile

// The clip's header; nothing when the file is shorter than the header.
std::optional<clipfile::Header> ReadClipIndexAndName(std::string_view fileBytes);

// 35 for a clip of compressed equation text, 30 for one of plain text, 0
// for anything else: the marker that opens the first run of ten '#'.
int getClipVersion(std::string_view fileBytes);

// The bytes between runs of exactly ten '#' in `picture`: the first such
// stretch, or (`everyStretch`) every one of them one after another.
std::string ClipMarkerText(std::string_view picture, bool everyStretch);

// The clip a file holds; nothing (and why in `why`) for a file that is none.
// A clip whose equation does not come out of its picture keeps empty text.
std::optional<MacroEntry> ReadClipFile(std::string_view fileBytes, std::string* why = nullptr);

// A clip's file: the header with `position`, the name cut to 31 bytes, the
// hot key, then its picture.
std::string ClipFileBytes(const MacroEntry& clip, std::int16_t position);

// The name of the file for a clip's name: one path component that stays in
// its folder. '%', '/', control bytes and bytes that are not UTF-8 become
// %XX, a leading '.' too (so "." and ".." cannot come out), and an empty name
// becomes "%".
std::string ClipFileName(std::string_view clipName);

// `name` cut to the 31 bytes a file keeps, never inside a UTF-8 character.
std::string ClipNameForFile(std::string_view name);

// `wanted` (cut for the file) when no clip of `clips` has it, else with the
// smallest "-N" that makes it new.
std::string UniqueClipName(std::string_view wanted, const MacroHotKey& clips);

// The first clip with exactly this name (every byte and letter case count), or -1.
long GetSameNameIndex(const MacroHotKey& clips, const std::string& name);
inline bool hasSameName(const MacroHotKey& clips, const std::string& name) {
  return GetSameNameIndex(clips, name) >= 0;
}
// Clip `index` takes another name; false when there is no such clip.
bool RenameClip(MacroHotKey& clips, long index, const std::string& name);
// Clips a and b (from 0) change places; false when either is missing.
bool SwapClips(MacroHotKey& clips, long a, long b);

// The clip folder of one run: the clips are loaded from it at start and
// saved to it at the end, and it remembers which of its files are clips.
class MathClipFolder {
 public:
  explicit MathClipFolder(std::string folder) : m_Folder(std::move(folder)) {}

  // Appends every clip file of the folder (made when missing) in the order
  // of the positions in their headers. False when the folder cannot be made
  // or read; files that hold no clip are left alone and listed in `problems`.
  bool Read(MacroHotKey& clips, std::vector<std::string>* problems = nullptr);
  // Writes every clip to a file of its own, each complete before it replaces
  // the old one, then removes the files this folder loaded or wrote that hold
  // no clip any more. Nothing is removed when a clip could not be written;
  // false then, with the reasons in `problems`.
  bool Write(const MacroHotKey& clips, std::vector<std::string>* problems = nullptr);

 private:
  std::string m_Folder;
  // The files of the folder that hold clips, as loaded or last written.
  std::vector<std::string> m_ClipFiles;
};
