/*
 * Holds the program's options, gives them factory values, and loads and saves them through a
 * preference domain. One table ties each stored key to a field, and both reading and writing walk
 * that table, so the two cannot drift apart. Factory values have to be set before a read, because
 * a key that is absent leaves its field as it was. After the read, numbers outside their range are
 * put back and reported. The display flags are static members of CEqPref, so they are shared by
 * all option records and are handled apart from the rest.
 */
#include "model/CPref.h"
#include "model/SpeechServiceLink.h"

#include "model/CEqPref.h"
#include "foundation/NoteText.h"
#include "foundation/UtilAlerts.h"
#include "platform/fs/RegularFile.h"
#include "platform/prefs/PreferenceDomain.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using Field = std::variant<uint8_t*, int16_t*, int32_t*, std::string*>;

// The type of the field pointer decides how the value is stored: a byte as a boolean, a string as
// text, the integers as a number. Changing a field's type therefore changes what is looked for
// under its key. The name is only a borrowed pointer and must outlive the Key.
struct Key {
  const char* name;
  Field field;
};

// The stored keys in reading and writing order (the display flags follow).
std::vector<Key> OptionKeys(CPref& p) {
  // clang-format off
    std::vector<Key> keys = {
        {"Use Compact QXF format", &p.m_UseCompactQXF},
        {"Use Bitmap PICT", &p.m_UseBitmapPICT},
        {"Image resolution info", &p.m_ImageResolution},
        {"Shift default baseline in PICT", &p.m_PictBaselineShift},
        {"Use RGB color in EPS", &p.m_EpsUseRGB},
        {"Save string by char in EPS", &p.m_EpsStringByChar},
        {"Embed 2-byte fonts in EPS", &p.m_EpsEmbedTwoByteFonts},
        {"Include PICT preview in EPS", &p.m_EpsIncludePICTPreview},
        {"White Background", &p.m_WhiteBackground},
        {"Include MathML data in EPS", &p.m_EpsIncludeMathML},
        {"Use Minimum Bounding Box", &p.m_UseMinimumBoundingBox},
        {"Put PICT format in Clipboard", &p.m_ClipboardPICT},
        {"Put JPEG format in Clipboard", &p.m_ClipboardJPEG},
        {"Put PDF format in Clipboard", &p.m_ClipboardPDF},
        {"Put Text format in Clipboard", &p.m_ClipboardText},
        {"Put urln format in Clipboard", &p.m_ClipboardURL},
        {"Kind of Text format in Clipboard v7.5", &p.m_ClipboardTextKind},
        {"MathML Export format", &p.m_MathMLExportFormat},
        {"MathML Output Entity", &p.m_MathMLOutputEntity},
        {"Include Quorvitex data in MathML", &p.m_MathMLIncludeQXData},
        {"Include Compact Quorvitex data in MathML", &p.m_MathMLIncludeCompactQXData},
        {"Include TeX annotation in MathML", &p.m_MathMLIncludeTeX},
        {"Use Contents Markup when export MathML", &p.m_MathMLContentMarkup},
        {"Include HTML Header in MathML", &p.m_MathMLHTMLHeader},
        {"Insert Warning comments in MathML", &p.m_MathMLWarningComments},
        {"Open all math tags in each window", &p.m_MathMLOpenAllTags},
        {"Use Quorvitex data if found in MathML", &p.m_MathMLUseQXData},
        {"Use TeX annotation if found in MathML", &p.m_MathMLUseTeX},
        {"Ignore DTD path located over the internet", &p.m_MathMLIgnoreRemoteDTD},
        {"Format and Indent MathML", &p.m_MathMLIndent},
        {"Optimize MathML for MS Word", &p.m_MathMLForWord},
        {"Minimize Use of Attr", &p.m_MathMLMinimizeAttributes},
        {"Include Quorvitex data in TeX", &p.m_TeXIncludeQXData},
        {"Include Compact Quorvitex data in TeX", &p.m_TeXIncludeCompactQXData},
        {"Insert Warning comments in TeX", &p.m_TeXWarningComments},
        {"Include documentclass command in TeX", &p.m_TeXDocumentClass},
        {"Math mode in TeX", &p.m_TeXMathMode},
        {"New Line mark in TeX", &p.m_TeXNewLineMark},
        {"AMS Package for LaTeX export", &p.m_LaTeXAMSPackages},
        {"Open all TeX blocks in each window", &p.m_TeXOpenAllBlocks},
        {"Use Quorvitex data if found in TeX", &p.m_TeXUseQXData},
        {"Use MathML data over MTEF if found in MathType", &p.m_MathTypeUseMathML},
        {"Use MTEF data if found in MathML or TeX ", &p.m_UseMTEFData},
    };
  // clang-format on
  static const char* const kGroupNames[] = {nullptr, "SaveAs", "BatchConvert", "StyleSet"};
  // These strings are static because the keys keep only their c_str() pointers. Local strings
  // would be gone once the table is returned, leaving the names of the naming keys dangling.
  static std::string groupKeys[kNamingGroupCount][5];
  for (int g = kNamingSaveAs; g < kNamingGroupCount; ++g) {
    // A full key is built from three parts, for example "Preferences." + "SaveAs" +
    // ".NameFormat.UseDefault". The loop starts at kNamingSaveAs, so the null group name is not
    // used and the unused group is not stored.
    const std::string prefix = std::string("Preferences.") + kGroupNames[g] + ".";
    const char* members[] = {"NameFormat.UseDefault", "NameFormat.UserDefined", "NameFormat.NextValue",
                             "Location.UseDefault", "Location.Path"};
    for (int m = 0; m < 5; ++m) groupKeys[g][m] = prefix + members[m];
    NamingGroup& group = p.m_Naming[g];
    keys.push_back({groupKeys[g][0].c_str(), &group.m_UseDefaultFormat});
    keys.push_back({groupKeys[g][1].c_str(), &group.m_UserFormat});
    keys.push_back({groupKeys[g][2].c_str(), &group.m_NextValue});
    keys.push_back({groupKeys[g][3].c_str(), &group.m_UseLocation});
    keys.push_back({groupKeys[g][4].c_str(), &group.m_LocationPath});
  }
  // clang-format off
    std::vector<Key> tail = {
        {"AsciiMath Delimiter Type", &p.m_AsciiMathDelimiter},
        {"AsciiMath Omit Asterisk", &p.m_AsciiMathOmitAsterisk},
        {"Preferences.BatchConvert.Log", &p.m_BatchConvertLog},
        {"Preferences.ExtractWord.Image", &p.m_ExtractWordImages},
        {"Speech Last End Clause", &p.m_SpeechLastEndClause},
        {"Speech All End Clause", &p.m_SpeechAllEndClause},
        {"Speech Dash Between Words", &p.m_SpeechDashBetweenWords},
        {"Speech Read By Word", &p.m_SpeechReadByWord},
        {"Speech Read By Whole Number", &p.m_SpeechWholeNumber},
        {"Speech TTS Service", &p.m_SpeechService},
        {"Speech TTS Custom Link", &p.m_SpeechCustomLink},
        {"SVG Embed Used Fonts", &p.m_SvgEmbedFonts},
        {"SVG Add XML Header", &p.m_SvgXmlHeader},
        {"Serve plug-ins over loopback TCP", &p.m_ServePluginsOverLoopback},
    };
  // clang-format on
  keys.insert(keys.end(), tail.begin(), tail.end());
  // The table points into the record it was built from and must not outlive it. An option added to
  // the class but not listed here is neither loaded nor saved.
  return keys;
}

