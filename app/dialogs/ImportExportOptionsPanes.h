#pragma once
// The panes of the import and export options dialog, by the number each
// control is found by (a control's message is its pane number), and the
// panels its openers show.
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

#include <cstdint>

namespace vorne::dialogs {

inline constexpr ui::ResIDT kImportExportDialogID = 1110;
inline constexpr ui::ClassIDT kClassImportExportOptions = FourCharCodeFromText("IEoW");

// Panels: the File menu's command opens the first, the Save As and batch
// windows the one that holds their start folders.
inline constexpr std::int32_t kPanelClipboard = 1;
inline constexpr std::int32_t kPanelFolders = 7;

namespace iepane {
constexpr ui::PaneIDT kPanelSelector = 10000;
constexpr ui::PaneIDT kPanels = 10001;
constexpr ui::PaneIDT kDefault = 2000;
// Pictures and EPS.
constexpr ui::PaneIDT kBitmapPict = 1002, kResolution = 1003, kBaselineShift = 1004, kWhiteBackground = 1017;
constexpr ui::PaneIDT kEpsRgb = 1011, kEpsStringByChar = 1012, kEpsEmbedFonts = 1013, kEpsPreview = 1014;
constexpr ui::PaneIDT kEpsMathML = 1019, kMinimumBounds = 1009;
// Clipboard.
constexpr ui::PaneIDT kClipPict = 1005, kClipPdf = 1006, kClipText = 1007, kClipTextKind = 1008;
constexpr ui::PaneIDT kClipJpeg = 1015, kClipUrl = 1028;
constexpr ui::PaneIDT kCopyScalePresets = 1016, kCopyScale = 1018, kExportScalePresets = 1056, kExportScale = 1058;
// MathML.
constexpr ui::PaneIDT kMathMLFormat = 1020, kMathMLEntity = 1026, kMathMLData = 1021, kMathMLCompactData = 1027;
constexpr ui::PaneIDT kMathMLTeX = 1022, kMathMLContent = 1023, kMathMLHtmlHeader = 1024, kMathMLWarnings = 1025;
constexpr ui::PaneIDT kMathMLForWord = 1029, kMathMLIndent = 1030, kMathMLMinimizeAttr = 1038;
constexpr ui::PaneIDT kMathMLOpenAll = 1034, kMathMLUseData = 1031, kMathMLUseTeX = 1032, kMathMLMtefMirror = 1033;
constexpr ui::PaneIDT kMathMLIgnoreDTD = 1035, kSvgEmbedFonts = 1036, kSvgXmlHeader = 1037;
// TeX.
constexpr ui::PaneIDT kTeXData = 1101, kTeXWarnings = 1102, kTeXDocumentClass = 1103, kTeXNewLine = 1104;
constexpr ui::PaneIDT kTeXMathMode = 1105, kTeXPackages = 1106, kTeXCompactData = 1107, kTeXUseData = 1111;
constexpr ui::PaneIDT kTeXMtefMirror = 1112, kTeXOpenAll = 1113;
// MathType.
constexpr ui::PaneIDT kMathTypeUseMathML = 1201, kUseMtef = 1202;
// Folders of the Save As (1), batch conversion (2) and style-set (3) groups.
constexpr ui::PaneIDT kSaveAsUseFolder = 1504, kSaveAsFolder = 1505, kSaveAsChoose = 1506;
constexpr ui::PaneIDT kBatchUseFolder = 1507, kBatchFolder = 1508, kBatchChoose = 1509;
constexpr ui::PaneIDT kStyleSetUseFolder = 1510, kStyleSetFolder = 1511, kStyleSetChoose = 1512;
// AsciiMath and speech.
constexpr ui::PaneIDT kAsciiDelimiter = 1601, kAsciiOmitAsterisk = 1602;
constexpr ui::PaneIDT kSpeechBySystem = 1703, kSpeechByDefaultLink = 1704, kSpeechByCustomLink = 1705;
constexpr ui::PaneIDT kSpeechCustomLink = 1706;
constexpr ui::PaneIDT kSpeechByWord = 1711, kSpeechWholeNumber = 1712, kSpeechDash = 1713;
constexpr ui::PaneIDT kSpeechAllEndClause = 1714, kSpeechLastEndClause = 1715;
}  // namespace iepane

}  // namespace vorne::dialogs
