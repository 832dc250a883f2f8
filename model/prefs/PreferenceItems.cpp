// The single-value options and the window places of the preference file.
// A resource is used only when it has exactly its size; otherwise, and when
// it is absent, its value is the factory one.
#include "model/CEqPref.h"
#include "model/prefs/PreferenceResources.h"
#include "model/qxf/QxfReader.h"
#include "foundation/ResourceFlippers.h"

#include <algorithm>
#include <cstring>

namespace {

using prefres::Bytes;
using prefres::kPrefID;
using prefres::kPrefSecondID;
using vorne::FourCharCodeFromText;
using vorne::ResID;
using vorne::ResType;

// ReadExact and BytesOf move these structs as raw memory, so their size in memory is their size in
// the file. A field or padding that changed it would make ReadExact refuse the resources already
// stored, and the factory values would take their place.
static_assert(sizeof(TEAR_OFF_ENTRY) == 12, "a tear-off entry is stored as 12 bytes");
static_assert(sizeof(WINDOW_PLACE) == 16, "a window place is stored as 16 bytes");
static_assert(sizeof(vorne::Rect) == 8, "a rectangle is stored as 8 bytes");

// Three of these types, tspl, Sbsv and rmWN, each name two resources told apart by ID. kPrefID
// holds the template list, the superscript shifts and the location switch; kPrefSecondID holds the
// symbol list, the subscript shifts and the size switch.
constexpr ResType kTearOffType = FourCharCodeFromText("tspl");
constexpr ResType kMathClipInfoType = FourCharCodeFromText("mcdc");
constexpr ResType kFloatStateType = FourCharCodeFromText("flst");
constexpr ResType kPrefWindowType = FourCharCodeFromText("prLC");
constexpr ResType kRootAlignType = FourCharCodeFromText("sqrt");
constexpr ResType kLargeOpAlignType = FourCharCodeFromText("lgOP");
constexpr ResType kFenceAlignType = FourCharCodeFromText("fnce");
constexpr ResType kFenceVLineType = FourCharCodeFromText("fncV");
constexpr ResType kScriptAlignType = FourCharCodeFromText("sbal");
constexpr ResType kScriptShiftType = FourCharCodeFromText("Sbsv");
constexpr ResType kNewWindowType = FourCharCodeFromText("ewLC");
constexpr ResType kRememberWindowType = FourCharCodeFromText("rmWN");
constexpr ResType kAutoSaveType = FourCharCodeFromText("spAS");
constexpr ResType kCheckUpdateType = FourCharCodeFromText("chUp");

// Height of the math-clip window's information area: the stored place is
// always that of the window with the area shown.
constexpr int16_t kMathClipInfoHeight = 54;
// Alignment codes above this are not ones the templates know.
constexpr int8_t kLastAlignment = 5;
// The first code refused, unlike kLastAlignment, which is the last one accepted: a stored fence
// code of 5 stays and 6 falls back.
constexpr uint8_t kFenceAlignLimit = 6;
constexpr int16_t kScriptShiftLimit = 100;
// Both ends are accepted, so 1 and 10 stay as stored while 0 and 11 become the fallback of 4.
constexpr uint8_t kViewRateFirst = 1;
constexpr uint8_t kViewRateLast = 10;
constexpr uint8_t kViewRateFallback = 4;
// The size window offers points, Q, millimetres, inches and picas (unit codes
// 2 to 6); any other stored code reads as Q, the factory unit.
constexpr uint8_t kSizeInfoUnitFirst = 2;
// The last accepted code itself, so 6 is kept and 7 reads as 3.
constexpr uint8_t kSizeInfoUnitLast = 6;
constexpr uint8_t kSizeInfoUnitFallback = 3;

// Ties a resource to the static it fills. Reading and writing walk the same table, so a place
// added there is restored and saved without further code.
struct PlaceResource {
  ResType type;
  // Used only when the resource is written; reading finds it by type and ID.
  const char* name;
  WINDOW_PLACE* place;
};

// clang-format off
const PlaceResource kWindowPlaces[] = {
    {FourCharCodeFromText("mtbl"), "main toolbar loc", &CEqPref::sMainToolbarLocation},
    {FourCharCodeFromText("uiml"), "uiml", &CEqPref::sUserToolbarLocation},
    {FourCharCodeFromText("mcpl"), "mcpl", &CEqPref::sMathClipWinLocation},
    {FourCharCodeFromText("clwl"), "clwl", &CEqPref::sColorWindowLocation},
    {FourCharCodeFromText("nudg"), "Nudge window", &CEqPref::sNudgeWindowLocation},
    {FourCharCodeFromText("szlc"), "Size Info window", &CEqPref::sSizeWindowLocation},
};
// clang-format on

// Copies the resource into `target` when it has exactly `size` bytes.
bool ReadExact(ResType type, ResID id, void* target, std::size_t size) {
  // An absent resource and one of the wrong size give the same answer, and in both cases `target`
  // keeps its old content. Each caller must therefore set its own fallback when this returns
  // false.
  std::optional<Bytes> bytes = prefres::ReadResource(type, id);
  if (!bytes || bytes->size() != size) return false;
  std::memcpy(target, bytes->data(), size);
  return true;
}

// T is deduced from both `target` and `fallback`, so a byte option with a plain integer literal
// needs ReadOr<uint8_t> spelled out; otherwise the two deductions disagree and the call does not
// compile.
template <typename T>
void ReadOr(ResType type, ResID id, T& target, const T& fallback) {
  if (!ReadExact(type, id, &target, sizeof target)) target = fallback;
}

// Takes a copy of the object's memory, padding and byte order included, so the result matches what
// ReadExact later copies back.
Bytes BytesOf(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return Bytes(p, p + size);
}

// The whole array is one resource. If its size is off by even one entry nothing is taken from it,
// and every entry is zeroed.
void ReadTearOffs(ResID id, TEAR_OFF_ENTRY* list) {
  if (!ReadExact(kTearOffType, id, list, kTearOffEntryCount * sizeof(TEAR_OFF_ENTRY)))
    std::fill(list, list + kTearOffEntryCount, TEAR_OFF_ENTRY{});
}

void WriteTearOffs(ResID id, const char* name, TEAR_OFF_ENTRY* list,
                   const std::vector<TearOffWindowLists::Window>& windows) {
  // The old list goes first, so with no windows torn off the type and ID stay absent and the next
  // ReadTearOffs yields an all-zero list.
  vorne::Remove1Resource(kTearOffType, id);
  if (windows.empty()) return;
  // Clearing the whole array keeps entries of an earlier, longer list from being saved behind the
  // current ones.
  std::fill(list, list + kTearOffEntryCount, TEAR_OFF_ENTRY{});
  // Windows beyond the array's capacity are left out; the first ones in the vector's order are
  // kept.
  std::size_t count = std::min<std::size_t>(windows.size(), kTearOffEntryCount);
  for (std::size_t i = 0; i < count; ++i) {
    list[i].m_BigEndianBounds = windows[i].bounds;
    // The swap is done on the entry in the list itself, so after a write the list in memory holds
    // the swapped bounds, not the window's native ones. Only the bounds are converted; group and
    // kind keep the machine's order.
    SwapByte::Swap_NtoB(list[i].m_BigEndianBounds);
    // Group 0 is stored as 1 and group 4 as 5. A cleared entry keeps 0, so an unused slot cannot
    // be mistaken for group 0.
    list[i].m_GroupPlusOne = static_cast<int16_t>(windows[i].group + 1);
    list[i].m_Kind = windows[i].kind;
  }
  // The full array is written even for a single window, because ReadTearOffs accepts no other
  // size.
  prefres::ReplaceResource(kTearOffType, id, name, BytesOf(list, kTearOffEntryCount * sizeof(TEAR_OFF_ENTRY)));
}

// The options stored as one byte or one int16 in the machine's order.
struct OptionItem {
  ResType type;
  const char* name;
  // Untyped, so `size` alone tells what it points to: a uint8_t when it is 1, an int16_t
  // otherwise. A table row whose size does not fit its variable would read or write the wrong
  // number of bytes.
  void* value;
  std::size_t size;
  // Held as int16 for both widths. In a one-byte row it is cut down to uint8_t, so it must lie
  // within 0 to 255 there; the 200 of the rate options is stored in a two-byte row.
  int16_t factory;
};

// clang-format off
const OptionItem kOptionsBeforeUndoDepth[] = {
    {FourCharCodeFromText("kosp"), "kosp", &CEqPref::sKindOfSpace, 1, 5},
    {FourCharCodeFromText("kos1"), "kosp", &CEqPref::sKindOfSpace_Shift, 1, 6},
    {FourCharCodeFromText("kos2"), "kosp", &CEqPref::sKindOfSpace_Ctrl, 1, 0},
};
// clang-format on

// clang-format off
const OptionItem kOptionsAfterUndoDepth[] = {
    {FourCharCodeFromText("vrst"), "vrst 6.05 or newer", &CEqPref::sViewRateStatus, 1, kViewRateFallback},
    {FourCharCodeFromText("CpRt"), "Copy Rate", &CEqPref::sCopyRateStatus, 2, 200},
    {FourCharCodeFromText("ExRt"), "Export Rate", &CEqPref::sExportRateStatus, 2, 200},
    {FourCharCodeFromText("gbst"), "gbst", &CEqPref::sGroupButtonsStatus, 1, 1},
    {FourCharCodeFromText("tbst"), "tbst", &CEqPref::sToolbarStatus, 1, 0},
    {FourCharCodeFromText("atrc"), "Auto Recovery", &CEqPref::sAutoRecoveryON, 1, 1},
    {FourCharCodeFromText("tlky"), "Tolvi Key", &CEqPref::sTolviShortcutKeyON, 1, 1},
    {FourCharCodeFromText("csrm"), "Cursor Move Order Pref", &CEqPref::sCursorMove, 1, 2},
    {FourCharCodeFromText("szut"), "Font Size Unit", &CEqPref::sPreferredFontSizeUnit, 1, 3},
    {FourCharCodeFromText("atSt"), "Auto style handle", &CEqPref::sAutoApplyStyle, 2, 31},
    {FourCharCodeFromText("ffaM"), "Font Family sub menu option", &CEqPref::sFontMenuOption, 2, 0},
    {FourCharCodeFromText("dmbh"), "Default Min. box height", &CEqPref::sMinBoxHeight, 1, 3},
    {FourCharCodeFromText("alff"), "Default File format alert", &CEqPref::sAlertDifferentFormat, 1, 0},
    {FourCharCodeFromText("kpsl"), "Default Keeping Seleting", &CEqPref::sKeepSelection, 1, 1},
    {FourCharCodeFromText("ckmF"), "Check missing font", &CEqPref::sCheckMissingFonts, 1, 1},
};
// clang-format on

// clang-format off
const OptionItem kOptionsAfterPresenceFlags[] = {
    {FourCharCodeFromText("sziu"), "Equation Size Info Unit", &CEqPref::sPreferredSizeInfoUnit, 1, kSizeInfoUnitFallback},
    {FourCharCodeFromText("AntA"), "Turn Off AntiAlias", &CEqPref::sTurnOffAntiAlias, 1, 0},
};
// clang-format on

void ReadOption(const OptionItem& item) {
  if (ReadExact(item.type, kPrefID, item.value, item.size)) return;
  // ReadExact has left the value alone, so the factory number is stored here at the option's own
  // width. Writing an int16 into a one-byte option would overwrite the byte behind it.
  if (item.size == 1)
    *static_cast<uint8_t*>(item.value) = static_cast<uint8_t>(item.factory);
  else
    *static_cast<int16_t*>(item.value) = item.factory;
}

void WriteOption(const OptionItem& item) {
  // The value is saved as it stands, without a range check; values out of range are dealt with on
  // reading, in ReadPrefsItems.
  prefres::WriteWhenChanged(item.type, kPrefID, item.name, BytesOf(item.value, item.size));
}

// Taking the array by reference lets N be deduced, so a table can gain rows without a count to
// keep in step.
template <std::size_t N>
void ReadOptions(const OptionItem (&items)[N]) {
  for (const OptionItem& item : items) ReadOption(item);
}

template <std::size_t N>
void WriteOptions(const OptionItem (&items)[N]) {
  for (const OptionItem& item : items) WriteOption(item);
}

}  // namespace

