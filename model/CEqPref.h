// The application preference values that the equation model reads, with
// their values before any preference file is read.
#pragma once

#include <cstdint>

class CEqPref {
public:
    static int16_t sAutoApplyStyle;         // automatic style bits
    static uint8_t sMinBoxHeight;           // bit 0 minimum ascent, bit 1 minimum descent
    static uint8_t sRootAlignDefault;
    static uint8_t sLargeOpAlignDefault;
    static uint8_t sFenceAlignDefault;
    static uint8_t sFenceAlignDefaultVLine;
    static uint8_t sPreferredFontSizeUnit;  // unit code of font sizes
    static uint8_t sCursorMove;             // 1: caret movement takes the lower slot of a fraction first
    static uint8_t sCheckMissingFonts;
    static int16_t sFontMenuOption;
    static uint8_t sShowCursor;             // the caret blinks
    static uint8_t sKeepSelection;          // a template keeps the selection it replaces
    static int8_t sKindOfSpace;             // space code of the space bar, alone,
    static int8_t sKindOfSpace_Shift;       // with Shift
    static int8_t sKindOfSpace_Ctrl;        // and with Control
    // Script-box alignment and baseline shifts of new script templates, per size class.
    static uint8_t sScriptBoxAlignDefault[3];
    static int16_t sScriptBoxBaseShiftDefaultValueSub[3];
    static int16_t sScriptBoxBaseShiftDefaultValueSuper[3];

    // Display switches a new equation copies.
    static uint8_t sShowControl;
    static uint8_t sShowEmptyBox;
    static uint8_t sShowMasterBaseline;
    static uint8_t sShowBaseline;
    static uint8_t sShowBounds;
    static uint8_t sShowFrames;
    static uint8_t sShowMasterCenterLine;
    static uint8_t sShowCenterLine;
    static uint8_t sShowBoldLargeSymbol;
    static uint8_t sShowMaxWidthLine;
    static uint8_t sShowNudgedParts;
    static uint8_t sShowNestLevel;

    // Puts every value above back to its value before preferences are read.
    static void ResetModelDefaults();
};

// Bits of CEqPref::sAutoApplyStyle.
constexpr int16_t kAutoStyleFunctions = 0x01;
constexpr int16_t kAutoStyleLetters = 0x02;
constexpr int16_t kAutoStyleDigits = 0x04;
constexpr int16_t kAutoStyleSize1 = 0x08;
constexpr int16_t kAutoStyleSize2 = 0x10;
constexpr int16_t kAutoStyleSize3 = 0x20;
