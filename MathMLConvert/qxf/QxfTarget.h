#pragma once
// The platform and version of the QXF text being written decide between old
// and new forms of the text (the versions are in foundation/QxfFormatNumbers.h).
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "foundation/QxfFormatNumbers.h"

inline bool IsMacTarget(const st_import_param& p) { return p.platform == kPlatformMac; }
inline bool IsWindowsTarget(const st_import_param& p) { return p.platform == kPlatformWindows; }
inline bool IsMacFrom(const st_import_param& p, int version) { return IsMacTarget(p) && p.version >= version; }
inline bool IsWindowsFrom(const st_import_param& p, int version) { return IsWindowsTarget(p) && p.version >= version; }

// Pieces of template commands, appended to `out`.
// "\T" + template attribute + "(": the start of a template command.
void AppendQxfTemplateHead(std::string& out, const class CMlBase& node, const st_import_param& param);
// The text of a box without its outer "\B{" and "}", so that its items stand
// directly in the surrounding row.
void AppendQxfBoxItems(std::string& out, class CMlBase& box, const st_import_param& param);
