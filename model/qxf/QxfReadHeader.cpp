// The information and setting blocks as read, with the rules for texts of
// older format versions.
#include "foundation/QxfFormatNumbers.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/EqServices.h"
#include "model/qxf/QxfReader.h"
#include "platform/ui/Screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxf {
namespace {

constexpr std::size_t kDateMax = 63;
constexpr std::size_t kTimeWordMax = 11;
constexpr short kWindowTopMargin = 25;
constexpr int kInvertedRectSide = 50;

// The setting block's items in the order they are tried: keyword, short
// keyword (empty when there is none), reader, and whether the item is read at
// all; an item that is not read is passed over like an unknown command.
struct SettingItem {
  std::string_view keyword;
  std::string_view shortKeyword;
  bool (QxfReader::*read)();
  bool (*applies)(const QxfStaging& staged);
};

bool Always(const QxfStaging&) { return true; }
bool GapRowsStored(const QxfStaging& staged) { return staged.__docVersion > kGapRowsAfterVersion; }
// A header-only load leaves the equation's colours as they are.
bool ColorsWanted(const QxfStaging& staged) { return !staged.__isLoadHeaderOnly; }
// The older colour form counts only until the first row of the newer one.
bool OlderColorsWanted(const QxfStaging& staged) { return !staged.__isLoadHeaderOnly && !staged.__isNewColorLoaded; }

// clang-format off
const SettingItem kSettingItems[] = {
    {"\\STYLE", "\\st", &QxfReader::eq_load_style, Always},
    {"\\SIZE", "\\sz", &QxfReader::eq_load_size, Always},
    {"\\SPACING", "\\sp", &QxfReader::eq_load_spacing, Always},
    {"\\GAP", "", &QxfReader::eq_load_gapRule, GapRowsStored},
    {"\\FONT", "", &QxfReader::eq_load_font, Always},
    {"\\GLYPH", "", &QxfReader::eq_load_glyph, Always},
    {"\\ROOT", "", &QxfReader::eq_load_root, Always},
    {"\\QXFONTS", "\\qxf", &QxfReader::eq_load_qxdefaultfonts, Always},
    {"\\CLR", "", &QxfReader::eq_load_color_new, ColorsWanted},
    {"\\COLOR", "", &QxfReader::eq_load_color, OlderColorsWanted},
    {"\\BKCLR", "", &QxfReader::eq_load_bkcolor, Always},
    {"\\ARROWLEFT", "\\al", &QxfReader::eq_load_arrowleft, Always},
    {"\\ARROWRIGHT", "\\ar", &QxfReader::eq_load_arrowright, Always},
    {"\\SUM", "", &QxfReader::eq_load_sumsymbol, Always},
    {"\\INT", "", &QxfReader::eq_load_intsymbol, Always},
    {"\\VECACC", "", &QxfReader::eq_load_vectoraccent, Always},
    {"\\SHOWBASE", "", &QxfReader::eq_load_exportbaseline, Always},
    {"\\NOUCVAR", "", &QxfReader::eq_load_no_UC_Variable, Always},
};
// clang-format on

// Most texts carry the same setting block, and reading it is a good part of
// a load. The tables a block gives are a function of its bytes, the format
// version, the kind of load, the tables it starts from and the fonts the
// style rows are checked against; when all of these match the last block
// this thread read, its tables are taken as they were. Items that reach
// outside the staged tables (colours into the equation's table, document
// fonts into the reader's font tree) are read again from their place in the
// block, in their order. A block whose reading raised any alert is not kept.
template <class T>
bool SameSettingBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameSettingTables(const QxfStaging& a, const QxfStaging& b) {
  return SameSettingBytes(a.__style_tbl, b.__style_tbl) && SameSettingBytes(a.__size_tbl, b.__size_tbl) &&
         SameSettingBytes(a.__space_tbl, b.__space_tbl) && SameSettingBytes(a.__gap_tbl, b.__gap_tbl) &&
         SameSettingBytes(a.__qxfont_tbl, b.__qxfont_tbl) && SameSettingBytes(a.__root_tbl, b.__root_tbl) &&
         SameSettingBytes(a.__DefaultLeftArrowGlyph, b.__DefaultLeftArrowGlyph) &&
         SameSettingBytes(a.__DefaultRightArrowGlyph, b.__DefaultRightArrowGlyph) &&
         SameSettingBytes(a.__DefaultLeftArrowGlyphTbl, b.__DefaultLeftArrowGlyphTbl) &&
         SameSettingBytes(a.__DefaultRightArrowGlyphTbl, b.__DefaultRightArrowGlyphTbl) &&
         a.leftArrowLoaded == b.leftArrowLoaded && a.rightArrowLoaded == b.rightArrowLoaded &&
         a.__sumidx == b.__sumidx && a.__intidx == b.__intidx && a.__useGlyphVector == b.__useGlyphVector &&
         a.__noUCVarForWord == b.__noUCVarForWord && a.__exportShowBaseline == b.__exportShowBaseline &&
         a.__backcolor == b.__backcolor;
}

// The command name of the item at `at` of the window; empty past its end.
std::string_view ItemNameAt(const QxfLexer& lexer, std::uint32_t at) {
  while (at < lexer.__len && IsQxfBlank(static_cast<unsigned char>(lexer.__in[at]))) ++at;
  std::uint32_t end = at + 1;
  while (end < lexer.__len && QxfLexer::IsNameByte(static_cast<unsigned char>(lexer.__in[end]))) ++end;
  if (at >= lexer.__len || end > lexer.__len) return {};
  return std::string_view(lexer.__in + at, end - at);
}

// Whether the item at `at` of the window is one that is read again when its
// block's tables are taken as kept.
bool ReachesOutsideTheTables(const QxfLexer& lexer, std::uint32_t at) {
  const std::string_view name = ItemNameAt(lexer, at);
  return name == "\\CLR" || name == "\\COLOR" || name == "\\FONT";
}

// Whether the item at `at` of the window is a colour row of the newer form
// that the block's reading takes in.
bool IsTakenColourRow(const QxfLexer& lexer, std::uint32_t at, const QxfStaging& staged) {
  return ItemNameAt(lexer, at) == "\\CLR" && ColorsWanted(staged);
}

// An item read again when its block's tables are taken as kept: its offset
// inside the block and, for a colour row read whole, its colour, which is
// then taken without reading the row's fields again.
struct KeptOutsideItem {
  std::uint32_t at = 0;
  std::optional<COLOR_UNIT> colour;
};

struct KeptSettingBlock {
  bool valid = false;
  std::string text;
  float docVersion = 0;
  bool headerOnly = false;
  bool newColorLoaded = false;
  std::uint32_t fontAnswers = kFontAnswersNotKept;
  QxfStaging before;
  QxfStaging after;
  // The items read again on reuse, in their order.
  std::vector<KeptOutsideItem> outsideItems;

