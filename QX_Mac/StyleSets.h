#pragma once
// The editor's style sets as the plug-in offers them: the folder named by
// the path file the editor writes into the configuration folder (or a
// fallback in the Documents folder), and the names of the style-set files
// in it after the fixed entries (default, factory, separator).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

// Only the start of the path file is read; a folder path is never longer.
inline constexpr std::size_t kMaxStyleSetPathFileBytes = 4096;
// No menu or list shows more style sets than anyone keeps.
inline constexpr std::size_t kMaxListedStyleSets = 1000;
// Folder entries looked at in one listing, style sets or not.
inline constexpr std::size_t kMaxStyleSetFolderEntries = 100000;
// The separator entry of the list.
inline constexpr const char* kStyleSetSeparator = "-";
// Entries before the style-set names: default, factory, separator.
inline constexpr std::size_t kFixedStyleSetEntries = 3;

// The style-set folder's absolute path; empty when the path file names none.
std::string GetStyleSetFolderPath(const pagehost::PageHost& host);
std::vector<std::string> GetStyleSetList(const pagehost::PageHost& host);
// 0 for ".", "..", ".DS_Store", the empty name and names with control
// characters; 1 otherwise.
std::int16_t validPath(const std::string& name);
// Whether the file is one of the editor's style sets: type 'syle', or no
// type and the start of a style set's text.
bool IsStyleSetFile(const std::string& path);

// The name a list entry travels under: the translated default and factory
// entries as their stand-in names, any other entry as it is.
std::string StyleSetNameToSend(const pagehost::PageHost& host, const std::string& entry);

}  // namespace vorne::qxplugin