// Each setting falls back on its own, so one damaged resource does not disturb the others. Range
// checks come after the read, since a resource of the right size can still hold a code out of
// range.
bool CEqPref::ReadAdditionalSettings() {
  ReadTearOffs(kPrefID, sTemTOWinList);
  ReadTearOffs(kPrefSecondID, sSymTOWinList);
  for (const PlaceResource& r : kWindowPlaces) ReadOr(r.type, kPrefID, *r.place, WINDOW_PLACE{});
  ReadOr<uint8_t>(kMathClipInfoType, kPrefID, sMathClipWinShowMoreInfo, 1);
  // The tear-off entry is forced to 1 even when the stored array says otherwise, and the fallback
  // sets all entries to 1, so after reading that entry is 1 in either case.
  if (ReadExact(kFloatStateType, kPrefID, sFloatWinState, sizeof sFloatWinState))
    sFloatWinState[kFloatStateTearOffs] = 1;
  else
    std::fill(std::begin(sFloatWinState), std::end(sFloatWinState), uint8_t{1});
  ReadOr(kPrefWindowType, kPrefID, sPrefWinLocation, vorne::Rect{});
  ReadOr<uint8_t>(kRootAlignType, kPrefID, sRootAlignDefault, 0);
  ReadOr<uint8_t>(kLargeOpAlignType, kPrefID, sLargeOpAlignDefault, 0);
  ReadOr<uint8_t>(kFenceAlignType, kPrefID, sFenceAlignDefault, 3);
  // A stored 7 has the right size and passes ReadOr, so it is caught here and becomes 3, the same
  // value as for an absent resource. The vertical-line code below falls back to 0 instead.
  if (sFenceAlignDefault >= kFenceAlignLimit) sFenceAlignDefault = 3;
  ReadOr<uint8_t>(kFenceVLineType, kPrefID, sFenceAlignDefaultVLine, 0);
  if (sFenceAlignDefaultVLine >= kFenceAlignLimit) sFenceAlignDefaultVLine = 0;
  if (!ReadExact(kScriptAlignType, kPrefID, sScriptBoxAlignDefault, sizeof sScriptBoxAlignDefault))
    std::fill(std::begin(sScriptBoxAlignDefault), std::end(sScriptBoxAlignDefault), uint8_t{0});
  // Entries are repaired one by one: a 6 turns into 0 while its neighbours keep their stored
  // codes.
  for (uint8_t& align : sScriptBoxAlignDefault)
    if (static_cast<int8_t>(align) > kLastAlignment) align = 0;
  if (!ReadExact(kScriptShiftType, kPrefID, sScriptBoxBaseShiftDefaultValueSuper,
                 sizeof sScriptBoxBaseShiftDefaultValueSuper))
    std::fill(std::begin(sScriptBoxBaseShiftDefaultValueSuper), std::end(sScriptBoxBaseShiftDefaultValueSuper),
              kSuperscriptShiftDefault);
  if (!ReadExact(kScriptShiftType, kPrefSecondID, sScriptBoxBaseShiftDefaultValueSub,
                 sizeof sScriptBoxBaseShiftDefaultValueSub))
    std::fill(std::begin(sScriptBoxBaseShiftDefaultValueSub), std::end(sScriptBoxBaseShiftDefaultValueSub),
              kSubscriptShiftDefault);
  // The clamp runs over stored and factory shifts alike: 250 becomes 100, -130 becomes -100 and 40
  // stays. The list holds plain pointers, which carry no length, so the 3 must agree with the size
  // of both arrays.
  for (int16_t* shifts : {sScriptBoxBaseShiftDefaultValueSuper, sScriptBoxBaseShiftDefaultValueSub})
    for (int i = 0; i < 3; ++i) shifts[i] = std::clamp<int16_t>(shifts[i], -kScriptShiftLimit, kScriptShiftLimit);
  // Only a stored rectangle is moved onto the screen; without one the rectangle is left all zero
  // and is not adjusted.
  if (ReadExact(kNewWindowType, kPrefID, &sNewWinLocation, sizeof sNewWinLocation))
    qxf::MoveRectInsideScreenBound(sNewWinLocation, 0, 0);
  else
    sNewWinLocation = vorne::Rect{};
  ReadOr<uint8_t>(kRememberWindowType, kPrefID, sRemberWinLoc, 0);
  ReadOr<uint8_t>(kRememberWindowType, kPrefSecondID, sRemberWinSize, 0);
  return true;
}