  // As a move assignment, but the staged tables (all that is read of them)
  // are copied a table at a time: a whole staging copied member by member
  // costs more than reading a short block.
  void TakeFrom(KeptSettingBlock&& read) {
    valid = read.valid;
    text = std::move(read.text);
    docVersion = read.docVersion;
    headerOnly = read.headerOnly;
    newColorLoaded = read.newColorLoaded;
    fontAnswers = read.fontAnswers;
    before.CopySettingsFrom(read.before);
    after.CopySettingsFrom(read.after);
    outsideItems = std::move(read.outsideItems);
  }
};

KeptSettingBlock& LastSettingBlock() {
  thread_local KeptSettingBlock kept;
  return kept;
}

// What an information block sets in the staging.
struct InformationValues {
  float docVersion = 0;
  std::string creatorName;
  bool isWinFormat = false;
  std::string docName;
  std::string savedDate;
  vorne::Rect winLocation;

  static InformationValues Of(const QxfStaging& staged) {
    return {staged.__docVersion, staged.__creatorName, staged.__isWinFormat,
            staged.__docName,    staged.__savedDate,   staged.__winLocation};
  }
  void PutInto(QxfStaging& staged) const {
    staged.__docVersion = docVersion;
    staged.__creatorName = creatorName;
    staged.__isWinFormat = isWinFormat;
    staged.__docName = docName;
    staged.__savedDate = savedDate;
    staged.__winLocation = winLocation;
  }
  bool operator==(const InformationValues& other) const {
    const vorne::Rect& a = winLocation;
    const vorne::Rect& b = other.winLocation;
    return docVersion == other.docVersion && creatorName == other.creatorName && isWinFormat == other.isWinFormat &&
           docName == other.docName && savedDate == other.savedDate && a.top == b.top && a.left == b.left &&
           a.bottom == b.bottom && a.right == b.right;
  }
};

bool SameScreens(const std::vector<vorne::Rect>& a, const std::vector<vorne::Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const vorne::Rect& x, const vorne::Rect& y) {
    return x.top == y.top && x.left == y.left && x.bottom == y.bottom && x.right == y.right;
  });
}