// This key is kept out of the table of display keys because its value decides whether those are
// read at all.
constexpr const char* kRememberShowOptionsKey = "Remember Show Options";

constexpr std::int16_t kFactoryImageResolution = 144;  // dots per inch
constexpr std::int16_t kFactoryBaselineShift = 0;

// clang-format off
const Key kDisplayKeys[] = {
    {"Show Cursor", &CEqPref::sShowCursor},
    {"Show Char Info", &CEqPref::sShowCurrentCharInfo},
    {"Show Empty Box", &CEqPref::sShowEmptyBox},
    {"Show Controls", &CEqPref::sShowControl},
    {"Show Baselines", &CEqPref::sShowBaseline},
    {"Show Bounds", &CEqPref::sShowBounds},
    {"Show Frames", &CEqPref::sShowFrames},
    {"Show Nudged Parts", &CEqPref::sShowNudgedParts},
    {"Show Nest Level", &CEqPref::sShowNestLevel},
    {"Show Max Width Line", &CEqPref::sShowMaxWidthLine},
    {"Show Bold Large Symbol", &CEqPref::sShowBoldLargeSymbol},
    {"Show Center Line", &CEqPref::sShowCenterLine},
    {"Show Master Baseline", &CEqPref::sShowMasterBaseline},
    {"Show Master Center Line", &CEqPref::sShowMasterCenterLine},
};
// clang-format on

