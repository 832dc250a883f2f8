#pragma once
// Folder and file names of returned equations: the tokens of the user's
// folder and name formats, timestamp names and the counter.
#include "platform/pagehost/HostClock.h"

#include <optional>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

// Bounds of the searches for a free name: the counter's whole range, and
// as many numbered names as anyone keeps beside one another.
inline constexpr int kMaxCounterAttempts = 30000;
inline constexpr int kMaxNumberedNames = 10000;
inline constexpr int kMaxTimestampRetries = 10000;

// "EQ-" month day "-" hour minute (second + retry) ".eps".
std::string TimestampName(const pagehost::LocalDateTime& when, int retry);

// A value taken from a document made into one safe path component:
// separators and control characters become '_', and so do leading dots.
std::string PathComponent(std::string_view value);

// The front document's name for "{DOCNAME}": at most 255 bytes, without the
// host's document extension; nothing when there is no front document.
std::optional<std::string> FrontDocumentName(const PluginContext& context);

// `format` with its date tokens, "{DOCNAME}" and one folder token expanded.
// Values are put in as they are and never expanded again.
std::string MakeEPSFolderPath(const PluginContext& context, const std::string& format);

// A name of a file not yet in `folder`; nothing when no free name could be
// made within the bounds or the result would not be a file of `folder`.
// Advances the counter preference when the format has a counter token.
std::optional<std::string> MakeEPSFileName(PluginContext& context, const std::string& folder);

// The result folder of the front document (made when missing) and a free
// file name in it, joined; nothing, after the alert "0x7D200kStrKeyMsg10",
// when either cannot be had.
std::optional<std::string> MakeResultFilePath(PluginContext& context);
// The same in the temporary result folder: for a result whose document is
// no longer open, so that no other document's folder takes it.
std::optional<std::string> MakeTempResultFilePath(PluginContext& context);

}  // namespace vorne::qxplugin