// The last information block a thread read and what it gave: the texts of a
// run of conversions carry the same block, read again only when it differs.
// A window place is moved onto the screens, so a block with one is taken
// again only while the screens are those it was read with.
struct KeptInformationBlock {
  bool valid = false;
  std::string text;
  InformationValues before;
  InformationValues after;
  bool placed = false;
  std::vector<vorne::Rect> screens;
};

KeptInformationBlock& LastInformationBlock() {
  thread_local KeptInformationBlock kept;
  return kept;
}

}  // namespace

void MoveRectInsideScreenBound(vorne::Rect& r, short leftMargin, short topMargin) {
  int top = r.top, left = r.left, bottom = r.bottom, right = r.right;
  if (right < left) right = left + kInvertedRectSide;
  if (bottom < top) bottom = top + kInvertedRectSide;
  std::vector<vorne::Rect> screens = vorne::ScreenRects();
  if (screens.empty()) return;
  int sTop = screens[0].top, sLeft = screens[0].left, sBottom = screens[0].bottom, sRight = screens[0].right;
  for (const auto& s : screens) {
    sTop = std::min<int>(sTop, s.top);
    sLeft = std::min<int>(sLeft, s.left);
    sBottom = std::max<int>(sBottom, s.bottom);
    sRight = std::max<int>(sRight, s.right);
  }
  int width = std::min(right - left, std::max(0, sRight - sLeft - leftMargin));
  int height = std::min(bottom - top, std::max(0, sBottom - sTop - topMargin));
  left = std::clamp(left, sLeft + leftMargin, std::max(sLeft + leftMargin, sRight - width));
  top = std::clamp(top, sTop + topMargin, std::max(sTop + topMargin, sBottom - height));
  r = vorne::Rect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                  static_cast<std::int16_t>(top + height), static_cast<std::int16_t>(left + width)};
}

bool QxfReader::eq_load_information() {
  if (!m_Lexer.SeekTo("\\INFORMATION")) return false;
  Staged().__docVersion = 0;
  Staged().__winLocation = vorne::Rect{};
  std::string name;
  if (!m_Lexer.get_command(name) || name != "\\INFORMATION") return false;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return false;
  {
    const std::string_view blockText(m_Lexer.__in + start, length);
    KeptInformationBlock& kept = LastInformationBlock();
    const InformationValues before = InformationValues::Of(Staged());
    if (kept.valid && kept.text == blockText && kept.before == before &&
        (!kept.placed || SameScreens(kept.screens, vorne::ScreenRects()))) {
      kept.after.PutInto(Staged());
    } else {
      std::vector<vorne::Rect> screens = vorne::ScreenRects();
      const std::size_t alertsBefore = m_Report.Alerts().size();
      {
        QxfLexer::Window window(m_Lexer, start, length);
        while (eq_load_info()) {
        }
      }
      InformationValues after = InformationValues::Of(Staged());
      kept.valid = m_Report.Alerts().size() == alertsBefore;
      if (kept.valid) {
        kept.text = blockText;
        kept.before = before;
        kept.after = std::move(after);
        kept.placed = blockText.find("\\WINLOC") != std::string_view::npos;
        kept.screens = std::move(screens);
      }
    }
  }
  const QxfEnvironment& env = CurrentEnvironment();
  if (env.alertDifferentFormat && Staged().__docVersion > 0 && !env.fromClipsWindow) {
    int r = VersionHundredths(Staged().__docVersion);
    if (env.showNewerFormatAlert && r > kFormatVersion) {
      m_Report.Add(QxfAlert{QxfAlertKind::NewerFormatVersion, texts::kMessageList, texts::kNewerFormatMessage,
                            texts::kVersionAlertId});
    }
    if (env.showOlderFormatAlert && r < kFormatVersion) {
      m_Report.Add(QxfAlert{QxfAlertKind::OlderFormatVersion, texts::kMessageList, texts::kOlderFormatMessage,
                            texts::kVersionAlertId});
    }
  }
  return true;
}

