// The import and export options dialog over its controls: every option shown
// and taken back, untouched controls keeping what they stood for, the rules
// between the controls, Default, and the options file after OK.
#include "DocumentTestSupport.h"

#include "app/dialogs/CImportExportOptions.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/ImportExportOptionsTables.h"
#include "model/SpeechServiceLink.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/MultiPanelView.h"
#include "platform/ui/RadioButtons.h"
#include "platform/ui/Registrar.h"

#include <functional>

namespace {

using namespace vorne;
using namespace vorne::dialogs;
using namespace vorne::dialogs::iepane;

// Drives the options dialog through its panes and checks three places against each other: the
// control values, the shared preference record with its scale statics, and the saved options file.
// Open builds the dialog and hands it the record, a test sets panes as a user would, and Get_Value
// takes the controls back into the record. OptionCases supplies one row per option for the
// round-trip test, while the other tests cover rules that a plain row can't express. A test that
// closes its dialog before it ends must also clear or replace the pointer, since TearDown closes
// whatever it still points to.
class ImportExportOptions : public doctest::DocumentTest {
 protected:
  // The two scales are statics rather than fields of the record, so a value set by one test would
  // still be there in the next. They start from 100, and the beep counter from zero.
  void SetUp() override {
    DocumentTest::SetUp();
    CEqPref::sCopyRateStatus = 100;
    CEqPref::sExportRateStatus = 100;
    ResetBeepCount();
  }
  // The dialog goes first, while the base fixture that owns the application is still up. Releasing
  // the keys keeps a modifier left down by a failed test from changing how later tests' clicks
  // behave.
  void TearDown() override {
    if (dialog) dialog->DoClose();
    ReleaseAllKeys();
    DocumentTest::TearDown();
  }
  // Set_Value runs before the caller sees the dialog, so whatever a test wants shown must be in
  // the record and the scale statics before this call. It overwrites the pointer without closing
  // an earlier dialog, so loops close theirs first.
  CImportExportOptions& Open(const CPref& shown) {
    dialog = dynamic_cast<CImportExportOptions*>(ui::UReanimator::CreateWindow(kImportExportDialogID, app.get()));
    EXPECT_NE(dialog, nullptr);
    dialog->Set_Value(&shown);
    return *dialog;
  }
  // Dereferences the lookup directly, so the id must belong to a pane of the open dialog. The
  // reference is of use only until DoClose.
  ui::LPane& P(ui::PaneIDT id) { return *dialog->FindPaneByID(id); }
  // A reference to the shared default record, not a copy: what one loop pass stores stays for the
  // next one unless FactorySettings is called.
  CPref& prefs = CPref::GetDefault();
  CImportExportOptions* dialog = nullptr;
};

// One option: how to set it in the record, read it, the control and the
// control value that shows a stored value.
struct OptionCase {
  const char* key;
  ui::PaneIDT pane;
  std::function<void(CPref&, int)> store;
  std::function<int(const CPref&)> read;
  int stored;       // a value other than the factory one
  // Stored and shown numbers can differ. The resolution row stores 300 and expects item 12; the
  // user then picks item 8, which must come back as 96.
  int shown;        // what the control shows for it
  int changedTo;    // the control set by the user
  int storedAfter;  // the option taken back
};

// Builds the row for an on/off option, where control and record use the same 0 or 1. The user's
// change is the opposite of the stored value: stored 0 is shown as 0, then set to 1 and read back
// as 1. The cast through T lets one helper serve members of different integer types.
template <typename T>
OptionCase Flag(const char* key, ui::PaneIDT pane, T CPref::*member, int stored) {
  return {key,
          pane,
          [member](CPref& p, int v) { p.*member = static_cast<T>(v); },
          [member](const CPref& p) { return static_cast<int>(p.*member); },
          stored,
          stored,
          stored ? 0 : 1,
          stored ? 0 : 1};
}

// Builds the row for a popup whose item number is the stored value plus a fixed offset. For the
// MathML entity option, stored 2 with offset 1 shows item 3, and picking item 2 must store 1. The
// clipboard text kind has offset 0, so 6 shows as item 6.
template <typename T>
OptionCase Item(const char* key, ui::PaneIDT pane, T CPref::*member, int stored, int offset, int changedItem) {
  return {key,
          pane,
          [member](CPref& p, int v) { p.*member = static_cast<T>(v); },
          [member](const CPref& p) { return static_cast<int>(p.*member); },
          stored,
          stored + offset,
          changedItem,
          changedItem - offset};
}

// A new option needs a row here to get the round-trip check. Its stored value must differ from the
// factory one, or the row would pass even if the dialog ignored the record. The resolution row is
// written out by hand because no single offset links its items to its values: 300 is item 12 but
// 96 is item 8.
std::vector<OptionCase> OptionCases() {
  return {
      Flag("Use Bitmap PICT", kBitmapPict, &CPref::m_UseBitmapPICT, 1),
      {"Image resolution info", kResolution,
       [](CPref& p, int v) { p.m_ImageResolution = static_cast<std::int16_t>(v); },
       [](const CPref& p) { return int{p.m_ImageResolution}; }, 300, 12, 8, 96},
      Flag("White Background", kWhiteBackground, &CPref::m_WhiteBackground, 1),
      Flag("Use RGB color in EPS", kEpsRgb, &CPref::m_EpsUseRGB, 1),
      Flag("Save string by char in EPS", kEpsStringByChar, &CPref::m_EpsStringByChar, 0),
      Flag("Embed 2-byte fonts in EPS", kEpsEmbedFonts, &CPref::m_EpsEmbedTwoByteFonts, 0),
      Flag("Include PICT preview in EPS", kEpsPreview, &CPref::m_EpsIncludePICTPreview, 0),
      Flag("Use Minimum Bounding Box", kMinimumBounds, &CPref::m_UseMinimumBoundingBox, 0),
      Item("MathML Export format", kMathMLFormat, &CPref::m_MathMLExportFormat, 1, 1, 1),
      Item("MathML Output Entity", kMathMLEntity, &CPref::m_MathMLOutputEntity, 2, 1, 2),
      Flag("Include Quorvitex data in MathML", kMathMLData, &CPref::m_MathMLIncludeQXData, 0),
      Flag("Include TeX annotation in MathML", kMathMLTeX, &CPref::m_MathMLIncludeTeX, 1),
      Flag("Use Contents Markup when export MathML", kMathMLContent, &CPref::m_MathMLContentMarkup, 1),
      Flag("Include HTML Header in MathML", kMathMLHtmlHeader, &CPref::m_MathMLHTMLHeader, 0),
      Flag("Insert Warning comments in MathML", kMathMLWarnings, &CPref::m_MathMLWarningComments, 0),
      Flag("Optimize MathML for MS Word", kMathMLForWord, &CPref::m_MathMLForWord, 1),
      Flag("Format and Indent MathML", kMathMLIndent, &CPref::m_MathMLIndent, 0),
      Flag("Minimize Use of Attr", kMathMLMinimizeAttr, &CPref::m_MathMLMinimizeAttributes, 0),
      Flag("Open all math tags in each window", kMathMLOpenAll, &CPref::m_MathMLOpenAllTags, 0),
      Flag("Use Quorvitex data if found in MathML", kMathMLUseData, &CPref::m_MathMLUseQXData, 0),
      Flag("Use TeX annotation if found in MathML", kMathMLUseTeX, &CPref::m_MathMLUseTeX, 1),
      Flag("Ignore DTD path located over the internet", kMathMLIgnoreDTD, &CPref::m_MathMLIgnoreRemoteDTD, 0),
      Flag("Include Quorvitex data in TeX", kTeXData, &CPref::m_TeXIncludeQXData, 0),
      Flag("Insert Warning comments in TeX", kTeXWarnings, &CPref::m_TeXWarningComments, 0),
      Flag("Include documentclass command in TeX", kTeXDocumentClass, &CPref::m_TeXDocumentClass, 0),
      Item("Math mode in TeX", kTeXMathMode, &CPref::m_TeXMathMode, 1, 1, 1),
      Item("New Line mark in TeX", kTeXNewLine, &CPref::m_TeXNewLineMark, 2, 1, 2),
      Flag("Open all TeX blocks in each window", kTeXOpenAll, &CPref::m_TeXOpenAllBlocks, 0),
      Flag("Use Quorvitex data if found in TeX", kTeXUseData, &CPref::m_TeXUseQXData, 0),
      Flag("Use MathML data over MTEF if found in MathType", kMathTypeUseMathML, &CPref::m_MathTypeUseMathML, 1),
      Flag("Use MTEF data if found in MathML or TeX ", kUseMtef, &CPref::m_UseMTEFData, 0),
      Flag("Put PICT format in Clipboard", kClipPict, &CPref::m_ClipboardPICT, 1),
      Flag("Put PDF format in Clipboard", kClipPdf, &CPref::m_ClipboardPDF, 0),
      Flag("Put Text format in Clipboard", kClipText, &CPref::m_ClipboardText, 1),
      Flag("Put JPEG format in Clipboard", kClipJpeg, &CPref::m_ClipboardJPEG, 0),
      Flag("Put urln format in Clipboard", kClipUrl, &CPref::m_ClipboardURL, 1),
      Item("Kind of Text format in Clipboard v7.5", kClipTextKind, &CPref::m_ClipboardTextKind, 6, 0, 9),
      Item("AsciiMath Delimiter Type", kAsciiDelimiter, &CPref::m_AsciiMathDelimiter, 3, 1, 1),
      Flag("AsciiMath Omit Asterisk", kAsciiOmitAsterisk, &CPref::m_AsciiMathOmitAsterisk, 0),
      Flag("Speech Read By Word", kSpeechByWord, &CPref::m_SpeechReadByWord, 0),
      Flag("Speech Read By Whole Number", kSpeechWholeNumber, &CPref::m_SpeechWholeNumber, 0),
      Flag("Speech All End Clause", kSpeechAllEndClause, &CPref::m_SpeechAllEndClause, 1),
      Flag("Speech Last End Clause", kSpeechLastEndClause, &CPref::m_SpeechLastEndClause, 1),
      Flag("Speech Dash Between Words", kSpeechDash, &CPref::m_SpeechDashBetweenWords, 0),
      Flag("SVG Embed Used Fonts", kSvgEmbedFonts, &CPref::m_SvgEmbedFonts, 0),
      Flag("SVG Add XML Header", kSvgXmlHeader, &CPref::m_SvgXmlHeader, 0),
  };
}

// Each row passes through the dialog twice, first untouched and then changed, and then through the
// options file. The untouched pass catches a control that alters a value merely by showing it.
TEST_F(ImportExportOptions, EveryOptionIsShownKeptWhenUntouchedAndStoredWhenChanged) {
  for (const OptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.key);
    prefs.FactorySettings();
    // Another flavour stays on, so that the clipboard rule does not step in.
    prefs.m_ClipboardJPEG = 1;
    // Must follow the JPEG line above: in the row for the JPEG flavour itself, the stored 0 has to
    // win over that 1.
    c.store(prefs, c.stored);
    Open(prefs);
    EXPECT_EQ(P(c.pane).GetValue(), c.shown);
    dialog->Get_Value(&prefs);
    EXPECT_EQ(c.read(prefs), c.stored);
    P(c.pane).SetValue(c.changedTo);
    dialog->Get_Value(&prefs);
    EXPECT_EQ(c.read(prefs), c.storedAfter);
    ASSERT_TRUE(prefs.SavePref());
    // Wipes the record between saving and reading, so that a value other than the factory one can
    // only have come from the file.
    prefs.FactorySettings();
    prefs.ReadPref_Current();
    EXPECT_EQ(c.read(prefs), c.storedAfter) << "read back from the options file";
    dialog->DoClose();
    // Cleared so that TearDown doesn't close the same dialog a second time.
    dialog = nullptr;
  }
}

