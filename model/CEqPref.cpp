/*
 * Defines the storage of the process-wide preference values and gives them their factory values. A
 * namespace-level initializer runs the full reset while this unit's statics are set up, so code
 * that runs from main() on finds usable values even if no preference file is read. The full reset
 * is the sum of two partial ones, one for the file's values and one for the display switches, and
 * each can be called alone. Access takes no lock.
 */
#include "model/CEqPref.h"

#include <algorithm>
#include <iterator>

int16_t CEqPref::sAutoApplyStyle;
uint8_t CEqPref::sMinBoxHeight;
uint8_t CEqPref::sRootAlignDefault;
uint8_t CEqPref::sLargeOpAlignDefault;
uint8_t CEqPref::sFenceAlignDefault;
uint8_t CEqPref::sFenceAlignDefaultVLine;
uint8_t CEqPref::sPreferredFontSizeUnit;
uint8_t CEqPref::sCursorMove;
uint8_t CEqPref::sCheckMissingFonts;
int16_t CEqPref::sFontMenuOption;
uint8_t CEqPref::sKeepSelection;
int8_t CEqPref::sKindOfSpace;
int8_t CEqPref::sKindOfSpace_Shift;
int8_t CEqPref::sKindOfSpace_Ctrl;
uint8_t CEqPref::sScriptBoxAlignDefault[3];
int16_t CEqPref::sScriptBoxBaseShiftDefaultValueSub[3];
int16_t CEqPref::sScriptBoxBaseShiftDefaultValueSuper[3];

uint8_t CEqPref::sViewRateStatus;
int16_t CEqPref::sCopyRateStatus;
int16_t CEqPref::sExportRateStatus;
uint8_t CEqPref::sGroupButtonsStatus;
uint8_t CEqPref::sToolbarStatus;
uint8_t CEqPref::sAutoRecoveryON;
uint8_t CEqPref::sTolviShortcutKeyON;
uint8_t CEqPref::sAlertDifferentFormat;
uint8_t CEqPref::sAutoSaveWhenSuspended;
uint8_t CEqPref::sCheckUpdate;
uint8_t CEqPref::sPreferredSizeInfoUnit;
uint8_t CEqPref::sTurnOffAntiAlias;
int16_t CEqPref::sNumberOfUndoRedo;
uint8_t CEqPref::sPrefWinTab;
uint8_t CEqPref::sShowOlderFormatAlert;
uint8_t CEqPref::sShowNewerFormatAlert;

TEAR_OFF_ENTRY CEqPref::sTemTOWinList[kTearOffEntryCount];
TEAR_OFF_ENTRY CEqPref::sSymTOWinList[kTearOffEntryCount];
WINDOW_PLACE CEqPref::sMainToolbarLocation;
WINDOW_PLACE CEqPref::sUserToolbarLocation;
WINDOW_PLACE CEqPref::sMathClipWinLocation;
uint8_t CEqPref::sMathClipWinShowMoreInfo;
WINDOW_PLACE CEqPref::sColorWindowLocation;
WINDOW_PLACE CEqPref::sNudgeWindowLocation;
WINDOW_PLACE CEqPref::sSizeWindowLocation;
uint8_t CEqPref::sFloatWinState[kFloatWindowCount];
vorne::Rect CEqPref::sPrefWinLocation;
vorne::Rect CEqPref::sNewWinLocation;
uint8_t CEqPref::sRemberWinLoc;
uint8_t CEqPref::sRemberWinSize;

uint8_t CEqPref::sRembemberShowOptions;
uint8_t CEqPref::sShowCursor;
uint8_t CEqPref::sShowCurrentCharInfo;
uint8_t CEqPref::sShowControl;
uint8_t CEqPref::sShowEmptyBox;
uint8_t CEqPref::sShowMasterBaseline;
uint8_t CEqPref::sShowBaseline;
uint8_t CEqPref::sShowBounds;
uint8_t CEqPref::sShowFrames;
uint8_t CEqPref::sShowMasterCenterLine;
uint8_t CEqPref::sShowCenterLine;
uint8_t CEqPref::sShowBoldLargeSymbol;
uint8_t CEqPref::sShowMaxWidthLine;
uint8_t CEqPref::sShowNudgedParts;
uint8_t CEqPref::sShowNestLevel;

// The resets leave this pointer and the next one alone, so going back to factory values does not
// detach the objects they point to.
CPref* CEqPref::sImpExpOptions = nullptr;
TearOffWindowLists* CEqPref::sTearOffWindows = nullptr;

