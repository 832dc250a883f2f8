#include "model/CEqPref.h"

int16_t CEqPref::sAutoApplyStyle = 31;
uint8_t CEqPref::sMinBoxHeight = 3;
uint8_t CEqPref::sRootAlignDefault = 0;
uint8_t CEqPref::sLargeOpAlignDefault = 0;
uint8_t CEqPref::sFenceAlignDefault = 3;
uint8_t CEqPref::sFenceAlignDefaultVLine = 0;
uint8_t CEqPref::sPreferredFontSizeUnit = 3;
uint8_t CEqPref::sCursorMove = 2;
uint8_t CEqPref::sCheckMissingFonts = 1;
int16_t CEqPref::sFontMenuOption = 0;
uint8_t CEqPref::sShowCursor = 1;
uint8_t CEqPref::sKeepSelection = 1;
// The space bar types a word space; with Shift a half em, with Control a whole em.
int8_t CEqPref::sKindOfSpace = 5;
int8_t CEqPref::sKindOfSpace_Shift = 4;
int8_t CEqPref::sKindOfSpace_Ctrl = 6;
uint8_t CEqPref::sScriptBoxAlignDefault[3] = {0, 0, 0};
int16_t CEqPref::sScriptBoxBaseShiftDefaultValueSub[3] = {0, 0, 0};
int16_t CEqPref::sScriptBoxBaseShiftDefaultValueSuper[3] = {0, 0, 0};

uint8_t CEqPref::sShowControl = 1;
uint8_t CEqPref::sShowEmptyBox = 1;
uint8_t CEqPref::sShowMasterBaseline = 0;
uint8_t CEqPref::sShowBaseline = 0;
uint8_t CEqPref::sShowBounds = 0;
uint8_t CEqPref::sShowFrames = 0;
uint8_t CEqPref::sShowMasterCenterLine = 0;
uint8_t CEqPref::sShowCenterLine = 0;
uint8_t CEqPref::sShowBoldLargeSymbol = 0;
uint8_t CEqPref::sShowMaxWidthLine = 0;
uint8_t CEqPref::sShowNudgedParts = 0;
uint8_t CEqPref::sShowNestLevel = 0;

void CEqPref::ResetModelDefaults()
{
    sAutoApplyStyle = 31;
    sMinBoxHeight = 3;
    sRootAlignDefault = 0;
    sLargeOpAlignDefault = 0;
    sFenceAlignDefault = 3;
    sFenceAlignDefaultVLine = 0;
    sPreferredFontSizeUnit = 3;
    sCursorMove = 2;
    sCheckMissingFonts = 1;
    sFontMenuOption = 0;
    sShowCursor = 1;
    sKeepSelection = 1;
    sKindOfSpace = 5;
    sKindOfSpace_Shift = 4;
    sKindOfSpace_Ctrl = 6;
    for (int i = 0; i < 3; ++i) {
        sScriptBoxAlignDefault[i] = 0;
        sScriptBoxBaseShiftDefaultValueSub[i] = 0;
        sScriptBoxBaseShiftDefaultValueSuper[i] = 0;
    }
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
