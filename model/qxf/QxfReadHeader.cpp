// The information and setting blocks as read, with the rules for texts of
// older format versions.
#include "model/EqServices.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfVersions.h"
#include "model/qxf/QxfText.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/ui/Screens.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qxf {
namespace {

constexpr std::size_t kDateMax = 63;
constexpr std::size_t kTimeWordMax = 11;
constexpr short kWindowTopMargin = 25;
constexpr int kInvertedRectSide = 50;

bool Int(const QxfFields& f, std::size_t i, std::int32_t& out) {
  return i < f.size() && !QxfLexer::is_null_string(f[i]) && ParseInt(f[i], out);
}
bool Float(const QxfFields& f, std::size_t i, float& out) {
  return i < f.size() && !QxfLexer::is_null_string(f[i]) && ParseFloat(f[i], out);
}

bool IsProgramFontName(std::string_view name) { return StartsWith(name, "QX") || StartsWith(name, "TS"); }

const char* FaceSuffix(int face) {
  switch (face) {
    case 1: return " Bold";
    case 2: return " Italic";
    case 3: return " Bold Italic";
    case 129: return " ExtraBold";
    case 131: return " ExtraBold Italic";
    default: return "";
  }
}

void LoadGlyph(const QxfFields& f, GLYPH& glyph, GLYPH_POINT* points, bool& loaded) {
  std::int32_t count = 0;
  // Four fields and the pairs of as many pieces as the count says: records
  // of fewer than five pieces read back as they were written.
  if (!Int(f, 0, count) || count < 0 || count > kArrowPointCount) return;
  if (f.size() != static_cast<std::size_t>(4 + 2 * count)) return;
  std::int32_t v = 0;
  glyph.m_Count = static_cast<std::int16_t>(count);
  if (!Int(f, 1, v)) return;
  glyph.m_Units = static_cast<std::uint16_t>(v);
  if (!Int(f, 2, v)) return;
  glyph.m_Length = v;
  if (!Int(f, 3, v)) return;
  glyph.m_Height = v;
  for (int i = 0; i < count; ++i) {
    if (!Int(f, 4 + 2 * i, v)) return;
    points[i].x = v;
    if (!Int(f, 5 + 2 * i, v)) return;
    points[i].y = v;
  }
  for (int i = count; i < kArrowPointCount; ++i) points[i] = GLYPH_POINT{};
  loaded = true;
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

void ConvertCMYKtoRGB(const std::uint16_t cmyk[4], std::uint16_t rgb[3]) {
  double k = cmyk[3] / 65535.0;
  for (int i = 0; i < 3; ++i) {
    double ink = std::min(1.0, cmyk[i] / 65535.0 + k);
    rgb[i] = static_cast<std::uint16_t>(std::lround((1.0 - ink) * 65535.0));
  }
}

bool QxfReader::eq_load_information() {
  if (!m_Lexer.SeekTo("\\INFORMATION")) return false;
  m_Staged.__docVersion = 0;
  m_Staged.__winLocation = vorne::Rect{};
  std::string name;
  if (!m_Lexer.get_command(name) || name != "\\INFORMATION") return false;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return false;
  const double v = m_Staged.__docVersion;
  // A text with a version numbers its style rows in the stored order. The
  // staged rows start as the live defaults, so they are put into the stored
  // order first: rows the text does not carry then come back to their own
  // live place when the table is put into the live order below.
  if (v > 0) {
    STYLE_TABLE live[kStyleCount];
    std::copy(std::begin(m_Staged.__style_tbl), std::end(m_Staged.__style_tbl), live);
    for (int s = 0; s < kStyleCount; ++s) m_Staged.__style_tbl[s] = live[LiveRowOfStored(s)];
  }
  {
    QxfLexer::Window window(m_Lexer, start, length);
    while (eq_load_info()) {
    }
  }
  const QxfEnvironment& env = CurrentEnvironment();
  if (env.alertDifferentFormat && m_Staged.__docVersion > 0 && !env.fromClipsWindow) {
    int r = VersionHundredths(m_Staged.__docVersion);
    if (env.showNewerFormatAlert && r > kFormatVersion) {
      m_Report.Add(QxfAlert{QxfAlertKind::NewerFormatVersion, kMessageList, kNewerFormatMessage, kVersionAlertId});
    }
    if (env.showOlderFormatAlert && r < kFormatVersion) {
      m_Report.Add(QxfAlert{QxfAlertKind::OlderFormatVersion, kMessageList, kOlderFormatMessage, kVersionAlertId});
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
      m_Staged.__creatorName = body.substr(0, kLongNameMax);
      m_Staged.__isWinFormat = m_Staged.__creatorName.find("Win") != std::string::npos;
    }
  } else if (name == "\\TITLE") {
    if (m_Lexer.get_body('(', ')', body)) m_Staged.__docName = body.substr(0, kLongNameMax);
  } else if (name == "\\VERSION") {
    QxfFields f;
    std::int32_t a = 0, b = 0, c = 0;
    if (m_Lexer.ReadParameters(f) && f.size() >= 3 && Int(f, 0, a)) {
      m_Staged.__docVersion = static_cast<float>(a);
      if (Int(f, 1, b)) {
        m_Staged.__docVersion = static_cast<float>(double(m_Staged.__docVersion) + double(b) / 10.0);
        if (Int(f, 2, c)) m_Staged.__docVersion = static_cast<float>(double(m_Staged.__docVersion) + double(c) / 100.0);
      }
    }
  } else if (name == "\\DATE") {
    QxfFields f;
    std::int32_t month = 0, day = 0, year = 0;
    if (m_Lexer.ReadParameters(f) && f.size() >= 3 && Int(f, 0, month) && Int(f, 1, day) && Int(f, 2, year)) {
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
        m_Staged.__savedDate = (text + time).substr(0, kDateMax);
      }
    }
  } else if (name == "\\WINLOC") {
    QxfFields f;
    if (m_Lexer.ReadParameters(f) && f.size() == 4) {
      std::int32_t v = 0;
      std::int16_t* sides[4] = {&m_Staged.__winLocation.top, &m_Staged.__winLocation.left,
                                &m_Staged.__winLocation.bottom, &m_Staged.__winLocation.right};
      int read = 0;
      for (; read < 4 && Int(f, static_cast<std::size_t>(read), v); ++read) *sides[read] = static_cast<std::int16_t>(v);
      if (read == 4) MoveRectInsideScreenBound(m_Staged.__winLocation, 0, kWindowTopMargin);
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
  const double v = m_Staged.__docVersion;
  // A text with a version numbers its style rows in the stored order. The
  // staged rows start as the live defaults, so they are put into the stored
  // order first: rows the text does not carry then come back to their own
  // live place when the table is put into the live order below.
  if (v > 0) {
    STYLE_TABLE live[kStyleCount];
    std::copy(std::begin(m_Staged.__style_tbl), std::end(m_Staged.__style_tbl), live);
    for (int s = 0; s < kStyleCount; ++s) m_Staged.__style_tbl[s] = live[LiveRowOfStored(s)];
  }
  {
    QxfLexer::Window window(m_Lexer, start, length);
    if (m_Eqn.m_ColorTable) m_Eqn.m_ColorTable->resetTransferedIndexCount();
    while (eq_load_item()) {
    }
  }
  if (m_Eqn.m_ColorTable && m_Eqn.m_ColorTable->getUsedCount() == 0 && !m_Staged.__isLoadHeaderOnly) {
    m_Eqn.m_ColorTable->setDefaultDocumentColor();
  }

  auto& gap = m_Staged.__gap_tbl;
  if (v > kGapRowsAfterVersion && v < kOldGapSwitchesBelow) {
    gap[11][10] = static_cast<std::int8_t>(gap[11][10] | ((2 * gap[11][1]) & 6));
    gap[11][1] = gap[0][0];
    m_Staged.space(SpacingEntry::kSuperscriptAboveInk) =
        CEqn::m_FactoryEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kSuperscriptAboveInk)];
  }
  if (v > 0 && v < kCombinedStyleRowsBelow) {
    m_Staged.__style_tbl[30] = m_Staged.__style_tbl[0];
    m_Staged.__style_tbl[31] = m_Staged.__style_tbl[10];
    m_Staged.__style_tbl[32] = m_Staged.__style_tbl[20];
  }
  if (v > 0) {
    // Stored order to live order.
    STYLE_TABLE stored[kStyleCount];
    std::copy(std::begin(m_Staged.__style_tbl), std::end(m_Staged.__style_tbl), stored);
    for (int s = 0; s < kStyleCount; ++s) m_Staged.__style_tbl[LiveRowOfStored(s)] = stored[s];
  }
  if (v < kDecorationSwitchFromVersion) m_Staged.space(SpacingEntry::kDecorationFirstBoxSwitch).m_Value = 0;
  return true;
}

bool QxfReader::eq_load_item() {
  std::string name;
  if (!m_Lexer.get_command(name)) return false;
  const double v = m_Staged.__docVersion;
  QxfFields f;
  auto params = [&] { return m_Lexer.ReadParameters(f); };

  if (name == "\\STYLE" || name == "\\st") {
    std::int32_t row = 0, face = 0, u1 = 0, u2 = 0;
    float v1 = 0, v2 = 0;
    if (!params() || f.size() < 3 || !Int(f, 0, row)) return true;
    if (!QxfLexer::is_null_string(f[2]) && !ParseInt(f[2], face)) return true;
    if (f.size() >= 4 && !(Int(f, 3, u1) && Float(f, 4, v1))) return true;
    if (f.size() >= 6 && !(Int(f, 5, u2) && Float(f, 6, v2))) return true;
    if (row < 0 || row >= kStyleCount) return true;
    STYLE_TABLE& r = m_Staged.__style_tbl[row];
    if (row < 33 || row > 35) {
      std::string fontName = f[1].empty() ? std::string(vorne::kSystemFontName) : f[1].substr(0, kShortNameMax);
      unsigned char pascal[256];
      SetPascal(pascal, kFontNameSlotBytes, fontName);
      if (face != 0 && IsProgramFontName(fontName) && eq_font_service().is_opentype(pascal)) {
        fontName = (fontName + FaceSuffix(face)).substr(0, kShortNameMax);
        face = 0;
        SetPascal(pascal, kFontNameSlotBytes, fontName);
      }
      if (!fontName.empty() && !eq_font_service().family_exists(pascal)) {
        unsigned char full[256] = {};
        std::int16_t fullFace = static_cast<std::int16_t>(face);
        if (eq_font_service().expand_full_name(pascal, static_cast<std::int16_t>(face), full, fullFace) &&
            full[0] < kFontNameSlotBytes) {
          std::memcpy(pascal, full, full[0] + 1u);
          face = fullFace;
        }
      }
      SetPascal(r.m_FontName, kFontNameSlotBytes, PascalText(pascal));
      r.m_Face = static_cast<std::int16_t>(face);
    } else {
      r.m_Face = 0;
    }
    r.m_SizeChange = HUnit(static_cast<char>(u1), v1);
    r.m_BaseShift = HUnit(static_cast<char>(u2), v2);
  } else if (name == "\\SIZE" || name == "\\sz" || name == "\\SPACING" || name == "\\sp") {
    bool size = name == "\\SIZE" || name == "\\sz";
    std::int32_t index = 0, unit = 0;
    float value = 0;
    if (!params() || f.size() < 3 || !Int(f, 0, index) || !Int(f, 1, unit) || !Float(f, 2, value)) return true;
    int count = size ? kSizeCount : kSpaceEntryCount;
    if (index < 0 || index >= count) return true;
    HUnit entry(static_cast<char>(unit), value);
    if (size) {
      m_Staged.__size_tbl[index] = entry;
    } else {
      m_Staged.__space_tbl[index] = entry;
      if (index == SpacingIndex(SpacingEntry::kRuleThickness) && v < kIntegralRingPenFromVersion)
        m_Staged.space(SpacingEntry::kIntegralRingPen) = entry;
      if (index == SpacingIndex(SpacingEntry::kIntegralRaise) && v <= kIntegralRaiseAfterVersion)
        m_Staged.space(SpacingEntry::kIntegralRaise) = HUnit(kUnitPercent, 0);
    }
  } else if (name == "\\GAP" && v > kGapRowsAfterVersion) {
    std::int32_t row = 0;
    if (!params() || f.size() != 12 || !Int(f, 0, row)) return true;
    for (int c = 0; c < kRelationCols; ++c) {
      std::int32_t value = 0;
      if (!Int(f, static_cast<std::size_t>(c + 1), value)) break;
      if (row >= 0 && row < kRelationRows && value >= 0) m_Staged.__gap_tbl[row][c] = static_cast<std::int8_t>(value);
    }
  } else if (name == "\\FONT") {
    std::int32_t number = 0;
    if (!params() || f.size() < 2 || !Int(f, 0, number) || QxfLexer::is_null_string(f[1])) return true;
    std::string fontName = f[1].substr(0, kLongNameMax);
    if (m_Fonts.Insert(number, fontName)) {
      unsigned char pascal[256];
      SetPascal(pascal, sizeof pascal, fontName);
      if (!eq_font_service().family_exists(pascal)) {
        if (!m_Staged.g_missing_doc_fonts.empty()) m_Staged.g_missing_doc_fonts += ", ";
        m_Staged.g_missing_doc_fonts += fontName;
      }
    }
  } else if (name == "\\GLYPH") {
    params();
  } else if (name == "\\ROOT") {
    float root[5];
    if (!params() || f.size() < 5) return true;
    for (int i = 0; i < 5; ++i) {
      if (!Float(f, static_cast<std::size_t>(i), root[i])) return true;
    }
    std::copy(root, root + 5, m_Staged.__root_tbl);
  } else if (name == "\\QXFONTS" || name == "\\qxf") {
    std::int32_t index = 0;
    if (!params() || f.size() < 2 || !Int(f, 0, index) || QxfLexer::is_null_string(f[1])) return true;
    if (index < 0 || index >= kFontSlotCount) return true;
    SetPascal(m_Staged.__qxfont_tbl[index], kFontNameSlotBytes, f[1].substr(0, kShortNameMax));
    CEqn::FIX_VARF_FONT_NAME(m_Staged.__qxfont_tbl[index], index);
  } else if (name == "\\CLR" && !m_Staged.__isLoadHeaderOnly) {
    COLOR_UNIT c{};
    std::int32_t uid = 0, model = 0, kind = 0, entry = 1, value[4] = {};
    float tint = 0;
    if (!params() || f.size() < 9 || !Int(f, 0, uid)) return true;
    SetPascal(c.name, sizeof c.name, QxfLexer::is_null_string(f[1]) ? std::string("?") : f[1].substr(0, kShortNameMax));
    if (!Int(f, 2, model) || !Int(f, 3, kind)) return true;
    for (int i = 0; i < 4; ++i) {
      if (!Int(f, static_cast<std::size_t>(4 + i), value[i])) return true;
    }
    if (!Float(f, 8, tint)) return true;
    if (f.size() >= 10 && !Int(f, 9, entry)) return true;
    c.uid = uid;
    c.model = static_cast<std::int16_t>(model);
    c.kind = static_cast<std::int16_t>(kind);
    for (int i = 0; i < 4; ++i) c.value[i] = static_cast<std::uint16_t>(value[i]);
    c.tint = tint;
    c.entryMode = static_cast<std::int16_t>(entry);
    if (model == kColorModelRGB || model == kColorModelHexRGB) {
      c.red = c.value[0], c.green = c.value[1], c.blue = c.value[2];
    } else if (model == kColorModelCMYK) {
      std::uint16_t rgb[3];
      ConvertCMYKtoRGB(c.value, rgb);
      c.red = rgb[0], c.green = rgb[1], c.blue = rgb[2];
    } else if (model == kColorModelGray) {
      c.red = c.green = c.blue = c.value[0];
    }
    AddColor(c);
    m_Staged.__isNewColorLoaded = true;
  } else if (name == "\\COLOR" && !m_Staged.__isLoadHeaderOnly && !m_Staged.__isNewColorLoaded) {
    COLOR_UNIT c{};
    std::int32_t uid = 0;
    float tint = 0;
    if (!params() || f.size() < 6 || !Int(f, 0, uid)) return true;
    SetPascal(c.name, sizeof c.name, QxfLexer::is_null_string(f[1]) ? std::string("?") : f[1].substr(0, kShortNameMax));
    std::uint16_t rgb[3];
    for (int i = 0; i < 3; ++i) {
      const std::string& field = f[2 + static_cast<std::size_t>(i)];
      if (field.find('.') != std::string::npos) {
        float component = 0;
        if (!Float(f, 2 + static_cast<std::size_t>(i), component)) return true;
        rgb[i] = static_cast<std::uint16_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 65535.0));
      } else {
        std::int32_t component = 0;
        if (!Int(f, 2 + static_cast<std::size_t>(i), component)) return true;
        rgb[i] = static_cast<std::uint16_t>(component);
      }
    }
    if (!Float(f, 5, tint)) return true;
    c.uid = uid;
    c.model = kColorModelRGB;
    c.kind = 1;
    c.red = rgb[0], c.green = rgb[1], c.blue = rgb[2];
    c.value[0] = rgb[0], c.value[1] = rgb[1], c.value[2] = rgb[2], c.value[3] = 0;
    c.tint = tint;
    c.entryMode = 1;
    AddColor(c);
  } else if (name == "\\BKCLR") {
    m_Staged.__backcolor = 0;
    std::string body;
    std::int32_t value = 0;
    if (m_Lexer.get_body('(', ')', body) && ParseInt(body, value) && value > 1) m_Staged.__backcolor = value;
  } else if (name == "\\ARROWLEFT" || name == "\\al") {
    if (params() && v > kArrowsFromVersion)
      LoadGlyph(f, m_Staged.__DefaultLeftArrowGlyph, m_Staged.__DefaultLeftArrowGlyphTbl, m_Staged.leftArrowLoaded);
  } else if (name == "\\ARROWRIGHT" || name == "\\ar") {
    if (params() && v > kArrowsFromVersion)
      LoadGlyph(f, m_Staged.__DefaultRightArrowGlyph, m_Staged.__DefaultRightArrowGlyphTbl, m_Staged.rightArrowLoaded);
  } else if (name == "\\SUM" || name == "\\INT" || name == "\\VECACC" || name == "\\SHOWBASE" || name == "\\NOUCVAR") {
    std::string body;
    std::int32_t value = 0;
    if (!m_Lexer.get_body('(', ')', body) || QxfLexer::is_null_string(body) || !ParseInt(body, value)) return true;
    auto low = static_cast<std::int16_t>(value);
    if (name == "\\SUM")
      m_Staged.__sumidx = low;
    else if (name == "\\INT")
      m_Staged.__intidx = low;
    else if (name == "\\VECACC")
      m_Staged.__useGlyphVector = low;
    else if (name == "\\NOUCVAR")
      m_Staged.__noUCVarForWord = low;
    else
      m_Staged.__exportShowBaseline = value != 0;
  } else {
    m_Lexer.skip_unsupport_command();
  }
  return true;
}

void QxfReader::AddColor(const COLOR_UNIT& colour) {
  CColorTable* table = m_Eqn.m_ColorTable;
  if (!table) return;
  if (table->appendWithFixedUID(colour) != kColorUIDInUse) return;
  // The UID is taken: references to it mean an equal colour already in the
  // table, or the colour added under a new UID.
  int uid = table->hasSameColor(colour);
  if (uid < 0) {
    table->append(colour);
    uid = table->hasSameColor(colour);
  }
  if (uid >= 0) table->transferColor(static_cast<unsigned>(colour.uid), static_cast<unsigned>(uid));
}

}  // namespace qxf
