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
// The editor link's messages.
inline constexpr const char* kKeyCannotStartEditor = "0x7D200kStrKeyMsg6";
inline constexpr const char* kKeyUnknownCommand = "0x7D200kStrKeyMsg8";
inline constexpr const char* kKeyEditorNotRunning = "0x7D200kStrKeyMsg9";
inline constexpr const char* kKeyVersionRefused = "0x7D200kStrKeyErrVersion";
inline constexpr const char* kKeyInvalidData = "0x7D200kStrErrInvalidDataKey";
inline constexpr const char* kKeyGraphicTooLarge = "0x7D200_MAX_QX_GRAPHIC_OBJ_MSG";
inline constexpr const char* kKeyNoEquationFound = "0x7D200kStrErrNoEqFound";
// Style sets: the batch summary's four lines, the path file and fallback
// folder, and the list's fixed entries.
inline constexpr const char* kKeyStyleSetTotal = "0x7D200kStrStyleSetMsg1Key";
inline constexpr const char* kKeyStyleSetTried = "0x7D200kStrStyleSetMsg2Key";
inline constexpr const char* kKeyStyleSetApplied = "0x7D200kStrStyleSetMsg3Key";
inline constexpr const char* kKeyStyleSetNotApplied = "0x7D200kStrStyleSetMsg4Key";
inline constexpr const char* kKeyStyleSetPathFile = "0x7D200kQXKyvStyleSetPathTextFileKey";
inline constexpr const char* kKeyPredefinedStyleSetFolder = "0x7D200kQXPredefinedStyleSetFolderPathKey";
inline constexpr const char* kKeyDefaultStyleSetItem = "0x7D200kQXDefaultSettingMenuItemKey";
inline constexpr const char* kKeyFactoryStyleSetItem = "0x7D200kQXFactorySettingMenuItemKey";
inline constexpr const char* kKeyStyleSetNotFound = "0x7D200kQXStyleSetNotFoundMessageKey";
inline constexpr const char* kKeyPluginMenu = "0x7D200kQXPluginMenuKey";
inline constexpr const char* kKeyApplyStyleSetMenu = "0x7D200kQXApplyStyleSetToThisEqsMenuItemKey";
// Texts the link shows as they stand, untranslated.
inline constexpr const char* kUnknownAnswerText = "Unknown Message received from Quorvitex Kyv.";
inline constexpr const char* kUnknownErrorText =
    "Error Returned from Quorvitex application. Please make sure to use the correct version.";
// Messages of checks this plug-in makes beyond the original ones.
inline constexpr const char* kKeyEditorNoAnswer = "0x7D200kStrKeyEditorNoAnswer";
inline constexpr const char* kKeyRequestUnderWay = "0x7D200kStrKeyRequestUnderWay";
inline constexpr const char* kKeySelectEmptyFrame = "0x7D200kStrKeySelectEmptyFrame";
inline constexpr const char* kKeyResultNotWritten = "0x7D200kStrKeyResultNotWritten";
inline constexpr const char* kKeyPrefNotSaved = "0x7D200kStrKeyPrefNotSaved";
inline constexpr const char* kKeyCounterRange = "0x7D200kStrKeyCounterRange";
inline constexpr const char* kKeyDamagedEquation = "0x7D200kStrKeyDamagedEquation";
inline constexpr const char* kKeyPositionNotNumber = "0x7D200kStrKeyPositionNotNumber";
inline constexpr const char* kKeySelectEquation = "0x7D200kStrKeySelectEquation";
inline constexpr const char* kKeySelectPicture = "0x7D200kStrKeySelectPicture";
inline constexpr const char* kKeyPictureHoldsNoEquation = "0x7D200kStrKeyPictureHoldsNoEquation";

// The export of a document's equations: its summary's three parts.
inline constexpr const char* kKeyExportTotal = "0x7D200kStrKeyMsg16";
inline constexpr const char* kKeyExportEmbedded = "0x7D200kStrKeyMsg17";
inline constexpr const char* kKeyExportCopied = "0x7D200kStrKeyMsg18";
// The labels the convert actions take from the selection.
inline constexpr const char* kKeyConvertSelToEq = "0x7D200kQXConvertSelToEqMenuItemKey";
inline constexpr const char* kKeyConvertEqToText = "0x7D200kQXConvertEqToTextMenuItemKey";
inline constexpr const char* kKeyConvertTextToEq = "0x7D200kQXConvertTextToEqMenuItemKey";
inline constexpr const char* kKeyConvertToEq = "0x7D200kQXConvertToEqMenuItemKey";
// The names of the other menu actions.
inline constexpr const char* kKeyNewEquationItem = "0x7D200kQXNewEquationMenuItemKey";
inline constexpr const char* kKeyEditEquationItem = "0x7D200kQXEditEquationMenuItemKey";
inline constexpr const char* kKeyPreferencesItem = "0x7D200kQXPreferencesMenuItemKey";
inline constexpr const char* kKeyConversionPrefItem = "0x7D200kQXConversionPrefMenuItemKey";
inline constexpr const char* kKeyShiftBaselineItem = "0x7D200kQXShiftBaselineMenuItemKey";
inline constexpr const char* kKeyExportItem = "0x7D200kQXExportEquationsMenuItemKey";
inline constexpr const char* kKeyAboutItem = "0x7D200kQXAboutMenuItemKey";

std::vector<std::pair<std::string, std::string>> PluginStringTable();
void RegisterPluginStrings(pagehost::PageHost& host);

// Shows the key's translation in an information alert.
void showMessage(pagehost::PageHost& host, std::string_view key);

}  // namespace vorne::qxplugin