// Turns the last flavour off in each case. Without the key held, PICT must come on with one beep;
// with it held, all five may stay off and nothing beeps.
TEST_F(ImportExportOptions, TheClipboardRuleKeepsOneOfAllFiveFlavoursUnlessAltIsHeld) {
  struct Case {
    ui::PaneIDT lastOn;
    bool altHeld;
    // Decides both expectations below, the state of the PICT box and the number of beeps.
    bool pictTurnedOn;
  };
  const Case cases[] = {{kClipPdf, false, true},  {kClipJpeg, false, true}, {kClipUrl, false, true},
                        {kClipText, false, true}, {kClipPict, false, true}, {kClipPdf, true, false},
                        {kClipText, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastOn);
    prefs.FactorySettings();
    // PDF and JPEG are the flavours that are on in the factory settings, so clearing them opens
    // the dialog with all five off.
    prefs.m_ClipboardPDF = prefs.m_ClipboardJPEG = 0;
    Open(prefs);
    ResetBeepCount();
    P(c.lastOn).SetValue(1);
    // PICT is also the flavour the rule turns on, so its case goes through PDF: both on, PICT off
    // while PDF still holds the rule back, then PDF off. PICT must then return by the rule.
    if (c.lastOn == kClipPict) P(kClipPdf).SetValue(1);
    SetKeyDown(58, c.altHeld);
    P(c.lastOn).SetValue(0);
    if (c.lastOn == kClipPict) P(kClipPdf).SetValue(0);
    // Released before the next case, which must start without the key.
    SetKeyDown(58, false);
    EXPECT_EQ(P(kClipPict).GetValue(), c.pictTurnedOn ? 1 : 0);
    EXPECT_EQ(BeepCount(), c.pictTurnedOn ? 1 : 0);
    dialog->DoClose();
    dialog = nullptr;
  }
}