namespace {

// Picture scale of copies and exports, in percent.
constexpr int16_t kPictureRateDefault = 200;

// Everything set here before main(), so that programs that never read a
// preference file (tools, tests) see the factory values.
const bool gFactoryValuesSet = (CEqPref::ResetModelDefaults(), true);

}  // namespace

void CEqPref::ResetModelDefaults() {
  ResetPreferenceFileDefaults();
  ResetDisplayDefaults();
}

void CEqPref::ResetPreferenceFileDefaults() {
  // 31 is 0x1F, the sum of bits 0x01 to 0x10: functions, letters, digits and the first two sizes
  // are on, and kAutoStyleSize3 (0x20) is off.
  sAutoApplyStyle = 31;
  // Both bits set: minimum ascent and minimum descent.
  sMinBoxHeight = 3;
  sRootAlignDefault = 0;
  sLargeOpAlignDefault = 0;
  sFenceAlignDefault = 3;
  sFenceAlignDefaultVLine = 0;
  sPreferredFontSizeUnit = 3;
  // Differs from kCursorMoveLowerSlotFirst (1), so UpperSlotEnteredFirst() is true by default.
  sCursorMove = 2;
  // Read when the first equation is made, where a nonzero value starts the font check.
  sCheckMissingFonts = 1;
  sFontMenuOption = 0;
  sKeepSelection = 1;
  sKindOfSpace = 5;
  sKindOfSpace_Shift = 6;
  sKindOfSpace_Ctrl = 0;
  // The three size classes start alike, with shifts of 20 percent for subscripts and 7 for
  // superscripts.
  for (int i = 0; i < 3; ++i) {
    sScriptBoxAlignDefault[i] = 0;
    sScriptBoxBaseShiftDefaultValueSub[i] = kSubscriptShiftDefault;
    sScriptBoxBaseShiftDefaultValueSuper[i] = kSuperscriptShiftDefault;
  }

  sViewRateStatus = 4;
  sCopyRateStatus = kPictureRateDefault;
  sExportRateStatus = kPictureRateDefault;
  sGroupButtonsStatus = 1;
  sToolbarStatus = 0;
  sAutoRecoveryON = 1;
  sTolviShortcutKeyON = 1;
  sAlertDifferentFormat = 0;
  sAutoSaveWhenSuspended = 0;
  sCheckUpdate = 1;
  sPreferredSizeInfoUnit = 3;
  sTurnOffAntiAlias = 0;
  // This value and the next three are not stored in the file, yet they are reset here with those
  // that are.
  sNumberOfUndoRedo = kUndoLevelsAtStart;
  sPrefWinTab = 1;
  sShowOlderFormatAlert = 1;
  sShowNewerFormatAlert = 1;

  // A value-initialized entry has m_GroupPlusOne 0, the mark of an empty one, so all 18 entries of
  // each list become free.
  std::fill(std::begin(sTemTOWinList), std::end(sTemTOWinList), TEAR_OFF_ENTRY{});
  std::fill(std::begin(sSymTOWinList), std::end(sSymTOWinList), TEAR_OFF_ENTRY{});
  for (WINDOW_PLACE* place : {&sMainToolbarLocation, &sUserToolbarLocation, &sMathClipWinLocation,
                              &sColorWindowLocation, &sNudgeWindowLocation, &sSizeWindowLocation})
    *place = WINDOW_PLACE{};
  sMathClipWinShowMoreInfo = 1;
  // Covers the tear-off palettes too (index 5), which count as shown although both lists were just
  // emptied.
  for (uint8_t& shown : sFloatWinState) shown = 1;
  sPrefWinLocation = vorne::Rect{};
  sNewWinLocation = vorne::Rect{};
  sRemberWinLoc = 0;
  sRemberWinSize = 0;
}

// An equation copies the switches from sShowControl on when it is made, so a reset changes later
// equations and leaves existing ones as they are.
void CEqPref::ResetDisplayDefaults() {
  sRembemberShowOptions = 0;
  sShowCursor = 1;
  sShowCurrentCharInfo = 1;
  sShowControl = 1;
  sShowEmptyBox = 1;
  sShowMasterBaseline = 0;
  sShowBaseline = 0;
  sShowBounds = 0;
  sShowFrames = 0;
  sShowMasterCenterLine = 0;
  sShowCenterLine = 0;
  sShowBoldLargeSymbol = 0;
  sShowMaxWidthLine = 0;
  sShowNudgedParts = 0;
  sShowNestLevel = 0;
}
