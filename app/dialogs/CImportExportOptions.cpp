/*
 * Runs the import and export options dialog: it copies a CPref record into the controls, keeps
 * dependent controls in step while the user edits, and copies the controls back. FinishCreateSelf
 * has to come first, since it builds the panels and checks the panes that the other methods look
 * up. Set_Value then fills the controls and remembers what it showed; Get_Value compares against
 * that, so untouched text keeps its stored form. In between, ListenToMessage sends each heard
 * change to a rule that touches only controls and working state, so the record changes in
 * Get_Value alone. The two scales live in CEqPref statics instead of the record, and both calls
 * use those.
 */
#include "app/dialogs/CImportExportOptions.h"

#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/ImportExportOptionsTables.h"
#include "app/dialogs/PathText.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/MultiPanelViews.h"
#include "foundation/UtilEvents.h"
#include "foundation/UtilStrings.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/SpeechServiceLink.h"
#include "platform/core/FrameworkException.h"
#include "platform/fs/UserFolders.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/PaneDescription.h"
#include "platform/ui/RadioButtons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sys/stat.h>

namespace vorne::dialogs {

namespace {

using namespace iepane;
using ui::PaneIDT;

// Holding Option (Alt) lets the user clear the last clipboard flavour.
constexpr std::uint16_t kOptionKeyCode = 58;
// The baseline shift is kept in tenths of a point, between -20 and 20 points.
constexpr float kBaselineTenths = 10.0f;
constexpr float kBaselineLimitPoints = 20.0f;
constexpr int kBaselineDecimals = 1;
// Speech services: the system's voice, the web service, the user's link.
constexpr std::int16_t kSpeechSystem = 0, kSpeechDefaultLink = 1, kSpeechCustomLinkService = 2;
constexpr const char* kChooseFolderTitle = "Choose a Folder";

// KeepOneClipboardFlavour looks only at this list, so a flavour missing here would not count as
// one that is still on.
constexpr PaneIDT kClipboardFlavours[] = {kClipPict, kClipPdf, kClipJpeg, kClipUrl, kClipText};

// Pairs a pane class with the panes that must have it. The IDs are compared for equality, so a
// pane whose class reports a different ID fails even if it derives from the expected class.
struct ControlKind {
  ui::ClassIDT classId;
  std::initializer_list<ui::PaneIDT> panes;
};

// Every control, by kind, checked at creation.
const ControlKind kControls[] = {
    {ui::kClassCheckBox,
     {kBitmapPict,         kWhiteBackground,    kEpsRgb,           kEpsStringByChar,   kEpsEmbedFonts,
      kEpsPreview,         kEpsMathML,          kMinimumBounds,    kClipPict,          kClipPdf,
      kClipText,           kClipJpeg,           kClipUrl,          kMathMLData,        kMathMLCompactData,
      kMathMLTeX,          kMathMLContent,      kMathMLHtmlHeader, kMathMLWarnings,    kMathMLForWord,
      kMathMLIndent,       kMathMLMinimizeAttr, kMathMLOpenAll,    kMathMLUseData,     kMathMLUseTeX,
      kMathMLMtefMirror,   kMathMLIgnoreDTD,    kSvgEmbedFonts,    kSvgXmlHeader,      kTeXData,
      kTeXWarnings,        kTeXDocumentClass,   kTeXCompactData,   kTeXUseData,        kTeXMtefMirror,
      kTeXOpenAll,         kMathTypeUseMathML,  kUseMtef,          kSaveAsUseFolder,   kBatchUseFolder,
      kStyleSetUseFolder,  kAsciiOmitAsterisk,  kSpeechByWord,     kSpeechWholeNumber, kSpeechDash,
      kSpeechAllEndClause, kSpeechLastEndClause}},
    {ui::kClassPopupButton,
     {kResolution, kClipTextKind, kCopyScalePresets, kExportScalePresets, kMathMLFormat, kMathMLEntity, kTeXNewLine,
      kTeXMathMode, kTeXPackages, kAsciiDelimiter}},
    {ui::kClassRadioButton, {kSpeechBySystem, kSpeechByDefaultLink, kSpeechByCustomLink}},
    {ui::kClassPushButton, {kSaveAsChoose, kBatchChoose, kStyleSetChoose, kDefault}},
};
// Checked by dynamic_cast instead of class ID, so a field derived from LEditText passes too.
constexpr PaneIDT kTextFields[] = {kSaveAsFolder, kBatchFolder, kStyleSetFolder, kSpeechCustomLink};
// FinishCreateSelf later static_casts these panes to HUnitEditText to set their limits; the
// dynamic_cast over this list is what makes that cast valid.
constexpr PaneIDT kUnitFields[] = {kBaselineShift, kCopyScale, kExportScale};

// The dialog hears these; every other control is read only on OK.
constexpr PaneIDT kHeard[] = {kPanelSelector,
                              kClipPict,
                              kClipPdf,
                              kClipJpeg,
                              kClipUrl,
                              kClipText,
                              kCopyScalePresets,
                              kExportScalePresets,
                              kMathMLData,
                              kMathMLForWord,
                              kTeXData,
                              kTeXPackages,
                              kUseMtef,
                              kSaveAsChoose,
                              kBatchChoose,
                              kStyleSetChoose,
                              kSpeechByCustomLink,
                              kDefault};

struct FolderPanes {
  PaneIDT useFolder, path, choose;
};
// Group n (1 Save As, 2 batch conversion, 3 style sets) is entry n - 1; the
// group numbers are the naming groups of the preferences.
constexpr FolderPanes kFolderPanes[] = {{kSaveAsUseFolder, kSaveAsFolder, kSaveAsChoose},
                                        {kBatchUseFolder, kBatchFolder, kBatchChoose},
                                        {kStyleSetUseFolder, kStyleSetFolder, kStyleSetChoose}};

// Check boxes and their flags, shown and taken back alike.
struct FlagControl {
  PaneIDT pane;
  std::uint8_t CPref::*flag;
};
// Set_Value and Get_Value both walk this table, so one row serves both directions. A non-zero flag
// shows as on and is written back as exactly 1.
constexpr FlagControl kOptionFlags[] = {
    {kClipPdf, &CPref::m_ClipboardPDF},
    {kClipPict, &CPref::m_ClipboardPICT},
    {kClipJpeg, &CPref::m_ClipboardJPEG},
    {kClipText, &CPref::m_ClipboardText},
    {kClipUrl, &CPref::m_ClipboardURL},
    {kBitmapPict, &CPref::m_UseBitmapPICT},
    {kWhiteBackground, &CPref::m_WhiteBackground},
    {kEpsRgb, &CPref::m_EpsUseRGB},
    {kEpsStringByChar, &CPref::m_EpsStringByChar},
    {kEpsEmbedFonts, &CPref::m_EpsEmbedTwoByteFonts},
    {kEpsPreview, &CPref::m_EpsIncludePICTPreview},
    {kEpsMathML, &CPref::m_EpsIncludeMathML},
    {kMinimumBounds, &CPref::m_UseMinimumBoundingBox},
    {kMathMLData, &CPref::m_MathMLIncludeQXData},
    {kMathMLCompactData, &CPref::m_MathMLIncludeCompactQXData},
    {kMathMLTeX, &CPref::m_MathMLIncludeTeX},
    {kMathMLContent, &CPref::m_MathMLContentMarkup},
    {kMathMLHtmlHeader, &CPref::m_MathMLHTMLHeader},
    {kMathMLWarnings, &CPref::m_MathMLWarningComments},
    {kMathMLIndent, &CPref::m_MathMLIndent},
    {kMathMLForWord, &CPref::m_MathMLForWord},
    {kMathMLMinimizeAttr, &CPref::m_MathMLMinimizeAttributes},
    {kMathMLOpenAll, &CPref::m_MathMLOpenAllTags},
    {kMathMLUseData, &CPref::m_MathMLUseQXData},
    {kMathMLUseTeX, &CPref::m_MathMLUseTeX},
    {kMathMLIgnoreDTD, &CPref::m_MathMLIgnoreRemoteDTD},
    {kSvgEmbedFonts, &CPref::m_SvgEmbedFonts},
    {kSvgXmlHeader, &CPref::m_SvgXmlHeader},
    {kTeXData, &CPref::m_TeXIncludeQXData},
    {kTeXCompactData, &CPref::m_TeXIncludeCompactQXData},
    {kTeXWarnings, &CPref::m_TeXWarningComments},
    {kTeXDocumentClass, &CPref::m_TeXDocumentClass},
    {kTeXUseData, &CPref::m_TeXUseQXData},
    {kTeXOpenAll, &CPref::m_TeXOpenAllBlocks},
    {kMathTypeUseMathML, &CPref::m_MathTypeUseMathML},
    {kUseMtef, &CPref::m_UseMTEFData},
    {kAsciiOmitAsterisk, &CPref::m_AsciiMathOmitAsterisk},
};
// The speech flags are 16-bit values shown as check boxes.
struct ShortFlagControl {
  PaneIDT pane;
  std::int16_t CPref::*flag;
};
// A pointer to a 16-bit member has another type than a pointer to an 8-bit one, so these rows
// cannot join kOptionFlags.
constexpr ShortFlagControl kSpeechFlags[] = {{kSpeechByWord, &CPref::m_SpeechReadByWord},
                                             {kSpeechWholeNumber, &CPref::m_SpeechWholeNumber},
                                             {kSpeechDash, &CPref::m_SpeechDashBetweenWords},
                                             {kSpeechAllEndClause, &CPref::m_SpeechAllEndClause},
                                             {kSpeechLastEndClause, &CPref::m_SpeechLastEndClause}};
// Pop-ups whose item is the value plus an offset.
struct ItemControl {
  PaneIDT pane;
  std::int16_t CPref::*value;
  // Added when showing and subtracted when reading. With offset 1 a stored 0 shows as item 1, and
  // item 3 is stored as 2; with offset 0 the record holds the item number itself.
  int offset;
};
constexpr ItemControl kOptionItemControls[] = {
    {kClipTextKind, &CPref::m_ClipboardTextKind, 0},  {kMathMLFormat, &CPref::m_MathMLExportFormat, 1},
    {kMathMLEntity, &CPref::m_MathMLOutputEntity, 1}, {kTeXNewLine, &CPref::m_TeXNewLineMark, 1},
    {kTeXMathMode, &CPref::m_TeXMathMode, 1},         {kAsciiDelimiter, &CPref::m_AsciiMathDelimiter, 1}};

// Default button values: the table's Default column.
struct DefaultValue {
  PaneIDT pane;
  std::int32_t value;
};
// These are control values, not record values: item 3 of kMathMLFormat reaches the record as 2
// through its offset of 1. SetDefaults applies the rows from top to bottom, so their order matters
// for controls that broadcast.
constexpr DefaultValue kDefaults[] = {
    {kBitmapPict, 0},
    {kWhiteBackground, 0},
    {kEpsRgb, 0},
    {kEpsStringByChar, 1},
    {kEpsEmbedFonts, 1},
    {kEpsPreview, 1},
    {kEpsMathML, 0},
    {kMinimumBounds, 1},
    {kMathMLData, 1},
    {kMathMLTeX, 0},
    {kMathMLContent, 0},
    {kMathMLHtmlHeader, 1},
    {kMathMLWarnings, 1},
    {kMathMLForWord, 0},
    {kMathMLIndent, 1},
    {kMathMLMinimizeAttr, 1},
    {kMathMLOpenAll, 1},
    {kMathMLUseData, 1},
    {kMathMLUseTeX, 0},
    {kMathMLIgnoreDTD, 1},
    {kTeXData, 1},
    {kTeXWarnings, 1},
    {kTeXDocumentClass, 1},
    {kTeXOpenAll, 1},
    {kTeXUseData, 1},
    {kMathTypeUseMathML, 0},
    {kUseMtef, 1},
    // The flavours that stay on first, so that no moment has none on.
    {kClipPdf, 1},
    {kClipJpeg, 1},
    {kClipPict, 0},
    {kClipUrl, 0},
    {kClipText, 0},
    {kClipTextKind, 2},
    {kAsciiOmitAsterisk, 1},
    {kSpeechByWord, 1},
    {kSpeechWholeNumber, 1},
    {kSpeechAllEndClause, 0},
    {kSpeechLastEndClause, 0},
    {kSpeechDash, 1},
    {kSvgEmbedFonts, 1},
    {kSvgXmlHeader, 1},
    {kResolution, 1},
    {kMathMLFormat, 3},
    {kMathMLEntity, 1},
    {kTeXNewLine, 1},
    {kAsciiDelimiter, 1},
};

// An empty path, a failed stat and a path to anything but a directory all give false. stat follows
// symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

CImportExportOptions::CImportExportOptions(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

// Throws when the pane is missing, so callers use the reference without a null test. The
// const_cast lets const readers such as Text and ReasonOKRefused share this lookup.
ui::LPane& CImportExportOptions::Pane(ui::PaneIDT id) const {
  ui::LPane* pane = const_cast<CImportExportOptions*>(this)->FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

std::int32_t CImportExportOptions::Value(ui::PaneIDT id) const { return Pane(id).GetValue(); }
void CImportExportOptions::Put(ui::PaneIDT id, std::int32_t value) { Pane(id).SetValue(value); }
void CImportExportOptions::EnableIf(ui::PaneIDT id, bool enabled) {
  if (enabled)
    Pane(id).Enable();
  else
    Pane(id).Disable();
}
std::string CImportExportOptions::Text(ui::PaneIDT id) const { return Pane(id).GetDescriptor(); }
void CImportExportOptions::PutText(ui::PaneIDT id, const std::string& text) { Pane(id).SetDescriptor(text); }

void CImportExportOptions::FinishCreateSelf() {
  auto* panels = dynamic_cast<ui::LMultiPanelView*>(FindPaneByID(iepane::kPanels));
  if (!panels) ThrowFramework(kErrNilPointer);
  // The panes looked up below sit on the panels, so the panels have to be built before the first
  // check.
  panels->CreateAllPanels();
  for (const ControlKind& kind : kControls)
    for (PaneIDT id : kind.panes)
      if (Pane(id).GetClassID() != kind.classId) ThrowFramework(kErrNilPointer);
  for (PaneIDT id : kTextFields)
    if (!dynamic_cast<ui::LEditText*>(&Pane(id))) ThrowFramework(kErrNilPointer);
  for (PaneIDT id : kUnitFields)
    if (!dynamic_cast<widgets::HUnitEditText*>(&Pane(id))) ThrowFramework(kErrNilPointer);
  // Listening starts after the checks, so a window that fails one has not been connected to any
  // control.
  for (PaneIDT id : kHeard) Pane(id).AddListener(this);

  // Scales are whole percentages without a sign. The field itself admits 0; the lower limit
  // kLeastScale is applied when Get_Value reads the text.
  for (PaneIDT id : {kCopyScale, kExportScale}) {
    auto& field = static_cast<widgets::HUnitEditText&>(Pane(id));
    field.mNegativeAllowed = false;
    field.mDecimalAllowed = false;
    field.SetMinValue(0);
    field.SetMaxValue(kGreatestScale);
  }
  auto& baseline = static_cast<widgets::HUnitEditText&>(Pane(kBaselineShift));
  baseline.mNegativeAllowed = true;
  // The limits are given in points, whatever unit the field shows. Get_Value clamps to the same
  // range again before it stores tenths.
  baseline.SetMaxValueInPoints(kBaselineLimitPoints);
  baseline.SetMinValueInPoints(-kBaselineLimitPoints);
  Pane(kEpsEmbedFonts).Enable();
  // Shown, never changed: EPS files carry no MathML here.
  Pane(kEpsMathML).Disable();
  for (const FolderPanes& group : kFolderPanes)
    for (PaneIDT id : {group.useFolder, group.path, group.choose}) Pane(id).Enable();
  m_PackageSet = 0;
  SelectPanel(Value(kPanelSelector));
}

// Serves both the first display and a pick by the user. The panel number is read back from the
// selector instead of taken from the argument, so the panel shown matches what the selector
// actually holds.
void CImportExportOptions::SelectPanel(std::int32_t panel) {
  Put(kPanelSelector, panel);
  if (auto* panels = dynamic_cast<ui::LMultiPanelView*>(FindPaneByID(iepane::kPanels)))
    panels->SwitchToPanel(static_cast<std::uint16_t>(Value(kPanelSelector)), false);
}

// Writes the given percentage into the pop-up's stored-value item, then shows it in the field and
// selects the matching item. The size test skips the relabelling when the pop-up has too few
// items, which would otherwise write past the end of the vector.
void CImportExportOptions::ShowScale(ui::PaneIDT presets, ui::PaneIDT field, std::int16_t percent) {
  ui::LPane& popUp = Pane(presets);
  std::vector<std::string> items = popUp.Items();
  if (items.size() >= static_cast<std::size_t>(kScaleStoredItem)) items[kScaleStoredItem - 1] = ScaleItemText(percent);
  popUp.SetItems(std::move(items));
  PutText(field, std::to_string(percent));
  // Selected last, once the items and the field are in place, because a selection can broadcast
  // and run TakeScalePreset, which writes the field.
  popUp.SetValue(ScaleItemOf(percent));
}

// The group must be 1 to 3, as it indexes both tables as group - 1. The path's own bytes are kept
// beside the text on display, because the text may differ from them and could then not be turned
// back into the path.
void CImportExportOptions::ShowFolder(int group, std::uint8_t useFolder, const std::string& path) {
  const FolderPanes& panes = kFolderPanes[group - 1];
  Put(panes.useFolder, useFolder ? 1 : 0);
  ShownPath& shown = m_Paths[static_cast<std::size_t>(group - 1)];
  shown.bytes = path;
  shown.text = ShownPathText(path);
  PutText(panes.path, shown.text);
}

// Fills every panel from the record and notes the shown resolution, baseline, link and paths for
// Get_Value. A null record leaves the controls as they are.
void CImportExportOptions::Set_Value(const CPref* record) {
  if (!record) return;
  const CPref& r = *record;
  for (const FlagControl& f : kOptionFlags) Put(f.pane, r.*f.flag ? 1 : 0);
  Put(kClipTextKind, r.m_ClipboardTextKind);
  EnableIf(kClipTextKind, r.m_ClipboardText != 0);
  // The scales come from the CEqPref statics, so they show the same values whichever record is
  // passed in.
  ShowScale(kCopyScalePresets, kCopyScale, CEqPref::sCopyRateStatus);
  ShowScale(kExportScalePresets, kExportScale, CEqPref::sExportRateStatus);

  m_ResolutionStored = r.m_ImageResolution;
  m_ResolutionItemShown = ResolutionItemOf(r.m_ImageResolution).value_or(1);
  Put(kResolution, m_ResolutionItemShown);
  char number[32] = {};
  // The record holds tenths of a point: 35 is shown as 3.5. The text is remembered so that
  // Get_Value can see whether the user edited it.
  float2str(static_cast<float>(r.m_PictBaselineShift) / kBaselineTenths, kBaselineDecimals, number, false);
  m_BaselineShown = number;
  PutText(kBaselineShift, m_BaselineShown);

  for (const ItemControl& item : kOptionItemControls) Put(item.pane, r.*item.value + item.offset);
  // Dependent controls are set here directly from the record, so their state does not rely on a
  // broadcast from the check boxes filled above.
  EnableIf(kMathMLCompactData, r.m_MathMLIncludeQXData != 0);
  EnableIf(kMathMLHtmlHeader, r.m_MathMLForWord == 0);
  EnableIf(kMathMLWarnings, r.m_MathMLForWord == 0);
  EnableIf(kTeXCompactData, r.m_TeXIncludeQXData != 0);
  // The mirrors repeat kUseMtef for display. Get_Value takes the flag from kUseMtef alone.
  Put(kMathMLMtefMirror, r.m_UseMTEFData ? 1 : 0);
  Put(kTeXMtefMirror, r.m_UseMTEFData ? 1 : 0);
  Set_PackageOptions(static_cast<std::uint32_t>(r.m_LaTeXAMSPackages));

  ShowFolder(kNamingBatchConvert, r.m_Naming[kNamingBatchConvert].m_UseLocation,
             r.m_Naming[kNamingBatchConvert].m_LocationPath);
  ShowFolder(kNamingSaveAs, r.m_Naming[kNamingSaveAs].m_UseLocation, r.m_Naming[kNamingSaveAs].m_LocationPath);
  ShowFolder(kNamingStyleSet, r.m_Naming[kNamingStyleSet].m_UseLocation, r.m_Naming[kNamingStyleSet].m_LocationPath);

  for (const ShortFlagControl& f : kSpeechFlags) Put(f.pane, r.*f.flag ? 1 : 0);
  m_LinkShown = ShownPathText(r.m_SpeechCustomLink);
  PutText(kSpeechCustomLink, m_LinkShown);
  // A service number other than the two link services shows as the system voice, and Get_Value
  // then stores it as kSpeechSystem.
  const PaneIDT service = r.m_SpeechService == kSpeechCustomLinkService ? kSpeechByCustomLink
                          : r.m_SpeechService == kSpeechDefaultLink     ? kSpeechByDefaultLink
                                                                        : kSpeechBySystem;
  ui::TurnRadioButtonOn(Pane(service));
  EnableIf(kSpeechCustomLink, service == kSpeechByCustomLink);
}

// Writes the controls into the record; a null record changes nothing, the scales included. Values
// that cannot be read, or that the user left alone, keep what was stored. A refused speech link is
// dropped silently here, so ReasonOKRefused is the call that can tell the user about it.
void CImportExportOptions::Get_Value(CPref* record) {
  if (!record) return;
  CPref& r = *record;
  for (const FlagControl& f : kOptionFlags) r.*f.flag = Value(f.pane) ? 1 : 0;
  r.m_ClipboardTextKind = static_cast<std::int16_t>(Value(kClipTextKind));

  const auto scale = [this](PaneIDT field, std::int16_t& stored) {
    const auto value = widgets::UnitFieldValue(Text(field));
    if (!value) return;  // an emptied field keeps the scale
    // Rounded before clamping, so the stored scale is a whole number inside the limits and fits 16
    // bits.
    stored = static_cast<std::int16_t>(std::clamp(static_cast<int>(std::lround(*value)), kLeastScale, kGreatestScale));
  };
  scale(kCopyScale, CEqPref::sCopyRateStatus);
  scale(kExportScale, CEqPref::sExportRateStatus);

  const std::int32_t resolutionItem = Value(kResolution);
  if (resolutionItem != m_ResolutionItemShown || ResolutionItemOf(m_ResolutionStored))
    if (const auto dpi = ResolutionOfItem(resolutionItem)) r.m_ImageResolution = static_cast<std::int16_t>(*dpi);
  const std::string baseline = Text(kBaselineShift);
  // Unchanged text is skipped, so the stored number is not put through formatting and parsing.
  // Edited text is clamped first: 3.5 points gives 35, and 25 points becomes 20 and is stored as
  // 200. Text without a value keeps the old shift.
  if (baseline != m_BaselineShown)
    if (const auto points = widgets::UnitFieldValue(baseline))
      r.m_PictBaselineShift = static_cast<std::int16_t>(
          std::lround(std::clamp(*points, -kBaselineLimitPoints, kBaselineLimitPoints) * kBaselineTenths));

  for (const ItemControl& item : kOptionItemControls)
    r.*item.value = static_cast<std::int16_t>(Value(item.pane) - item.offset);
  r.m_LaTeXAMSPackages = static_cast<std::int32_t>(m_PackageSet);

  for (const ShortFlagControl& f : kSpeechFlags) r.*f.flag = static_cast<std::int16_t>(Value(f.pane) ? 1 : 0);
  r.m_SpeechService = Value(kSpeechByDefaultLink)  ? kSpeechDefaultLink
                      : Value(kSpeechByCustomLink) ? kSpeechCustomLinkService
                                                   : kSpeechSystem;
  const std::string link = Text(kSpeechCustomLink);
  // An empty field keeps the stored link, and so does an unedited one, even if IsSpeechLinkAllowed
  // would reject it.
  if (!link.empty() && link != m_LinkShown && IsSpeechLinkAllowed(link)) r.m_SpeechCustomLink = link;

  for (int group : {kNamingBatchConvert, kNamingSaveAs, kNamingStyleSet}) {
    const FolderPanes& panes = kFolderPanes[group - 1];
    const ShownPath& shown = m_Paths[static_cast<std::size_t>(group - 1)];
    NamingGroup& naming = r.m_Naming[group];
    naming.m_UseLocation = Value(panes.useFolder) ? 1 : 0;
    const std::string text = Text(panes.path);
    // If the text is still the one shown, the original bytes go back, so a path whose display form
    // differs survives an OK. Edited text is taken as the path itself, without a check that the
    // folder exists.
    naming.m_LocationPath = text == shown.text ? shown.bytes : text;
  }
}

// Returns an empty string when OK may go ahead, otherwise the message to show. Only a link that is
// non-empty and edited is tested, so a link that came with the record does not block OK. The
// conditions match those under which Get_Value stores the link.
std::string CImportExportOptions::ReasonOKRefused() const {
  const std::string link = Text(kSpeechCustomLink);
  if (!link.empty() && link != m_LinkShown && !IsSpeechLinkAllowed(link))
    return "The speech address must be a web link (http or https).";
  return {};
}

// Items count from 1 while the marks count from 0; an item outside the range is simply unmarked.
bool CImportExportOptions::PackageItemMarked(int item) const {
  return item >= 1 && item <= static_cast<int>(m_PackageMarks.size()) &&
         m_PackageMarks[static_cast<std::size_t>(item - 1)];
}

// Starts from fresh PackageItems each time, so check marks do not pile up in front of an item when
// the list is redrawn.
void CImportExportOptions::ShowPackageMarks() {
  ui::LPane& popUp = Pane(kTeXPackages);
  std::vector<std::string> items = PackageItems();
  for (std::size_t i = 0; i < items.size() && i < m_PackageMarks.size(); ++i)
    if (m_PackageMarks[i]) items[i] = "\xE2\x9C\x93 " + items[i];
  popUp.SetItems(std::move(items));
}

// Makes the set current, then rebuilds the marks and the selection from it. A set of 0 marks and
// selects the none item. Bits that belong to no item stay in m_PackageSet and reach the record,
// though nothing on the menu shows them.
void CImportExportOptions::Set_PackageOptions(std::uint32_t set) {
  m_PackageSet = set;
  m_PackageMarks.fill(false);
  ui::LPane& popUp = Pane(kTeXPackages);
  // Read before ShowPackageMarks replaces the items, so that it is still the item the user picked.
  const std::int32_t current = popUp.GetValue();
  std::int32_t select = kPackageNoneItem;
  if (set != 0) {
    bool any = false;
    for (int item = kFirstPackageItem; item <= kLastPackageItem; ++item)
      if (set & PackageBitOfItem(item)) {
        m_PackageMarks[static_cast<std::size_t>(item - 1)] = true;
        any = true;
      }
    // The picked item stays selected only while its package is in the set. If the user picks a
    // marked item, its bit is cleared, and with other packages left the selection moves to
    // kPackageChosenItem.
    if (any) select = current >= kFirstPackageItem && (set & PackageBitOfItem(current)) ? current : kPackageChosenItem;
  } else {
    m_PackageMarks[kPackageNoneItem - 1] = true;
  }
  ShowPackageMarks();
  // Selecting broadcasts; the rule for the pop-up must not run again.
  popUp.RemoveListener(this);
  popUp.SetValue(select);
  popUp.AddListener(this);
}

// Picking a package toggles it: a set of A and B becomes A when B is picked, and A and B again on
// the next pick. An item without a bit leaves the set alone, but the marks and the selection are
// still redrawn.
void CImportExportOptions::ChoosePackageItem(int item) {
  std::uint32_t set = m_PackageSet;
  if (item == kPackageNoneItem)
    set = 0;
  else if (const std::uint32_t bit = PackageBitOfItem(item))
    set ^= bit;
  Set_PackageOptions(set);
}

// Runs after a flavour has changed. If the last one was turned off without Option held, it beeps
// and turns PICT on, so the clipboard keeps at least one flavour. A further run caused by that
// change finds PICT on and returns at once.
void CImportExportOptions::KeepOneClipboardFlavour() {
  if (is_pressed(kOptionKeyCode)) return;
  for (PaneIDT id : kClipboardFlavours)
    if (Value(id)) return;
  SysBeep();
  Put(kClipPict, 1);
}

// Copies a picked preset into the field, since Get_Value reads the field and not the pop-up. The
// stored-value item brings back the scale last saved, not one typed since. Other items leave the
// field alone.
void CImportExportOptions::TakeScalePreset(ui::PaneIDT presets, ui::PaneIDT field, std::int16_t stored) {
  const std::int32_t item = Value(presets);
  if (const auto percent = ScaleOfPresetItem(item))
    PutText(field, std::to_string(*percent));
  else if (item == kScaleStoredItem)
    PutText(field, std::to_string(stored));
}

void CImportExportOptions::ChooseFolder(int group) {
  const std::string folder = ui::CurrentFileDialogs().RunChooseFolder(kChooseFolderTitle);
  // A cancelled choice, or a path that is no folder, changes nothing.
  if (!IsFolder(folder)) return;
  const FolderPanes& panes = kFolderPanes[group - 1];
  ShownPath& shown = m_Paths[static_cast<std::size_t>(group - 1)];
  shown.bytes = folder;
  shown.text = ShownPathText(folder);
  PutText(panes.path, shown.text);
  // Choosing a folder also turns its use on, so the choice takes effect without a second click.
  Put(panes.useFolder, 1);
}

// Changes controls only; the record and the scale statics keep their values until Get_Value runs.
// The folder paths stay in their fields and only their use is turned off.
void CImportExportOptions::SetDefaults() {
  for (const DefaultValue& d : kDefaults) Put(d.pane, d.value);
  // The table turns the text flavour off, so its kind is disabled as well.
  Pane(kClipTextKind).Disable();
  Put(kCopyScalePresets, kDefaultScaleItem);
  Put(kExportScalePresets, kDefaultScaleItem);
  // Written after the presets, so the field ends at the factory scale whatever TakeScalePreset put
  // there during the selection.
  PutText(kCopyScale, std::to_string(kFactoryScale));
  PutText(kExportScale, std::to_string(kFactoryScale));
  PutText(kBaselineShift, "0");
  // Both data options are on by default, so their compact variants become available, but
  // unchecked.
  for (PaneIDT id : {kMathMLCompactData, kTeXCompactData}) {
    Pane(id).Enable();
    Put(id, 0);
  }
  Set_PackageOptions(0);
  for (const FolderPanes& group : kFolderPanes) Put(group.useFolder, 0);
  ui::TurnRadioButtonOn(Pane(kSpeechBySystem));
  Pane(kSpeechCustomLink).Disable();
  // This text usually differs from m_LinkShown, so it is treated like a link the user typed: it is
  // checked on OK and then stored.
  PutText(kSpeechCustomLink, kSpeechServiceLink);
}

// Messages are the pane IDs of the controls in kHeard. The handlers read the current value from
// the control, so param is not needed.
void CImportExportOptions::ListenToMessage(ui::MessageT message, void* param) {
  switch (message) {
    case kPanelSelector: SelectPanel(Value(kPanelSelector)); return;
    case kClipPict:
    case kClipPdf:
    case kClipJpeg:
    case kClipUrl:
    case kClipText:
      // The kind of text matters only while text is copied. This is set before the flavour check,
      // which may beep and turn PICT on but does not change the text flavour.
      if (message == kClipText) EnableIf(kClipTextKind, Value(kClipText) != 0);
      KeepOneClipboardFlavour();
      return;
    case kCopyScalePresets: TakeScalePreset(kCopyScalePresets, kCopyScale, CEqPref::sCopyRateStatus); return;
    case kExportScalePresets: TakeScalePreset(kExportScalePresets, kExportScale, CEqPref::sExportRateStatus); return;
    case kMathMLData: EnableIf(kMathMLCompactData, Value(kMathMLData) != 0); return;
    case kMathMLForWord:
      EnableIf(kMathMLHtmlHeader, Value(kMathMLForWord) == 0);
      EnableIf(kMathMLWarnings, Value(kMathMLForWord) == 0);
      return;
    case kTeXData: EnableIf(kTeXCompactData, Value(kTeXData) != 0); return;
    case kTeXPackages: ChoosePackageItem(Value(kTeXPackages)); return;
    case kUseMtef:
      Put(kMathMLMtefMirror, Value(kUseMtef));
      Put(kTeXMtefMirror, Value(kUseMtef));
      return;
    case kSaveAsChoose: ChooseFolder(kNamingSaveAs); return;
    case kBatchChoose: ChooseFolder(kNamingBatchConvert); return;
    case kStyleSetChoose: ChooseFolder(kNamingStyleSet); return;
    // Reads the button's value instead of assuming it was turned on, so the link field is disabled
    // when the button reports that it went off.
    case kSpeechByCustomLink: EnableIf(kSpeechCustomLink, Value(kSpeechByCustomLink) != 0); return;
    case kDefault: SetDefaults(); return;
    default: break;
  }
  (void)param;
}

}  // namespace vorne::dialogs