// Covers the link between the preset popup and the text field, then what taking the values back
// does with text outside the range or with no text.
TEST_F(ImportExportOptions, ScalesShowTheStoredItemAndAreKeptInRangeOnOK) {
  CEqPref::sCopyRateStatus = 250;
  Open(prefs);
  EXPECT_EQ(P(kCopyScalePresets).GetValue(), kScaleStoredItem);
  // Pane values count items from 1, while the item list is indexed from 0.
  EXPECT_EQ(P(kCopyScalePresets).Items()[kScaleStoredItem - 1], "250%");
  EXPECT_EQ(P(kCopyScale).GetDescriptor(), "250");
  P(kCopyScalePresets).SetValue(3);
  EXPECT_EQ(P(kCopyScale).GetDescriptor(), "125");
  // Picking the separator must leave the field at the 125 set by the preset before it.
  P(kCopyScalePresets).SetValue(kScaleSeparatorItem);
  EXPECT_EQ(P(kCopyScale).GetDescriptor(), "125");
  P(kCopyScalePresets).SetValue(kScaleStoredItem);
  // The stored item still brings back 250 after another preset was picked, so the opening value
  // isn't lost while the dialog is open.
  EXPECT_EQ(P(kCopyScale).GetDescriptor(), "250");
  // 30 is below the lowest scale accepted and comes back as 50.
  P(kCopyScale).SetDescriptor("30");
  P(kExportScale).SetDescriptor("");
  dialog->Get_Value(&prefs);
  EXPECT_EQ(CEqPref::sCopyRateStatus, 50);
  EXPECT_EQ(CEqPref::sExportRateStatus, 100) << "an emptied field keeps the scale";
}