// The stored value when it is of the field's kind; numbers are cut to the
// field's width.
bool GetValueForKey(const vorne::PreferenceDomain& domain, const Key& key) {
  // A missing value, or one the domain does not return as the field's kind, leaves the field alone
  // and gives false. This is how factory values survive an incomplete option file.
  return std::visit(
      [&](auto* field) -> bool {
        using T = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<T, uint8_t>) {
          auto v = domain.GetBool(key.name);
          if (v) *field = *v ? 1 : 0;
          return v.has_value();
        } else if constexpr (std::is_same_v<T, std::string>) {
          auto v = domain.GetString(key.name);
          if (v) *field = *v;
          return v.has_value();
        } else {
          auto v = domain.GetNumber(key.name);
          // The range check that follows a load sees only the number after this cut: 65537 read
          // into a 16-bit field arrives as 1.
          if (v) *field = static_cast<T>(static_cast<std::uint64_t>(*v));
          return v.has_value();
        }
      },
      key.field);
}

// The counterpart of GetValueForKey, with the same choice by field type. Any nonzero byte is
// stored as true, so a byte holding 2 would come back as 1 after a save and a load.
void SetValueForKey(vorne::PreferenceDomain& domain, const Key& key) {
  std::visit(
      [&](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<T, uint8_t>)
          domain.SetBool(key.name, *field != 0);
        else if constexpr (std::is_same_v<T, std::string>)
          domain.SetString(key.name, *field);
        else
          domain.SetNumber(key.name, *field);
      },
      key.field);
}

// Puts stored values the program cannot use (a negative resolution, a
// choice no pop-up offers, ...) back to their factory values and tells the
// user once which ones.
void ResetValuesOutOfRange(CPref& p, const CPref& factory, const std::string& path) {
  // Stored numbers that size what the program makes: outside these a value
  // is not one the program wrote, and would make pictures of any size.
  constexpr std::int16_t kMaxImageResolutionDpi = 9600;   // above any printer's resolution
  // The shift is counted in tenths of a point: 7200 tenths are 720 points, which at 72 points to
  // the inch makes ten inches.
  constexpr std::int16_t kMaxBaselineShiftTenths = 7200;  // ten inches either way
  // The choices of the options' pop-ups, as stored.
  constexpr std::int16_t kLastNamespaceChoice = 2, kLastEntityChoice = 2, kLastLineEndChoice = 2;
  // These limits have to grow along with the choices. A new choice stored above its limit would be
  // put back to the factory value at the next load.
  constexpr std::int16_t kLastMathModeChoice = 1, kLastAsciiDelimiterChoice = 3, kLastSpeechService = 2;
  constexpr std::int16_t kFirstClipboardTextKind = 1, kLastClipboardTextKind = 9;
  std::string reset;
  // Both bounds are inclusive. The pointer to member lets one check read the field from the loaded
  // record and fetch the replacement from the factory record. The replacement is not checked
  // itself, so factory values have to lie within the same bounds.
  auto check = [&](const char* key, std::int16_t CPref::*field, long low, long high) {
    if (p.*field >= low && p.*field <= high) return;
    p.*field = factory.*field;
    reset += std::string(reset.empty() ? "" : ", ") + "\"" + key + "\"";
  };
  check("Image resolution info", &CPref::m_ImageResolution, 0, kMaxImageResolutionDpi);
  check("Shift default baseline in PICT", &CPref::m_PictBaselineShift, -kMaxBaselineShiftTenths,
        kMaxBaselineShiftTenths);
  check("MathML Export format", &CPref::m_MathMLExportFormat, 0, kLastNamespaceChoice);
  check("MathML Output Entity", &CPref::m_MathMLOutputEntity, 0, kLastEntityChoice);
  check("Math mode in TeX", &CPref::m_TeXMathMode, 0, kLastMathModeChoice);
  check("New Line mark in TeX", &CPref::m_TeXNewLineMark, 0, kLastLineEndChoice);
  check("Kind of Text format in Clipboard v7.5", &CPref::m_ClipboardTextKind, kFirstClipboardTextKind,
        kLastClipboardTextKind);
  check("AsciiMath Delimiter Type", &CPref::m_AsciiMathDelimiter, 0, kLastAsciiDelimiterChoice);
  check("Speech TTS Service", &CPref::m_SpeechService, 0, kLastSpeechService);
  for (int g = 0; g < kNamingGroupCount; ++g) {
    // A counter below zero would name files "-1", "-2", ...
    if (p.m_Naming[g].m_NextValue < 0) {
      // Only the counter is replaced; the group's name pattern and location stay as loaded. Zero
      // is accepted.
      p.m_Naming[g].m_NextValue = factory.m_Naming[g].m_NextValue;
      reset += std::string(reset.empty() ? "" : ", ") + "\"NameFormat.NextValue\"";
    }
  }
  if (!reset.empty())
    say_notify("The option file \"%s\" held values out of range (%s); their factory values are used.", path.c_str(),
               reset.c_str());
}

}  // namespace

