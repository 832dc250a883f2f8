// The application's preferences: the preference file (a typed-resource file
// in the program's configuration folder) and the process-wide values it
// keeps. The values are statics that the rest of the program reads and
// changes directly; the one preference object reads them all when it is
// made (at start) and writes them all when it is destroyed (at quit).
#pragma once

#include "platform/core/FourCharCode.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/core/Memory.h"

#include <cstdint>
#include <string>
#include <vector>

class CPref;

// A preference file: the open resource file and its name and creator.
class CPreference {
 public:
  // Opens (or creates) the file `name` (length-prefixed) in the program's
  // configuration folder.
  CPreference(const unsigned char* name, vorne::FourCharCode creator);
  virtual ~CPreference() {}
  CPreference(const CPreference&) = delete;
  CPreference& operator=(const CPreference&) = delete;

  virtual bool Write_Preference() { return true; }
  virtual bool Read_Preference() { return true; }
  virtual int16_t GetRefNum() { return m_RefNum; }

  bool Open_Preference(const unsigned char* name, vorne::FourCharCode creator);
  // Creates the empty file with its type and creator; 0 or the error code.
  vorne::OSErr Make_Preference();
  // The file's full path; empty when no configuration folder is known.
  std::string PreferencePath() const;

 protected:
  int16_t m_RefNum = -1;
  unsigned char m_FileName[256] = {};
  vorne::FourCharCode m_Creator = 0;
};

// A window's remembered place: its bounds after the user last moved it, then
// the bounds last given to it. All zero means none is remembered.
struct WINDOW_PLACE {
  vorne::Rect m_Location;
  vorne::Rect m_Bounds;
};

// One torn-off palette: its bounds (stored big-endian, as the file keeps
// them), its palette group + 1 (0 marks an empty entry) and its palette kind.
struct TEAR_OFF_ENTRY {
  vorne::Rect m_BigEndianBounds;
  int16_t m_GroupPlusOne;
  int16_t m_Kind;
};
constexpr int kTearOffEntryCount = 18;
constexpr int kFloatWindowCount = 7;
// Index of the tear-off palettes in CEqPref::sFloatWinState.
constexpr int kFloatStateTearOffs = 5;

// The application's lists of torn-off palette windows, which the preference
// writer stores (each entry's bounds in global coordinates, native order).
class TearOffWindowLists {
 public:
  virtual ~TearOffWindowLists() = default;
  struct Window {
    vorne::Rect bounds;
    int16_t group;
    int16_t kind;
  };
  virtual std::vector<Window> TemplateTearOffs() = 0;
  virtual std::vector<Window> SymbolTearOffs() = 0;
};

class CEqPref : public CPreference {
 public:
  // Opens the file and reads every value (factory values for whatever the
  // file lacks, or all of them when no file could be opened).
  CEqPref(const unsigned char* name, vorne::FourCharCode creator);
  // Writes every value and closes the file.
  ~CEqPref() override;

  bool Write_Preference() override;
  bool Read_Preference() override;

  bool ReadSettings();
  bool WriteSettings();
  bool ReadAdditionalSettings();
  bool WriteAdditionalSettings();
  bool ReadPrefsItems();
  bool WritePrefsItems();
  bool readUserDefaultColor();
  bool writeUserDefaultColor();

  // Every value below back to its factory value.
  static void ResetModelDefaults();
  // The values the preference file keeps back to their factory values.
  static void ResetPreferenceFileDefaults();
  // The display switches (kept with the options) back to their factory values.
  static void ResetDisplayDefaults();

  // Values the model and the editor read.
  static int16_t sAutoApplyStyle;  // automatic style bits
  static uint8_t sMinBoxHeight;    // bit 0 minimum ascent, bit 1 minimum descent
  static uint8_t sRootAlignDefault;
  static uint8_t sLargeOpAlignDefault;
  static uint8_t sFenceAlignDefault;
  static uint8_t sFenceAlignDefaultVLine;
  static uint8_t sPreferredFontSizeUnit;  // unit code of font sizes
  static uint8_t sCursorMove;             // where the caret goes after an insertion
  static uint8_t sCheckMissingFonts;
  static int16_t sFontMenuOption;
  static uint8_t sKeepSelection;     // a template keeps the selection it replaces
  static int8_t sKindOfSpace;        // space code of the space bar, alone,
  static int8_t sKindOfSpace_Shift;  // with Shift
  static int8_t sKindOfSpace_Ctrl;   // and with Control
  // Script-box alignment and baseline shifts of new script templates, per size class.
  static uint8_t sScriptBoxAlignDefault[3];
  static int16_t sScriptBoxBaseShiftDefaultValueSub[3];
  static int16_t sScriptBoxBaseShiftDefaultValueSuper[3];