bool QxfReader::eq_load_info() {
  std::string name;
  if (!m_Lexer.get_command(name)) return false;
  std::string body;
  if (name == "\\CREATOR") {
    if (m_Lexer.get_body('(', ')', body)) {
      Staged().__creatorName = body.substr(0, kLongNameMax);
      Staged().__isWinFormat = Staged().__creatorName.find("Win") != std::string::npos;
    }
  } else if (name == "\\TITLE") {
    if (m_Lexer.get_body('(', ')', body)) Staged().__docName = body.substr(0, kLongNameMax);
  } else if (name == "\\VERSION") {
    QxfFields f;
    std::int32_t a = 0, b = 0, c = 0;
    if (m_Lexer.ReadParameters(f) && f.size() >= 3 && FieldInt(f, 0, a)) {
      Staged().__docVersion = static_cast<float>(a);
      if (FieldInt(f, 1, b)) {
        Staged().__docVersion = static_cast<float>(double(Staged().__docVersion) + double(b) / 10.0);
        if (FieldInt(f, 2, c))
          Staged().__docVersion = static_cast<float>(double(Staged().__docVersion) + double(c) / 100.0);
      }
    }
  } else if (name == "\\DATE") {
    QxfFields f;
    std::int32_t month = 0, day = 0, year = 0;
    if (m_Lexer.ReadParameters(f) && f.size() >= 3 && FieldInt(f, 0, month) && FieldInt(f, 1, day) &&
        FieldInt(f, 2, year)) {
      std::string time;
      bool ok = true;
      if (f.size() >= 4) {
        if (QxfLexer::is_null_string(f[3])) {
          ok = false;
        } else {
          std::size_t begin = f[3].find_first_not_of(" \t\r\n");
          std::size_t end = f[3].find_first_of(" \t\r\n", begin);
          time = f[3].substr(begin, std::min(end - begin, kTimeWordMax));
        }
      }
      if (ok) {
        char text[96];
        std::snprintf(text, sizeof text, "%02d.%d.%d  ", year, month, day);
        Staged().__savedDate = (text + time).substr(0, kDateMax);
      }
    }
  } else if (name == "\\WINLOC") {
    QxfFields f;
    if (m_Lexer.ReadParameters(f) && f.size() == 4) {
      std::int32_t v = 0;
      std::int16_t* sides[4] = {&Staged().__winLocation.top, &Staged().__winLocation.left,
                                &Staged().__winLocation.bottom, &Staged().__winLocation.right};
      int read = 0;
      for (; read < 4 && FieldInt(f, static_cast<std::size_t>(read), v); ++read)
        *sides[read] = static_cast<std::int16_t>(v);
      if (read == 4) MoveRectInsideScreenBound(Staged().__winLocation, 0, kWindowTopMargin);
    }
  } else if (name == "\\EXPLAIN") {
    m_Lexer.get_body('(', ')', body);
  } else {
    m_Lexer.skip_unsupport_command();
  }
  return true;
}