bool CEqPref::WriteAdditionalSettings() {
  // Stands in when there is no sTearOffWindows object. WriteTearOffs then sees an empty list and
  // removes both stored lists, rather than keeping the previous ones.
  std::vector<TearOffWindowLists::Window> none;
  WriteTearOffs(kPrefID, "ttol", sTemTOWinList, sTearOffWindows ? sTearOffWindows->TemplateTearOffs() : none);
  WriteTearOffs(kPrefSecondID, "stol", sSymTOWinList, sTearOffWindows ? sTearOffWindows->SymbolTearOffs() : none);
  for (const PlaceResource& r : kWindowPlaces) {
    if (r.place == &sMathClipWinLocation && sMathClipWinShowMoreInfo == 0)
      sMathClipWinLocation.m_Bounds.bottom =
          static_cast<int16_t>(sMathClipWinLocation.m_Bounds.bottom + kMathClipInfoHeight);
    prefres::WriteWhenChanged(r.type, kPrefID, r.name, BytesOf(r.place, sizeof *r.place));
  }
  // BytesOf gets a size of 1 here because ReadAdditionalSettings reads this switch as a uint8_t;
  // another width would fail the exact-size test and bring back the factory value.
  prefres::WriteWhenChanged(kMathClipInfoType, kPrefID, "mcdc", BytesOf(&sMathClipWinShowMoreInfo, 1));
  prefres::WriteWhenChanged(kFloatStateType, kPrefID, "flst", BytesOf(sFloatWinState, sizeof sFloatWinState));
  prefres::WriteWhenChanged(kPrefWindowType, kPrefID, "Pref Location",
                            BytesOf(&sPrefWinLocation, sizeof sPrefWinLocation));
  prefres::WriteWhenChanged(kScriptAlignType, kPrefID, "ScriptBox Alignment",
                            BytesOf(sScriptBoxAlignDefault, sizeof sScriptBoxAlignDefault));
  prefres::WriteWhenChanged(kScriptShiftType, kPrefID, "SuperScriptBox Center Shift value",
                            BytesOf(sScriptBoxBaseShiftDefaultValueSuper, sizeof sScriptBoxBaseShiftDefaultValueSuper));
  prefres::WriteWhenChanged(kScriptShiftType, kPrefSecondID, "SubScriptBox Center Shift value",
                            BytesOf(sScriptBoxBaseShiftDefaultValueSub, sizeof sScriptBoxBaseShiftDefaultValueSub));
  prefres::WriteWhenChanged(kNewWindowType, kPrefID, "New Win Location",
                            BytesOf(&sNewWinLocation, sizeof sNewWinLocation));
  prefres::WriteWhenChanged(kRememberWindowType, kPrefID, "Remember editor window loc", BytesOf(&sRemberWinLoc, 1));
  prefres::WriteWhenChanged(kRememberWindowType, kPrefSecondID, "Remember editor window size",
                            BytesOf(&sRemberWinSize, 1));
  return true;
}