// The shared record is made on the first call and never deleted, so references to it stay good
// until the program ends. Nothing reached from ReadPref_Current may call GetDefault, since that
// would enter this initialisation again before it has finished.
CPref& CPref::GetDefault() {
  static CPref* record = [] {
    auto* p = new CPref();
    p->FactorySettings();
    p->ReadPref_Current();
    return p;
  }();
  return *record;
}

// The domain is created when first asked for, so a record that only supplies factory values never
// opens one.
vorne::PreferenceDomain& CPref::Domain() {
  if (!m_Domain) m_Domain = new vorne::PreferenceDomain(kOptionsDomainName);
  return *m_Domain;
}

// Replaces the domain, which makes any reference obtained from Domain() earlier invalid. Nothing
// is loaded here: the fields keep their values until ReadPref_Current is called, and a SavePref
// before that writes the current values to the new domain.
void CPref::UseDomainFile(const std::string& path) {
  delete m_Domain;
  m_Domain = new vorne::PreferenceDomain(kOptionsDomainName, path);
}

// Calls FactoryOptions and not FactorySettings, because the latter would also reset the shared
// display flags. Asking for a factory value must not change what the user currently sees.
const CPref& CPref::FactoryRecord() {
  static const CPref* record = [] {
    auto* p = new CPref();
    p->FactoryOptions();
    return p;
  }();
  return *record;
}

void CPref::FactorySettings() {
  FactoryOptions();
  CEqPref::ResetDisplayDefaults();
}

// Sets the fields of this record alone and touches neither the domain nor the display flags, which
// is what lets FactoryRecord use it. A value set here must pass the matching range check:
// m_MathMLExportFormat is 2, the highest choice allowed there.
void CPref::FactoryOptions() {
  m_UseCompactQXF = 1;
  m_UseBitmapPICT = 0;
  m_ImageResolution = kFactoryImageResolution;
  m_PictBaselineShift = kFactoryBaselineShift;
  m_WhiteBackground = 0;
  m_EpsUseRGB = 0;
  m_EpsStringByChar = 1;
  m_EpsEmbedTwoByteFonts = 1;
  m_EpsIncludePICTPreview = 1;
  m_EpsIncludeMathML = 0;
  m_UseMinimumBoundingBox = 1;
  m_MathMLExportFormat = 2;
  m_MathMLOutputEntity = 0;
  m_MathMLIncludeQXData = 1;
  m_MathMLIncludeCompactQXData = 0;
  m_MathMLIncludeTeX = 0;
  m_MathMLContentMarkup = 0;
  m_MathMLHTMLHeader = 1;
  m_MathMLWarningComments = 1;
  m_MathMLForWord = 0;
  m_MathMLIndent = 1;
  m_MathMLMinimizeAttributes = 1;
  m_MathMLOpenAllTags = 1;
  m_MathMLUseQXData = 1;
  m_MathMLUseTeX = 0;
  m_MathMLIgnoreRemoteDTD = 1;
  m_TeXIncludeQXData = 1;
  m_TeXIncludeCompactQXData = 0;
  m_TeXWarningComments = 1;
  m_TeXDocumentClass = 1;
  m_TeXMathMode = 0;
  m_TeXNewLineMark = 0;
  m_LaTeXAMSPackages = 0;
  m_TeXOpenAllBlocks = 1;
  m_TeXUseQXData = 1;
  m_MathTypeUseMathML = 0;
  m_UseMTEFData = 1;
  m_ClipboardPICT = 0;
  // Every desktop this runs on takes PDF from the clipboard.
  m_ClipboardPDF = 1;
  m_ClipboardText = 0;
  m_ClipboardJPEG = 1;
  m_ClipboardURL = 0;
  m_ClipboardTextKind = 2;
  m_AsciiMathDelimiter = 1;
  m_AsciiMathOmitAsterisk = 1;
  m_SpeechReadByWord = 1;
  m_SpeechWholeNumber = 1;
  m_SpeechAllEndClause = 0;
  m_SpeechLastEndClause = 0;
  m_SpeechDashBetweenWords = 1;
  m_SpeechService = 0;
  m_SpeechCustomLink = kSpeechServiceLink;
  m_SvgEmbedFonts = 1;
  m_SvgXmlHeader = 1;
  m_ServePluginsOverLoopback = 0;
  m_Naming[kNamingUnused] = NamingGroup{};
  // The values are given by position, so a change in the order of NamingGroup's members has to be
  // carried over to these lines.
  m_Naming[kNamingSaveAs] = NamingGroup{1, "{DOCNAME} {Y}{M2}{D2}-{#3}", 1, 0, ""};
  m_Naming[kNamingBatchConvert] = NamingGroup{1, "{DOCNAME}-Converted-{#3}", 1, 0, ""};
  m_Naming[kNamingStyleSet] = NamingGroup{0, "", 0, 0, ""};
  m_BatchConvertLog = 1;
  m_ExtractWordImages = 1;
}

