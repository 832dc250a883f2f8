#pragma once
// The platform and version of the QXF text being written decide between old
// and new forms of the text.
#include <string>

#include "MathMLConvert/ConvertParams.h"

inline bool IsMacTarget(const st_import_param& p) { return p.platform == kPlatformMac; }
inline bool IsWindowsTarget(const st_import_param& p) { return p.platform == kPlatformWindows; }
inline bool IsMacFrom(const st_import_param& p, int version) { return IsMacTarget(p) && p.version >= version; }
inline bool IsWindowsFrom(const st_import_param& p, int version) { return IsWindowsTarget(p) && p.version >= version; }

// Versions at which the written text changes form.
inline constexpr int kMacNudgesFrom = 570;
inline constexpr int kWindowsNudgesFrom = 370;
inline constexpr int kMacOldAttributeMarkerUpTo = 569;
inline constexpr int kMacMatrixRowOrderFrom = 510;
// From Mac 5.10 on a build relation holds its lower box first; the QXF reader
// takes texts of those versions the same way.
inline constexpr int kMacBuildRelationDenominatorFirstFrom = 510;
inline constexpr int kMacOperatorSecondParameterFrom = 570;

// Pieces of template commands.
// "\T" + template attribute + "(": the start of a template command.
std::string QxfTemplateHead(const class CMlBase& node, const st_import_param& param);
// The text of a box without its outer "\B{" and "}", so that its items stand
// directly in the surrounding row.
std::string StripQxfBox(const std::string& boxText);