bool CEqPref::ReadPrefsItems() {
  ReadOptions(kOptionsBeforeUndoDepth);
  // The undo depth comes from a constant, not from a resource, and WritePrefsItems does not save
  // it.
  sNumberOfUndoRedo = kUndoLevelsAtStart;
  ReadOptions(kOptionsAfterUndoDepth);
  if (sViewRateStatus < kViewRateFirst || sViewRateStatus > kViewRateLast) sViewRateStatus = kViewRateFallback;
  // This switch and the next are stored by presence alone, and with opposite senses: an spAS
  // resource turns auto-save on, a chUp resource turns the update check off. Their content is not
  // looked at, so even an empty resource counts.
  sAutoSaveWhenSuspended = prefres::ReadResource(kAutoSaveType, kPrefID) ? 1 : 0;
  sCheckUpdate = prefres::ReadResource(kCheckUpdateType, kPrefID) ? 0 : 1;
  ReadOptions(kOptionsAfterPresenceFlags);
  if (sPreferredSizeInfoUnit < kSizeInfoUnitFirst || sPreferredSizeInfoUnit > kSizeInfoUnitLast)
    sPreferredSizeInfoUnit = kSizeInfoUnitFallback;
  return true;
}

bool CEqPref::WritePrefsItems() {
  WriteOptions(kOptionsBeforeUndoDepth);
  WriteOptions(kOptionsAfterUndoDepth);
  // Both are taken out before the values are tested, since absence is itself a setting: auto-save
  // off and update check on. A leftover resource would reverse the user's choice at the next read.
  vorne::Remove1Resource(kAutoSaveType, kPrefID);
  vorne::Remove1Resource(kCheckUpdateType, kPrefID);
  // Only the value 1 is expressed by absence; with any other value the resource is added and the
  // check reads back as 0.
  if (sCheckUpdate != 1)
    prefres::ReplaceResource(kCheckUpdateType, kPrefID, "Auto Check Update", BytesOf(&sCheckUpdate, 1));
  // The byte only gives the resource some content. ReadPrefsItems would turn auto-save on whatever
  // it held.
  const uint8_t autoSave = 1;
  if (sAutoSaveWhenSuspended == 1)
    prefres::ReplaceResource(kAutoSaveType, kPrefID, "AutoSave when Suspended", BytesOf(&autoSave, 1));
  WriteOptions(kOptionsAfterPresenceFlags);
  return true;
}