// Returns whether at least one stored value was taken over, not whether the load went well. After
// either of the two notes below the method carries on, and fields for which the domain has no
// value keep what they held before the call.
bool CPref::ReadPref_Current() {
  vorne::PreferenceDomain& domain = Domain();
  std::string reason;
  const vorne::PreferenceDomain::LoadResult loaded = domain.Load(&reason);
  if (loaded == vorne::PreferenceDomain::LoadResult::LeftAlone)
    NoteTextToUser("The option file \"" + domain.Path() + "\" is not a regular file (" +
                   vorne::SpecialFileKind(domain.Path()) +
                   "); it is left as it is, the factory options are used and the options are not kept.");
  if (loaded == vorne::PreferenceDomain::LoadResult::Refused)
    NoteTextToUser("The option file \"" + domain.Path() + "\" could not be read (" + reason +
                   "); the factory options are used and " +
                   (domain.DamagedCopy().empty() ? std::string("the damaged file could not be kept.")
                                                 : "the damaged file was kept as \"" + domain.DamagedCopy() + "\"."));
  bool found = false;
  // The call stands before "|| found" on purpose. The other way round, the first value found would
  // end the evaluation early and the remaining keys would never be read.
  for (const Key& key : OptionKeys(*this)) found = GetValueForKey(domain, key) || found;
  CPref factory;
  // FactorySettings also resets the shared display flags, even though it is called on a local
  // record. It therefore has to run before the display keys are read below; placed after them, it
  // would wipe out the values just loaded.
  factory.FactorySettings();
  ResetValuesOutOfRange(*this, factory, domain.Path());
  found = GetValueForKey(domain, {kRememberShowOptionsKey, &CEqPref::sRembemberShowOptions}) || found;
  // Without the remember flag the stored display flags are skipped, and the defaults set by
  // FactorySettings above remain in force.
  if (CEqPref::sRembemberShowOptions)
    for (const Key& key : kDisplayKeys) found = GetValueForKey(domain, key) || found;
  return found;
}

// Copies every field into the domain first and then writes it out with Synchronize, whose result
// is returned. The display flags are stored even when they are not to be remembered; the flag is
// checked only on reading.
bool CPref::SavePref() {
  vorne::PreferenceDomain& domain = Domain();
  for (const Key& key : OptionKeys(*this)) SetValueForKey(domain, key);
  SetValueForKey(domain, {kRememberShowOptionsKey, &CEqPref::sRembemberShowOptions});
  for (const Key& key : kDisplayKeys) SetValueForKey(domain, key);
  return domain.Synchronize();
}

void CPref::SetString(int group, const char* text) {
  // A null text or a group outside the table is ignored without notice. The text is copied into
  // the group's string, so the caller may release its buffer afterwards. The change stays in
  // memory until SavePref is called.
  if (!text || group < 0 || group >= kNamingGroupCount) return;
  m_Naming[group].m_UserFormat = text;
}

// The service's own page takes the site's five-letter key and the language.
const char kSpeechServiceAddress[] = "https://speech.quorvitex.net/?url=vorne&dir=en&text=";