bool QxfReader::eq_load_settings() {
  if (!m_Lexer.Contains("\\SETTING")) {
    m_Report.MalformedText();
    return false;
  }
  std::uint32_t before = m_Lexer.__pos;
  std::string name;
  if (!m_Lexer.get_command(name) || name != "\\SETTING") {
    // Leave the command for the content reader.
    m_Lexer.__pos = before;
    m_Report.MalformedText();
    return false;
  }
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return false;
  const std::string_view blockText(m_Lexer.__in + start, length);
  // The style rows are checked against the font service: its answers are
  // kept only while it says they may be.
  const std::uint32_t fontAnswers = eq_font_answers_key();
  KeptSettingBlock& kept = LastSettingBlock();
  if (kept.valid && fontAnswers != kFontAnswersNotKept && kept.fontAnswers == fontAnswers && kept.text == blockText &&
      kept.docVersion == Staged().__docVersion && kept.headerOnly == Staged().__isLoadHeaderOnly &&
      kept.newColorLoaded == Staged().__isNewColorLoaded && SameSettingTables(kept.before, Staged())) {
    {
      QxfLexer::Window window(m_Lexer, start, length);
      if (m_Eqn.m_ColorTable) m_Eqn.m_ColorTable->resetTransferedIndexCount();
      for (const KeptOutsideItem& item : kept.outsideItems) {
        if (item.colour) {
          AddColor(*item.colour);
          Staged().__isNewColorLoaded = true;
          continue;
        }
        m_Lexer.__pos = item.at;
        eq_load_item();
      }
    }
    if (m_Eqn.m_ColorTable && m_Eqn.m_ColorTable->getUsedCount() == 0 && !Staged().__isLoadHeaderOnly) {
      m_Eqn.m_ColorTable->setDefaultDocumentColor();
    }
    Staged().CopySettingsFrom(kept.after);
    return true;
  }
  KeptSettingBlock fresh;
  fresh.text = blockText;
  fresh.docVersion = Staged().__docVersion;
  fresh.headerOnly = Staged().__isLoadHeaderOnly;
  fresh.newColorLoaded = Staged().__isNewColorLoaded;
  fresh.fontAnswers = fontAnswers;
  // Only the setting tables are compared and taken again: each copied in one block.
  fresh.before.CopySettingsFrom(Staged());
  const std::size_t alertsBefore = m_Report.Alerts().size();
  const double v = Staged().__docVersion;
  // A text with a version numbers its style rows in the stored order. The
  // staged rows start as the live defaults, so they are put into the stored
  // order first: rows the text does not carry then come back to their own
  // live place when the table is put into the live order below.
  if (v > 0) {
    STYLE_TABLE live[kStyleCount];
    std::copy(std::begin(Staged().__style_tbl), std::end(Staged().__style_tbl), live);
    for (int s = 0; s < kStyleCount; ++s) Staged().__style_tbl[s] = live[LiveRowOfStored(s)];
  }
  {
    QxfLexer::Window window(m_Lexer, start, length);
    if (m_Eqn.m_ColorTable) m_Eqn.m_ColorTable->resetTransferedIndexCount();
    for (;;) {
      const std::uint32_t itemStart = m_Lexer.__pos;
      const std::size_t alertsOfItem = m_Report.Alerts().size();
      const bool colourRowTaken = IsTakenColourRow(m_Lexer, itemStart, Staged());
      if (!eq_load_item()) break;
      if (!ReachesOutsideTheTables(m_Lexer, itemStart)) continue;
      KeptOutsideItem item{itemStart, std::nullopt};
      // A colour row read without an alert is read once more here for its
      // colour, which the reading took into the table.
      if (colourRowTaken && m_Report.Alerts().size() == alertsOfItem) {
        const std::uint32_t after = m_Lexer.__pos;
        std::string name;
        COLOR_UNIT colour{};
        m_Lexer.__pos = itemStart;
        if (m_Lexer.get_command(name) && ReadColorRow(colour) && m_Report.Alerts().size() == alertsOfItem)
          item.colour = colour;
        m_Lexer.__pos = after;
      }
      fresh.outsideItems.push_back(std::move(item));
    }
  }
  if (m_Eqn.m_ColorTable && m_Eqn.m_ColorTable->getUsedCount() == 0 && !Staged().__isLoadHeaderOnly) {
    m_Eqn.m_ColorTable->setDefaultDocumentColor();
  }

  auto& gap = Staged().__gap_tbl;
  if (v > kGapRowsAfterVersion && v < kOldGapSwitchesBelow) {
    gap[11][10] = static_cast<std::int8_t>(gap[11][10] | ((2 * gap[11][1]) & 6));
    gap[11][1] = gap[0][0];
    Staged().space(SpacingEntry::kSuperscriptAboveInk) =
        CEqn::m_FactoryEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kSuperscriptAboveInk)];
  }
  if (v > 0 && v < kCombinedStyleRowsBelow) {
    Staged().__style_tbl[30] = Staged().__style_tbl[0];
    Staged().__style_tbl[31] = Staged().__style_tbl[10];
    Staged().__style_tbl[32] = Staged().__style_tbl[20];
  }
  if (v > 0) {
    // Stored order to live order.
    STYLE_TABLE stored[kStyleCount];
    std::copy(std::begin(Staged().__style_tbl), std::end(Staged().__style_tbl), stored);
    for (int s = 0; s < kStyleCount; ++s) Staged().__style_tbl[LiveRowOfStored(s)] = stored[s];
  }
  if (v < kDecorationSwitchFromVersion) Staged().space(SpacingEntry::kDecorationFirstBoxSwitch).m_Value = 0;
  if (fontAnswers != kFontAnswersNotKept && m_Report.Alerts().size() == alertsBefore) {
    fresh.after.CopySettingsFrom(Staged());
    fresh.valid = true;
    kept.TakeFrom(std::move(fresh));
  } else {
    kept.valid = false;
  }
  return true;
}

bool QxfReader::eq_load_item() {
  std::string name;
  if (!m_Lexer.get_command(name)) return false;
  for (const SettingItem& item : kSettingItems) {
    if (name != item.keyword && (item.shortKeyword.empty() || name != item.shortKeyword)) continue;
    if (!item.applies(Staged())) break;
    (this->*item.read)();
    return true;
  }
  m_Lexer.skip_unsupport_command();
  return true;
}

}  // namespace qxf
