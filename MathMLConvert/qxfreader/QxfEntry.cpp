// The reader object, ReadQxf and the setting block.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/EditorHeader.h"
#include "MathMLConvert/qxfreader/QxfSettingLists.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "foundation/HUnit.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

namespace {

constexpr int kCreatorWin = 0;

// Face bits of a style row's face code, and the font-name endings that add a face.
constexpr int kStyleCodeBold = 0x1;
constexpr int kStyleCodeItalic = 0x2;
constexpr int kEntryFaceBold = 2;
constexpr int kEntryFaceItalic = 4;
constexpr int kEntryFaceBoldItalic = 6;

// Components of a "\CLR" row are 16-bit on both platforms; the colour list
// keeps them in the scale of the creator platform.
constexpr double kColorComponentMax = 65535;

bool EndsWithSuffix(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string Field(const QxfTextList& items, std::size_t i) {
  return i < items.size() ? std::string(items[i]) : std::string();
}
int IntField(const QxfTextList& items, std::size_t i) { return i < items.size() ? QxfToInt(items[i]) : 0; }
double RealField(const QxfTextList& items, std::size_t i) { return i < items.size() ? QxfToDouble(items[i]) : 0.0; }

// What the style attributes read before any read: every record unset.
const std::array<CMlAttribute, kOrdinaryStyleCount>& UnsetStyleAttributes() {
  static const std::array<CMlAttribute, kOrdinaryStyleCount> unset{};
  return unset;
}

}  // namespace

CMlQxfCore::CMlQxfCore(CMlQxfFlavour flavour, const char* className, std::int16_t warningComments)
    : m_flavour(flavour),
      m_className(className),
      m_sWarningComments(warningComments),
      m_pStyleAttributes(&UnsetStyleAttributes()) {}

CMlQxfCore::~CMlQxfCore() {
  m_pTopEquation.reset();
  m_pPreference.reset();  // clears the process-wide pointer when it is ours
}

std::string CMlQxfCore::Fn(const char* member) const { return std::string(m_className) + "::" + member; }

bool CMlQxfCore::Fail(int code, const char* member) const {
  SetError(code, Fn(member));
  return false;
}

bool CMlQxfCore::Warn(const std::string& message, const std::string& detail) {
  if (m_iWarnings >= vorne::limits::kMaxQxfWarnings) return false;
  ++m_iWarnings;
  SetWarning(message, detail);
  return true;
}

bool CMlQxfCore::GetCommandInfo(QxfTextView command, QxfCommandParts& parts) {
  if (QxfSplitCommand(command, parts)) return true;
  return Fail(kMlErrorIllegalQxf, "GetCommandInfo");
}

bool CMlQxfCore::ReadQxf(std::string qxf) {
  if (!StartRead(std::move(qxf))) return false;
  const QxfTextView text(m_strQxf);
  const std::size_t contentAt = text.find("\\CONTENT");
  if (contentAt == QxfTextView::npos) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  std::size_t position = contentAt + 8;
  QxfTextView content;
  if (!QxfGetClosedInside(kQxfBody, text, position, content) || content.empty())
    return Fail(kMlErrorIllegalQxf, "ReadQxf");
  return StartEquation() && ReadContent(content, m_pTopEquation.get()) && FinishEquation();
}

bool CMlQxfCore::StartRead(std::string qxf) {
  // The text ends at its first NUL; line ends mean nothing anywhere in it.
  // Only NULs may follow (a stored text may be padded): anything else after
  // one would be cut off without a word.
  const std::size_t nul = qxf.find('\0');
  if (nul != std::string::npos) {
    if (qxf.find_first_not_of('\0', nul) != std::string::npos) return Fail(kMlErrorIllegalQxf, "ReadQxf");
    qxf.resize(nul);
  }
  if (qxf.size() > vorne::limits::kMaxQxfTextBytes) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  m_strQxf.clear();
  m_strQxf.reserve(qxf.size());
  for (char c : qxf)
    if (c != '\r' && c != '\n') m_strQxf += c;

  m_pTopEquation.reset();
  m_pPreference.reset();
  m_information = CMlInformation();
  m_pPreference = std::make_shared<CMlPreference>();
  m_pTopEquation = std::make_unique<CMlTopEquation>();
  if (!IsMathML()) CMlBase::m_pPreference = m_pPreference.get();
  ResetMatrixLine();
  m_iDepth = 0;
  m_iWarnings = 0;

  if (!ReadCreator()) return false;

  const QxfTextView text(m_strQxf);
  const std::size_t settingAt = text.find("\\SETTING");
  if (settingAt == QxfTextView::npos) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  const std::size_t blockStart = settingAt + 8;
  std::size_t position = blockStart;
  QxfTextView settings;
  // The MathML export only reads the lists, so texts with one setting block share them.
  auto kept = IsMathML() ? KeptSettingLists(text, blockStart, m_iPlatform, settings) : nullptr;
  if (kept) {
    m_pPreference = std::move(kept);
  } else {
    // A block that never closes is not a whole equation.
    if (!QxfGetClosedInside(kQxfBody, text, position, settings) || settings.empty())
      return Fail(kMlErrorIllegalQxf, "ReadQxf");
    if (!ReadSettingRows(settings)) return false;
    if (IsMathML()) KeepSettingLists(text, blockStart, position, settings, m_iPlatform, m_pPreference);
  }
  return true;
}

bool CMlQxfCore::StartEquation() {
  if (m_flavour == CMlQxfFlavour::kLatex) m_pPreference->InitLatexFontSize();
  // The attributes come from the lists alone: a kept header's lists give
  // what they gave the first time.
  if (m_pHeaderStyles != nullptr && m_pHeaderStyles->built) {
    m_pStyleAttributesOwner = m_pHeaderStyles;
    m_pStyleAttributes = &m_pHeaderStyles->styles;
    m_pTopEquation->SetAttribute(m_pHeaderStyles->root);
    m_uiNormalColour = m_pHeaderStyles->root.m_uiColor;
    return true;
  }
  m_pStyleAttributesOwner.reset();
  if (!m_pOwnStyleAttributes) m_pOwnStyleAttributes = std::make_unique<StyleAttributes>();
  m_pStyleAttributes = m_pOwnStyleAttributes.get();
  if (!BuildStyleAttributes()) return false;
  m_uiNormalColour = m_pTopEquation->GetAttribute().m_uiColor;
  if (m_pHeaderStyles != nullptr) {
    m_pHeaderStyles->styles = *m_pOwnStyleAttributes;
    m_pHeaderStyles->root = m_pTopEquation->GetAttribute();
    m_pHeaderStyles->built = true;
  }
  return true;
}

bool CMlQxfCore::FinishEquation() {
  // The sizes come from the lists alone, as the style attributes: a kept
  // header's lists give what they gave the first time.
  EditorStyleAttributes* kept = m_pHeaderStyles.get();
  if (kept == nullptr || !kept->scriptSizesRead) {
    double size1 = 0, size2 = 0;
    std::string unit1, unit2;
    if (!ReadFontSizeChecked(EQSIZE_SUB, size1, unit1)) return false;
    if (!ReadFontSizeChecked(EQSIZE_SUBSUB, size2, unit2)) return false;
    if (kept == nullptr) {
      ApplyScriptSizes(size1, unit1, size2, unit2);
      return true;
    }
    kept->scriptSize = size1;
    kept->scriptUnit = std::move(unit1);
    kept->scriptScriptSize = size2;
    kept->scriptScriptUnit = std::move(unit2);
    kept->scriptSizesRead = true;
  }
  ApplyScriptSizes(kept->scriptSize, kept->scriptUnit, kept->scriptScriptSize, kept->scriptScriptUnit);
  return true;
}

void CMlQxfCore::ApplyScriptSizes(double size1, const std::string& unit1, double size2, const std::string& unit2) {
  if (!IsMathML()) return;
  int level = 1;
  m_pTopEquation->SetMathMLScriptFontSize(level, size1, unit1, size2, unit2);
}

bool CMlQxfCore::ReadCreator() {
  const QxfTextView text(m_strQxf);
  const std::size_t at = text.find("\\CREATOR");
  if (at == QxfTextView::npos) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  std::size_t position = at + 8;
  const QxfTextView creator = QxfGetInside(kQxfParameters, text, position);
  if (creator.empty()) return Fail(kMlErrorIllegalQxf, "ReadQxf");

  const std::size_t lastBlank = creator.rfind(' ');
  if (lastBlank == QxfTextView::npos || lastBlank == 0) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  const std::size_t blankBefore = creator.rfind(' ', lastBlank - 1);
  if (blankBefore == QxfTextView::npos) return Fail(kMlErrorIllegalQxf, "ReadQxf");
  const QxfTextView versionWord = creator.substr(lastBlank + 1);
  const QxfTextView platformWord = creator.substr(blankBefore + 1, lastBlank - blankBefore - 1);

  if (platformWord == "Win")
    m_iPlatform = kCreatorWin;
  else if (platformWord == "Mac")
    m_iPlatform = kPlatformMac;
  else
    return Fail(kMlErrorVersionNotSupported, IsMathML() ? "ReadQxf 1" : "ReadQxf");

  if (!m_information.SetVersion(m_iPlatform, std::string(versionWord)))
    return Fail(kMlErrorVersionNotSupported, IsMathML() ? "ReadQxf 2" : "ReadQxf");
  m_iVersion = static_cast<std::int16_t>(m_information.GetVersionNumber());
  return true;
}

// The long and the short keyword of a row read alike, whichever the
// options of the writer chose: the text does not say which it used.
bool CMlQxfCore::ReadSettingRows(QxfTextView settings) {
  enum RowKind { kStyle, kSize, kSpacing, kProgramFont, kFont };
  struct RowKeyword {
    RowKind kind;
    std::string_view longForm;
    std::string_view shortForm;  // empty when the row has only the long keyword
  };
  // clang-format off
  static constexpr RowKeyword kRows[] = {
      {kStyle, "\\STYLE", "\\st"},       {kSize, "\\SIZE", "\\sz"},    {kSpacing, "\\SPACING", "\\sp"},
      {kProgramFont, "\\QXFONTS", "\\qxf"}, {kFont, "\\FONT", ""},
  };
  // clang-format on
  for (const RowKeyword& row : kRows) {
    // Rows of one kind are read in the order they stand, in either form.
    auto nextOf = [&settings](std::string_view keyword, std::size_t from) {
      return keyword.empty() ? QxfTextView::npos : settings.find(keyword, from);
    };
    std::size_t nextLong = nextOf(row.longForm, 0);
    std::size_t nextShort = nextOf(row.shortForm, 0);
    for (;;) {
      const bool isShort = nextShort < nextLong;
      const std::size_t at = isShort ? nextShort : nextLong;
      if (at == QxfTextView::npos) break;
      std::size_t position = at + (isShort ? row.shortForm : row.longForm).size();
      const QxfTextView list = QxfGetInside(kQxfParameters, settings, position);
      if (list.empty()) return Fail(kMlErrorIllegalQxf, "ReadQxf");
      if (nextLong < position) nextLong = nextOf(row.longForm, position);
      if (nextShort < position) nextShort = nextOf(row.shortForm, position);
      const QxfTextList items = QxfSplitString(list);
      // clang-format off
      switch (row.kind) {
        case kStyle: m_pPreference->SetStyle({IntField(items, 0), Field(items, 1), IntField(items, 2)}); break;
        case kSize: m_pPreference->SetFontSize({IntField(items, 0), IntField(items, 1), RealField(items, 2)}); break;
        case kSpacing: {
          st_spacing spacing;
          spacing.number = IntField(items, 0);
          spacing.values[0] = IntField(items, 1);
          spacing.values[1] = IntField(items, 2);
          m_pPreference->SetSpacing(spacing);
          break;
        }
        case kProgramFont: m_pPreference->SetQXFonts({IntField(items, 0), Field(items, 1)}); break;
        case kFont: m_pPreference->SetFontName({IntField(items, 0), Field(items, 1)}); break;
      }
      // clang-format on
    }
  }
  return ReadColorRows(settings);
}

// Colours come as "\COLOR" rows (number, name, red, green, blue, fourth, in
// the creator platform's scale) or, from the current editor, as "\CLR" rows
// (number, name, model, a value, four 16-bit components, tint). As in the
// editor, a "\COLOR" row counts only before the first "\CLR" row.
bool CMlQxfCore::ReadColorRows(QxfTextView settings) {
  const std::size_t firstClr = settings.find("\\CLR");
  std::size_t search = 0;
  for (;;) {
    const std::size_t colorAt = settings.find("\\COLOR", search);
    const std::size_t clrAt = settings.find("\\CLR", search);
    if (colorAt == QxfTextView::npos && clrAt == QxfTextView::npos) break;
    const bool isClr = clrAt < colorAt;
    const std::size_t at = isClr ? clrAt : colorAt;
    std::size_t position = at + (isClr ? 4 : 6);
    const QxfTextView list = QxfGetInside(kQxfParameters, settings, position);
    search = position > at ? position : at + 1;
    const QxfTextList items = QxfSplitString(list);
    if (!isClr) {
      if (list.empty()) return Fail(kMlErrorIllegalQxf, "ReadQxf");
      if (firstClr != QxfTextView::npos && at > firstClr) continue;
      st_color color;
      color.number = IntField(items, 0);
      color.name = Field(items, 1);
      color.red = RealField(items, 2);
      color.green = RealField(items, 3);
      color.blue = RealField(items, 4);
      color.fourth = RealField(items, 5);
      m_pPreference->SetColor(color);
      continue;
    }
    if (items.size() < qxf::kColorRowLeastItems) continue;  // the editor skips such a row too
    double component[qxf::kColorRowComponentCount];
    for (std::size_t i = 0; i < qxf::kColorRowComponentCount; ++i)
      component[i] = IntField(items, qxf::kColorRowFirstComponent + i);
    double red = 0, green = 0, blue = 0;
    // clang-format off
    switch (IntField(items, qxf::kColorRowModel)) {
      case kColorModelRGB:
      case kColorModelHexRGB:
        red = component[0];
        green = component[1];
        blue = component[2];
        break;
      case kColorModelCMYK: {
        const double black = 1 - component[3] / kColorComponentMax;
        red = (kColorComponentMax - component[0]) * black;
        green = (kColorComponentMax - component[1]) * black;
        blue = (kColorComponentMax - component[2]) * black;
        break;
      }
      case kColorModelGray: red = green = blue = component[0]; break;
      default: break;
    }
    // clang-format on
    st_color color;
    color.number = IntField(items, qxf::kColorRowNumber);
    color.name = Field(items, qxf::kColorRowName);
    const double scale = m_iPlatform == kCreatorWin ? 1 / kColorComponentMax : 1.0;
    color.red = red * scale;
    color.green = green * scale;
    color.blue = blue * scale;
    color.fourth = RealField(items, qxf::kColorRowTint);
    m_pPreference->SetColor(color);
  }
  return true;
}

// A size row whose unit code is unknown is malformed text like a missing one.
bool CMlQxfCore::ReadFontSizeChecked(int index, double& value, std::string& unit) {
  st_fontsize record;
  if (m_pPreference->GetFontSize(index, record) && (record.unit < kUnitPercent || record.unit > kUnitPica)) {
    SetError(kMlErrorIllegalQxf, "CMlPreference::GetFontSize");
    return false;
  }
  return m_pPreference->GetFontSize(index, value, unit);
}

bool CMlQxfCore::BuildStyleAttributes() {
  double size0 = 0;
  std::string unit0;
  if (!ReadFontSizeChecked(EQSIZE_FULL, size0, unit0)) return false;
  std::uint32_t rgb0 = 0;
  m_pPreference->GetColor(0, rgb0, m_iPlatform);

  for (int k = 0; k < kOrdinaryStyleCount; ++k) {
    CMlAttribute& style = (*m_pOwnStyleAttributes)[k];
    st_style row;
    if (!m_pPreference->GetStyle(k, row)) {
      style.m_bExist = false;
      continue;
    }
    int face = 0;
    if (row.face & kStyleCodeBold) face |= kEntryFaceBold;
    if (row.face & kStyleCodeItalic) face |= kEntryFaceItalic;
    if (EndsWithSuffix(row.fontName, " Bold Italic")) face = kEntryFaceBoldItalic;
    if (EndsWithSuffix(row.fontName, " Italic")) face |= kEntryFaceItalic;
    if (EndsWithSuffix(row.fontName, " Bold")) face |= kEntryFaceBold;
    style.m_bExist = true;
    style.m_iNudgeX = 0;
    style.m_iNudgeY = 0;
    style.m_uiColor = rgb0;
    style.m_iColorIndex = 0;
    style.m_strSizeUnit.clear();
    style.m_dSize = -1;
    style.m_iFace = face;
    style.m_strFontName = row.fontName;
    style.m_iFontIndex = -1;
    style.m_iStyle = -1;
  }

  CMlAttribute root;
  root.m_bExist = true;
  root.m_uiColor = rgb0;
  root.m_dSize = size0;
  root.m_strSizeUnit = IsMathML() ? unit0 : std::string();
  root.m_iFace = 0;
  root.m_iFontIndex = -1;
  root.m_iStyle = -1;
  m_pTopEquation->SetAttribute(root);
  return true;
}