  // Options of the preferences window.
  static uint8_t sViewRateStatus;    // view-rate choice of new views, 1 to 10
  static int16_t sCopyRateStatus;    // percent scale of copied pictures
  static int16_t sExportRateStatus;  // percent scale of exported pictures
  static uint8_t sGroupButtonsStatus;
  static uint8_t sToolbarStatus;
  static uint8_t sAutoRecoveryON;
  static uint8_t sTolviShortcutKeyON;
  static uint8_t sAlertDifferentFormat;
  static uint8_t sAutoSaveWhenSuspended;
  static uint8_t sCheckUpdate;
  static uint8_t sPreferredSizeInfoUnit;  // unit code of the size window, 2 to 6
  static uint8_t sTurnOffAntiAlias;
  // Not stored: set at every start.
  static int16_t sNumberOfUndoRedo;
  static uint8_t sPrefWinTab;
  static uint8_t sShowOlderFormatAlert;
  static uint8_t sShowNewerFormatAlert;

  // Window places and states.
  static TEAR_OFF_ENTRY sTemTOWinList[kTearOffEntryCount];
  static TEAR_OFF_ENTRY sSymTOWinList[kTearOffEntryCount];
  static WINDOW_PLACE sMainToolbarLocation;
  static WINDOW_PLACE sUserToolbarLocation;
  static WINDOW_PLACE sMathClipWinLocation;
  static uint8_t sMathClipWinShowMoreInfo;
  static WINDOW_PLACE sColorWindowLocation;
  static WINDOW_PLACE sNudgeWindowLocation;
  static WINDOW_PLACE sSizeWindowLocation;
  // 1 = shown: main toolbar, user toolbar, math-clip window, colour window,
  // nudge window, tear-off palettes, size window.
  static uint8_t sFloatWinState[kFloatWindowCount];
  static vorne::Rect sPrefWinLocation;
  static vorne::Rect sNewWinLocation;
  static uint8_t sRemberWinLoc;
  static uint8_t sRemberWinSize;

  // Display switches (kept in the key-value preferences); a new equation copies them.
  static uint8_t sRembemberShowOptions;
  static uint8_t sShowCursor;  // the caret blinks
  static uint8_t sShowCurrentCharInfo;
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

  // The key-value options record (the same object as CPref::GetDefault()).
  static CPref* sImpExpOptions;
  // The application's torn-off palettes (not owned; null when there are none).
  static TearOffWindowLists* sTearOffWindows;
};

// Bits of CEqPref::sAutoApplyStyle.
constexpr int16_t kAutoStyleFunctions = 0x01;
constexpr int16_t kAutoStyleLetters = 0x02;
constexpr int16_t kAutoStyleDigits = 0x04;
constexpr int16_t kAutoStyleSize1 = 0x08;
constexpr int16_t kAutoStyleSize2 = 0x10;
constexpr int16_t kAutoStyleSize3 = 0x20;

// Baseline shifts of new superscript and subscript boxes (percent of the size).
constexpr int16_t kSuperscriptShiftDefault = 7;
constexpr int16_t kSubscriptShiftDefault = 20;

// Undo depth every start gives the documents.
constexpr int16_t kUndoLevelsAtStart = 999;

// The preference file's name, type and creator.
inline constexpr const char* kPreferenceFileName = "Quorvitex Vorne 9.3J.pref";
inline constexpr vorne::FourCharCode kPreferenceFileType = vorne::FourCharCodeFromText("pref");
inline constexpr vorne::FourCharCode kProgramCreator = vorne::FourCharCodeFromText("BVQX");

// The caret-movement setting's value that enters a template whose first slot
// lies below its second (a fraction's denominator, then its numerator) at
// that lower slot. Every other value, the factory one among them, enters the
// upper slot first and Tab goes on downwards, as users of equation editors
// expect.
inline constexpr uint8_t kCursorMoveLowerSlotFirst = 1;
inline bool UpperSlotEnteredFirst() { return CEqPref::sCursorMove != kCursorMoveLowerSlotFirst; }