TEST_F(ImportExportOptions, UntouchedControlsKeepValuesNoItemOrTextShows) {
  struct Case {
    const char* what;
    std::function<void(CPref&)> store;
    // Left null for a case where the user touches nothing; the loop tests for that before calling
    // it.
    std::function<void(CImportExportOptions&, ui::LPane&)> act;
    ui::PaneIDT pane;
    std::function<int(const CPref&)> read;
    int expected;
  };
  auto resolution = [](const CPref& p) { return int{p.m_ImageResolution}; };
  auto baseline = [](const CPref& p) { return int{p.m_PictBaselineShift}; };
  // The baseline shift is stored in tenths: typed -1.25 is -12.5 tenths and is stored as -13,
  // rounded away from zero. Text that is empty or only a minus sign gives no number, so the stored
  // 7 stays. For the resolution, 120 survives untouched, and item 7 is a separator that leaves 144
  // alone.
  const Case cases[] = {
      {"resolution 120 untouched", [](CPref& p) { p.m_ImageResolution = 120; }, nullptr, kResolution, resolution, 120},
      {"resolution 120 changed", [](CPref& p) { p.m_ImageResolution = 120; },
       [](CImportExportOptions&, ui::LPane& pane) { pane.SetValue(4); }, kResolution, resolution, 288},
      {"a separator keeps it", [](CPref& p) { p.m_ImageResolution = 144; },
       [](CImportExportOptions&, ui::LPane& pane) { pane.SetValue(7); }, kResolution, resolution, 144},
      {"baseline -1.25", [](CPref& p) { p.m_PictBaselineShift = 5; },
       [](CImportExportOptions&, ui::LPane& pane) { pane.SetDescriptor("-1.25"); }, kBaselineShift, baseline, -13},
      {"baseline emptied", [](CPref& p) { p.m_PictBaselineShift = 7; },
       [](CImportExportOptions&, ui::LPane& pane) { pane.SetDescriptor(""); }, kBaselineShift, baseline, 7},
      {"baseline no number", [](CPref& p) { p.m_PictBaselineShift = 7; },
       [](CImportExportOptions&, ui::LPane& pane) { pane.SetDescriptor("-"); }, kBaselineShift, baseline, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.FactorySettings();
    c.store(prefs);
    Open(prefs);
    if (c.act) c.act(*dialog, P(c.pane));
    dialog->Get_Value(&prefs);
    EXPECT_EQ(c.read(prefs), c.expected);
    dialog->DoClose();
    dialog = nullptr;
  }
  // The opposite direction: -13 tenths is shown with one decimal as -1.3.
  prefs.m_PictBaselineShift = -13;
  Open(prefs);
  EXPECT_EQ(P(kBaselineShift).GetDescriptor(), "-1.3");
}

// The option is a set of bits and choosing an item toggles its bit. The value 6 is 2 + 4, which
// marks items 3 and 4; choosing item 4 leaves 2, and choosing item 3 then leaves the empty set,
// for which item 1 is marked.
TEST_F(ImportExportOptions, PackageSetsShowTheirMarksAndKeepBitsNoItemShows) {
  prefs.m_LaTeXAMSPackages = 6;
  Open(prefs);
  EXPECT_TRUE(dialog->PackageItemMarked(3));
  EXPECT_TRUE(dialog->PackageItemMarked(4));
  EXPECT_FALSE(dialog->PackageItemMarked(1));
  P(kTeXPackages).SetValue(4);
  EXPECT_EQ(dialog->PackageSet(), 2u);
  EXPECT_EQ(P(kTeXPackages).GetValue(), 2);
  EXPECT_FALSE(dialog->PackageItemMarked(4));
  P(kTeXPackages).SetValue(3);
  EXPECT_EQ(dialog->PackageSet(), 0u);
  EXPECT_EQ(P(kTeXPackages).GetValue(), 1);
  EXPECT_TRUE(dialog->PackageItemMarked(1));
  dialog->DoClose();
  // Bits that belong to no item. The popup stands at 1 as for an empty set, but item 1 must stay
  // unmarked because the set isn't empty.
  for (std::int32_t unseen : {1, 1024, 1 | 4096}) {
    SCOPED_TRACE(unseen);
    prefs.m_LaTeXAMSPackages = unseen;
    Open(prefs);
    EXPECT_EQ(P(kTeXPackages).GetValue(), 1);
    EXPECT_FALSE(dialog->PackageItemMarked(1));
    // Cleared while the dialog is open, so the bits expected below must come from what the dialog
    // kept and not from the record.
    prefs.m_LaTeXAMSPackages = 0;
    dialog->Get_Value(&prefs);
    EXPECT_EQ(prefs.m_LaTeXAMSPackages, unseen);
    dialog->DoClose();
  }
  // The loop closes its dialogs without clearing the pointer, as each Open replaces it; after the
  // last one it has to be cleared for TearDown.
  dialog = nullptr;
}

// Changes flow one way, from the option's own box to its two mirrors. Both mirrors are then set to
// 1 while the own box stays 0, and the 0 is what must be taken back.
TEST_F(ImportExportOptions, TheMtefOptionIsMirroredAndOnlyItsOwnBoxIsRead) {
  Open(prefs);
  P(kUseMtef).SetValue(0);
  EXPECT_EQ(P(kMathMLMtefMirror).GetValue(), 0);
  EXPECT_EQ(P(kTeXMtefMirror).GetValue(), 0);
  P(kMathMLMtefMirror).SetValue(1);
  P(kTeXMtefMirror).SetValue(1);
  dialog->Get_Value(&prefs);
  EXPECT_EQ(prefs.m_UseMTEFData, 0);
}

TEST_F(ImportExportOptions, DefaultThenCancelChangesNothingAndDefaultLeavesTheMathMode) {
  prefs.m_TeXMathMode = 1;
  prefs.m_ImageResolution = 300;
  prefs.m_Naming[kNamingSaveAs] = {1, "x", 4, 1, "/tmp"};
  CEqPref::sCopyRateStatus = 250;
  ASSERT_TRUE(prefs.SavePref());
  // Saved and read before the dialog opens, to be compared byte for byte after the cancel.
  const std::string fileBefore = doctest::ReadBytes(home / "prefs");
  Open(prefs);
  P(kDefault).BroadcastMessage(kDefault);
  // Item 2 is stored mode 1, the value set above: Default resets the other controls checked here
  // but leaves this one. The Save As folder is likewise switched off while its path stays in the
  // field.
  EXPECT_EQ(P(kTeXMathMode).GetValue(), 2);
  EXPECT_EQ(P(kResolution).GetValue(), 1);
  EXPECT_EQ(P(kCopyScale).GetDescriptor(), "200");
  EXPECT_EQ(P(kSaveAsUseFolder).GetValue(), 0);
  EXPECT_EQ(P(kSaveAsFolder).GetDescriptor(), "/tmp");
  EXPECT_EQ(P(kSpeechCustomLink).GetDescriptor(), kSpeechServiceLink);
  dialog->DoClose();  // Cancel: nothing is taken back
  dialog = nullptr;
  // The scales are statics outside the record, so they are checked separately for having been left
  // alone by Default.
  EXPECT_EQ(CEqPref::sCopyRateStatus, 250);
  EXPECT_EQ(CEqPref::sExportRateStatus, 100);
  EXPECT_EQ(prefs.m_ImageResolution, 300);
  EXPECT_EQ(prefs.m_Naming[kNamingSaveAs].m_UseLocation, 1);
  EXPECT_EQ(doctest::ReadBytes(home / "prefs"), fileBefore);
}

TEST_F(ImportExportOptions, FolderPathsKeepTheirBytesAndOnlyRealFoldersAreChosen) {
  // A lone E9 byte is not valid UTF-8. The field shows the replacement character EF BF BD in its
  // place, so the shown text no longer names the folder.
  const std::string notUtf8 = (home / "caf\xE9").string();
  std::filesystem::create_directories(notUtf8);
  prefs.m_Naming[kNamingBatchConvert] = {1, "f", 1, 1, notUtf8};
  std::string longPath = "/" + std::string(300, 'a');
  prefs.m_Naming[kNamingStyleSet] = {0, "", 0, 1, longPath};
  Open(prefs);
  EXPECT_EQ(P(kBatchFolder).GetDescriptor(), (home / "caf\xEF\xBF\xBD").string());
  dialog->Get_Value(&prefs);
  // An untouched field must give back the original bytes; storing the shown text would point the
  // option at a different folder. The 301-character path must likewise come back uncut.
  EXPECT_EQ(prefs.m_Naming[kNamingBatchConvert].m_LocationPath, notUtf8);
  EXPECT_EQ(prefs.m_Naming[kNamingStyleSet].m_LocationPath, longPath);

  // A chosen folder keeps its bytes and turns its group on; a file or a
  // cancelled choice changes nothing.
  dialogs->ScriptChooseFolder(notUtf8);
  P(kSaveAsChoose).BroadcastMessage(kSaveAsChoose);
  EXPECT_EQ(P(kSaveAsUseFolder).GetValue(), 1);
  std::ofstream(home / "plain") << "x";
  for (const std::string& refused : {(home / "plain").string(), std::string()}) {
    dialogs->ScriptChooseFolder(refused);
    P(kStyleSetChoose).BroadcastMessage(kStyleSetChoose);
  }
  EXPECT_EQ(P(kStyleSetFolder).GetDescriptor(), longPath);
  // Typing replaces the bytes kept for the field, so the typed path is what gets stored.
  P(kBatchFolder).SetDescriptor("/typed/by/hand");
  dialog->Get_Value(&prefs);
  EXPECT_EQ(prefs.m_Naming[kNamingSaveAs].m_LocationPath, notUtf8);
  EXPECT_EQ(prefs.m_Naming[kNamingSaveAs].m_UseLocation, 1);
  EXPECT_EQ(prefs.m_Naming[kNamingBatchConvert].m_LocationPath, "/typed/by/hand");
  EXPECT_EQ(prefs.m_Naming[kNamingStyleSet].m_LocationPath, longPath);
}

// Separates two outcomes: a refused link gives a reason against OK, while an empty field is
// accepted but keeps the earlier link. The scheme is matched without regard to case and the link
// is stored as typed. A line break inside an https link is enough to refuse it.
TEST_F(ImportExportOptions, OnlyWebLinksAreTakenForSpeech) {
  struct Case {
    const char* typed;
    bool refused;
    std::string stored;
  };
  const std::string before = "https://old.example/?text=";
  const Case cases[] = {{"https://new.example/?t=", false, "https://new.example/?t="},
                        {"HTTP://plain.example/", false, "HTTP://plain.example/"},
                        {"", false, before},
                        {"file:///bin/sh?", true, before},
                        {"javascript:alert(1)", true, before},
                        {"https://a\nb", true, before}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prefs.m_SpeechCustomLink = before;
    // Service 2 is the custom link, which makes the field enabled for typing.
    prefs.m_SpeechService = 2;
    Open(prefs);
    EXPECT_TRUE(P(kSpeechCustomLink).IsEnabled());
    P(kSpeechCustomLink).SetDescriptor(c.typed);
    EXPECT_EQ(!dialog->ReasonOKRefused().empty(), c.refused);
    // Taken back even when OK would be refused, to show that a refused link doesn't reach the
    // record by this route either.
    dialog->Get_Value(&prefs);
    EXPECT_EQ(prefs.m_SpeechCustomLink, c.stored);
    EXPECT_EQ(prefs.m_SpeechService, 2);
    dialog->DoClose();
    dialog = nullptr;
  }
}

// Checks the enabled states twice: as set up from the record on opening, and again after the
// controlling boxes and radio buttons change in the open dialog.
TEST_F(ImportExportOptions, EnablingRulesFollowTheirControls) {
  prefs.m_ClipboardText = 0;
  prefs.m_MathMLIncludeQXData = 0;
  prefs.m_TeXIncludeQXData = 0;
  prefs.m_MathMLForWord = 1;
  Open(prefs);
  EXPECT_FALSE(P(kClipTextKind).IsEnabled());
  EXPECT_FALSE(P(kMathMLCompactData).IsEnabled());
  EXPECT_FALSE(P(kTeXCompactData).IsEnabled());
  EXPECT_FALSE(P(kMathMLHtmlHeader).IsEnabled());
  EXPECT_FALSE(P(kEpsMathML).IsEnabled());
  EXPECT_FALSE(P(kSpeechCustomLink).IsEnabled());
  P(kClipText).SetValue(1);
  P(kMathMLData).SetValue(1);
  P(kTeXData).SetValue(1);
  // This rule runs the other way round: the HTML header box is disabled while the Word option is
  // on and becomes available when it is turned off.
  P(kMathMLForWord).SetValue(0);
  ui::TurnRadioButtonOn(P(kSpeechByCustomLink));
  for (ui::PaneIDT id :
       {kClipTextKind, kMathMLCompactData, kTeXCompactData, kMathMLHtmlHeader, kMathMLWarnings, kSpeechCustomLink})
    EXPECT_TRUE(P(id).IsEnabled()) << id;
  ui::TurnRadioButtonOn(P(kSpeechByDefaultLink));
  EXPECT_FALSE(P(kSpeechCustomLink).IsEnabled());
  dialog->Get_Value(&prefs);
  EXPECT_EQ(prefs.m_SpeechService, 1);
}

// Goes both ways in, by a direct call and through the tab control. Selector values and panel
// indexes use the same numbers, with no offset between them.
TEST_F(ImportExportOptions, TheTabsChooseThePanel) {
  Open(prefs);
  dialog->SelectPanel(kPanelFolders);
  auto* panels = dynamic_cast<ui::LMultiPanelView*>(dialog->FindPaneByID(kPanels));
  ASSERT_NE(panels, nullptr);
  EXPECT_EQ(panels->GetCurrentIndex(), kPanelFolders);
  P(kPanelSelector).SetValue(3);
  EXPECT_EQ(panels->GetCurrentIndex(), 3);
}

}  // namespace
