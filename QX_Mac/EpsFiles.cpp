/*
 * Moves equation EPS files between disk and memory. Contents come in through ReadEPS, which sets a
 * size bound, and the text is then handed to the parsers of EpsHeader. Contents go out through
 * ReplaceFileContents, after which the Finder type and creator are set. A flag change is read,
 * patched, replaced and only then shown to the host, since the host has to find the new bytes on
 * disk.
 */
#include "QX_Mac/EpsFiles.h"

#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/ResultFolders.h"
#include "QX_Mac/generated/EmptyEquationEps.h"
#include "platform/core/FileReplace.h"
#include "platform/core/FourCharCode.h"
#include "platform/core/Limits.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"
#include "platform/pagehost/HostFiles.h"

#include <cctype>

namespace vorne::qxplugin {

namespace {

// The graphic that shows `item`'s file: the item itself or its first child
// with a link.
pagehost::ItemRef LinkedGraphic(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  // An item with a link of its own wins over its children; without any link the result is an
  // invalid reference, which the caller tests.
  if (host.LinkOf(item)) return item;
  for (pagehost::ItemId child : host.Children(item))
    if (host.LinkOf({item.document, child})) return {item.document, child};
  return {};
}

}  // namespace

std::optional<std::string> ReadEPS(const std::string& path, std::size_t maxBytes) {
  pagehost::FileReadResult file = pagehost::ReadRegularFile(path, maxBytes);
  // An empty file counts as unreadable, so a caller that gets a value has at least one byte.
  if (!file.ok() || file.bytes.empty()) return std::nullopt;
  return std::move(file.bytes);
}

bool IsEquationEpsFile(const std::string& path) {
  const std::optional<std::string> text = ReadEPS(path, limits::kMaxEquationEpsProbeBytes);
  return text && IsEquationEpsText(*text);
}

std::int16_t GetBaselineInfo(const std::string& path, pagehost::PageRect& box, float& baseline, bool& flag) {
  // Cleared before the read, so a failed read still leaves zeros here; left, right and the flag
  // then keep the caller's values.
  box.top = 0;
  box.bottom = 0;
  baseline = 0;
  const std::optional<std::string> text = ReadEPS(path, limits::kMaxPlugInFileBytes);
  if (!text) return 0;
  // The view picks the overload that parses text; a plain string would pick this one again and be
  // taken for a path.
  return GetBaselineInfo(std::string_view(*text), box, baseline, flag);
}

bool saveEPSFile(const std::string& path, std::string_view text) {
  // ReplaceFileContents gives back an empty result on success.
  if (!ReplaceFileContents(path, text).empty()) return false;
  // A file system without user attributes still gets the file.
  WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  return true;
}

std::int16_t SetBaselineFlag(PluginContext& context, const pagehost::ItemRef& item, const std::string& path,
                             std::int16_t show) {
  std::optional<std::string> text = ReadEPS(path, limits::kMaxPlugInFileBytes);
  if (!text) return 0;
  std::size_t lineStart = std::string::npos;
  for (std::string_view line : EpsLines(*text))
    if (line.substr(0, kShowBaselineMarker.size()) == kShowBaselineMarker) {
      // Only the first line that starts with the marker is considered; if it is malformed the
      // search ends there. The lines are views into the text, so the pointer difference is a byte
      // offset: a line starting at byte 200 has its digit at 212. One digit replaces another, so
      // no other byte moves.
      if (line.size() > kShowBaselineDigitOffset && line[kShowBaselineMarker.size()] == ' ' &&
          std::isdigit(static_cast<unsigned char>(line[kShowBaselineDigitOffset])))
        lineStart = static_cast<std::size_t>(line.data() - text->data());
      break;
    }
  if (lineStart == std::string::npos) return 0;
  (*text)[lineStart + kShowBaselineDigitOffset] = show ? '1' : '0';
  // Taken before the replacement and written back after it, so the new file gets the old type and
  // creator.
  const std::optional<FinderInfo> kept = ReadFinderInfo(path);
  if (!ReplaceFileContents(path, *text).empty()) return 0;
  if (kept) WriteFinderInfo(path, kept->type, kept->creator);
  const pagehost::ItemRef graphic = LinkedGraphic(context.host, item);
  // A 0 from here can follow a file that has already been changed: the item had no linked graphic,
  // or the host did not update the link.
  return graphic.IsValid() && context.host.UpdateLink(graphic) ? 1 : 0;
}

const std::string& emptyQXEPSdata() {
  // The length is given explicitly and leaves out the array's closing NUL, so the bytes compare
  // equal to a file's.
  static const std::string text(kEmptyEquationEps, sizeof kEmptyEquationEps - 1);
  return text;
}

bool EnsureEmptyEquationFile(std::string& path) {
  std::string folder;
  if (!GetQuorvitexDataDirectoryPathName(folder)) return false;
  path = JoinPath(folder, kEmptyEquationFileName);
  // A file of that name with other bytes (damaged, or put there by another
  // program) would be placed and sent as the new equation: only the
  // built-in bytes are reused.
  const std::optional<std::string> existing = ReadEPS(path, emptyQXEPSdata().size());
  return (existing && *existing == emptyQXEPSdata()) || saveEPSFile(path, emptyQXEPSdata());
}

}  // namespace vorne::qxplugin
