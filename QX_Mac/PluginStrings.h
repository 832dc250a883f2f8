#pragma once
// The plug-in's string keys and their English texts, handed to the host,
// which translates every key the plug-in shows.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

// Keys of the plug-in's messages and default texts.
inline constexpr const char* kKeyMaxThreads = "0x7D200kStrErrMaxNumber";
inline constexpr const char* kKeyNoResultFile = "0x7D200kStrKeyMsg10";
inline constexpr const char* kKeyPreviewFailed = "0x7D200kStrKeyMsg12";
inline constexpr const char* kKeyChooseApplication = "0x7D200kStrKeyMsg13";
inline constexpr const char* kKeyFileNotExist = "0x7D200kStrKeyFileNotExist";
inline constexpr const char* kKeyEpsLocationMissing = "0x7D200kStrKeyEPSLocNotExist";
inline constexpr const char* kKeyNameFormatMissing = "0x7D200kStrKeyEPSNameFormatNotExist";
inline constexpr const char* kKeyPairWithoutDelimiters = "0x7D200kQXEqTurnOnAutoChkWarnMsg";
inline constexpr const char* kKeyPlainTeXDelimiter = "0x7D200kQXEqConversionPlainTeXInitialString";
inline constexpr const char* kKeyLaTeXDelimiter = "0x7D200kQXEqConversionLaTeXInitialString";
inline constexpr const char* kKeyMathMLStart = "0x7D200kQXEqConversionMathMLInitialString";
inline constexpr const char* kKeyMathMLEnd = "0x7D200kQXEqConversionMathMLInitialString1";
inline constexpr const char* kKeyFourthStart = "0x7D200kQXEqConversionQXDInitialString";
inline constexpr const char* kKeyFourthEnd = "0x7D200kQXEqConversionQXDInitialString1";
inline constexpr const char* kKeyEditNow = "0x7D200kStrKeyEditNow";
inline constexpr const char* kKeyNoTextFocus = "0x7D200kStrKeyMsg15";
inline constexpr const char* kKeyShiftBaselineCmd = "0x7D200kShiftBaselineCmdStringKey";
inline constexpr const char* kKeyAboutText = "0x7D200kAboutDialogTitleKey";
inline constexpr const char* kKeyToolName = "0x7D200QuorvitexkQXToolStringKey";
// Messages of checks this plug-in makes beyond the original ones.
inline constexpr const char* kKeyPrefNotSaved = "0x7D200kStrKeyPrefNotSaved";
inline constexpr const char* kKeyCounterRange = "0x7D200kStrKeyCounterRange";
inline constexpr const char* kKeyDamagedEquation = "0x7D200kStrKeyDamagedEquation";
inline constexpr const char* kKeyPositionNotNumber = "0x7D200kStrKeyPositionNotNumber";

std::vector<std::pair<std::string, std::string>> PluginStringTable();
void RegisterPluginStrings(pagehost::PageHost& host);

// Shows the key's translation in an information alert.
void showMessage(pagehost::PageHost& host, std::string_view key);

}  // namespace vorne::qxplugin
