// Character runs as read, with the automatic styles of "\C" characters.
#include "model/CEqPref.h"
#include "model/EqCreate.h"
#include "model/EqNewNode.h"
#include "model/EqTree.h"
#include "model/FunctionNameStarts.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfText.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Utf8.h"
#include "model/UnicodeCharacter.h"

#include <cstring>
#include <vector>

namespace qxf {
namespace {

constexpr unsigned char kQuestionMark = '?';
constexpr int kOldGreekIdentifier = 48;
constexpr int kNewGreekIdentifier = 673;
constexpr int kGreekStyleRow = 3;
constexpr unsigned char kLastWideHighByte = 4;

bool IsDigitByte(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetterByte(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDashCode(unsigned c) { return c == 0x2D || c == 0xD0 || c == 0xD1 || c == 0x12D || c == 0x1D0 || c == 0x1D1; }

// Builds a chain of characters, freeing what was made when a step fails.
class Chain {
 public:
  ~Chain() {
    if (m_First) eq_delete_list(m_First);
  }
  // `node` is a new one, in no list and under no parent, as are the nodes
  // of the chain: joining the two links is all there is to appending it.
  void Append(CEq* node) {
    if (!m_First)
      m_First = node;
    else {
      m_Last->m_Next = node;
      node->m_Prev = m_Last;
    }
    m_Last = node;
  }
  CEq* Last() const { return m_Last; }
  CEq* Release() {
    CEq* first = m_First;
    m_First = m_Last = nullptr;
    return first;
  }

 private:
  CEq* m_First = nullptr;
  CEq* m_Last = nullptr;
};

}  // namespace

void QxfReader::ApplyRunGroup(CEq* node, const EQATTRIB& a, EQSIZE size, bool fontClearsStyle) {
  node->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  node->m_Size = (a.setMask & EQF_SIZE) ? a.size : size;
  if (a.setMask & EQF_CLASS) node->m_Class = static_cast<std::uint16_t>(a.spacingClass);
  if (a.setMask & EQF_FONT) {
    if (const std::string* name = m_Fonts.NameOf(a.fontNumber)) {
      node->m_CharInfo.m_FontName.ncopy(name->data(), static_cast<long>(name->size()));
    }
    // A chosen font replaces the style's font; a style the group names
    // itself is kept, so that what was written reads back.
    if (fontClearsStyle && !(a.setMask & EQF_STYLE)) node->m_Style = EQSTYLE_DEFAULT;
  }
  if (a.setMask & EQF_FACE) node->m_CharInfo.m_Face = static_cast<std::int16_t>(a.face);
  if ((a.setMask & EQF_FONTSIZE) && a.fontSize > 0) node->m_CharInfo.m_PointSize = a.fontSize;
  if (a.setMask & EQF_COLOR) node->m_Color = static_cast<std::int32_t>(a.color);
  node->m_Flags |= a.setMask;
}

void QxfReader::ApplyGroupOrNone(CEq* node, const EQATTRIB& a, EQSIZE size) {
  // Most runs are written without a group: of it only the nudge and the
  // run's size are put on each character.
  if (a.setMask == 0) {
    node->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
    node->m_Size = size;
    return;
  }
  ApplyRunGroup(node, a, size, true);
}

bool QxfReader::ReadRunHead(EQATTRIB& a, unsigned mask, QxfFields& fields) {
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, mask);
  return m_Lexer.ReadParameters(fields);
}

CEq* QxfReader::eq_load_char(EQSIZE size) {
  EQATTRIB a;
  QxfFields fields;
  if (!ReadRunHead(a, kMaskRun, fields)) return nullptr;
  return BuildCharRun(a, fields, size);
}

CEq* QxfReader::BuildCharRun(const EQATTRIB& a, std::span<const std::string> fields, EQSIZE size) {
  const int A = CEqPref::sAutoApplyStyle;
  // The run's size, and whether the automatic styles reach characters of
  // that size: the same for every character of the run.
  const EQSIZE S = (a.setMask & EQF_SIZE) ? static_cast<EQSIZE>(a.size) : size;
  const bool gate = !((S == 1 && !(A & 0x08)) || (S == 2 && !(A & 0x10)) || (S == 3 && !(A & 0x20)));
  Chain chain;
  for (const std::string& field : fields) {
    std::size_t i = 0;
    while (i < field.size()) {
      long functionIndex = -1, length = 1;
      long found = 0;
      // The pair test first: most letters begin no name, and the lookup is not called for them.
      const auto first = static_cast<unsigned char>(field[i]), second = static_cast<unsigned char>(field[i + 1]);
      bool function = (A & 0x01) && FunctionNameBeginnings().MayBegin(first, second) &&
                      CEqn::eq_is_function_str(field.c_str() + i, found, length) && length > 0;
      if (function)
        functionIndex = found;
      else
        length = 1;
      std::size_t groupEnd = std::min(field.size(), i + static_cast<std::size_t>(length));
      while (i < groupEnd) {
        unsigned char b = static_cast<unsigned char>(field[i++]);
        unsigned code = b;
        if (b >= 1 && b <= kLastWideHighByte) {
          if (i >= field.size()) continue;  // a high byte without its low byte
          code = b * 256u + static_cast<unsigned char>(field[i++]);
        }
        // Every character's style is set below: it is made without the
        // first style a new character would be given. Made inline, once
        // for every kind of character: a run makes a node per character.
        EQCHAR charClass = EQCHAR_SINGLE;
        unsigned nodeCode = code;
        if (b == '=' || b == '+') {
          charClass = EQCHAR_SYMBOL;
          nodeCode = b == '=' ? kRowEqual : kRowPlus;
        }
        CEq* node = eq_new_char_node(charClass, static_cast<unsigned short>(nodeCode), EQSTYLE_DEFAULT);
        if (!node) return nullptr;
        if (a.setMask & EQF_STYLE) {
          node->m_Style = a.style;
        } else {
          // Past a function name, letters (most characters) are told
          // first: no digit, operator or dash is a letter, so the order of
          // the tests after that is free.
          if ((A & 0x01) && function) {
            node->m_Style = gate ? EQSTYLE_FUNCTION : EQSTYLE_DEFAULT;
            node->m_Data.m_Char.m_FunctionIdx = static_cast<std::int32_t>(functionIndex);
          } else if ((A & 0x02) && IsLetterByte(b)) {
            CEq* wordEnd = chain.Last() ? chain.Last() : node;
            if (!gate)
              node->m_Style = EQSTYLE_DEFAULT;
            else if (Staging().__noUCVarForWord && CEqn::isFirstCharUpperForWord(wordEnd))
              node->m_Style = EQSTYLE_DEFAULT;
            else
              node->m_Style = EQSTYLE_VARIABLE;
          } else if ((A & 0x04) && IsDigitByte(b)) {
            node->m_Style = gate ? EQSTYLE_NUMBER : EQSTYLE_DEFAULT;
          } else if (b == '+' || b == '<' || b == '=' || b == '>') {
            node->m_Style = EQSTYLE_OPERATOR;
          } else if (IsDashCode(code)) {
            node->m_Style = EQSTYLE_TEXT;
          } else {
            node->m_Style = EQSTYLE_DEFAULT;
          }
        }
        ApplyGroupOrNone(node, a, size);
        chain.Append(node);
      }
    }
  }
  return chain.Release();
}

CEq* QxfReader::eq_load_unicode(EQSIZE size) {
  EQATTRIB a;
  QxfFields fields;
  if (!ReadRunHead(a, kMaskRun, fields)) return nullptr;
  Chain chain;
  std::vector<char32_t> points;
  for (const std::string& field : fields) {
    std::int32_t point = 0;
    if (QxfLexer::is_null_string(field) || !ParseInt(field, point)) return nullptr;
    points.push_back(point < 0 ? 0 : static_cast<char32_t>(point));
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    char32_t point = points[i];
    // A character beyond the basic plane written as a UTF-16 pair is one.
    if (vorne::IsHighSurrogate(point) && i + 1 < points.size() && vorne::IsLowSurrogate(points[i + 1]))
      point = vorne::JoinSurrogates(point, points[++i]);
    // A character with a Mac OS Roman byte stays the single-byte character
    // it always was; any other keeps its code point; a number that names no
    // character reads as "?".
    const unsigned short code = vorne::UnicodeToMacRoman(static_cast<std::uint32_t>(point));
    CEq* node = nullptr;
    if (code != 0)
      node = eq_create_node(EQCHAR_SINGLE, code);
    else if (vorne::IsCharacterCodePoint(point))
      node = eq_create_node_unicode(point);
    else
      node = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(kQuestionMark));
    if (!node) return nullptr;
    node->m_Style = (a.setMask & EQF_STYLE) ? a.style : EQSTYLE_TEXT;
    ApplyRunGroup(node, a, size, true);
    chain.Append(node);
  }
  return chain.Release();
}

CEq* QxfReader::eq_load_word(EQSIZE size) {
  EQATTRIB a;
  QxfFields fields;
  if (!ReadRunHead(a, kMaskRun, fields)) return nullptr;
  Chain chain;
  for (const std::string& field : fields) {
    for (std::size_t i = 0; i + 1 < field.size(); i += 2) {
      unsigned code = static_cast<unsigned char>(field[i]) * 256u + static_cast<unsigned char>(field[i + 1]);
      CEq* node = eq_create_node(EQCHAR_DOUBLE, static_cast<unsigned short>(code));
      if (!node) return nullptr;
      node->m_Style = (a.setMask & EQF_STYLE) ? a.style : EQSTYLE_TEXT;
      ApplyRunGroup(node, a, size, false);
      chain.Append(node);
    }
  }
  return chain.Release();
}

CEq* QxfReader::eq_load_symbol(EQSIZE size) {
  EQATTRIB a;
  QxfFields fields;
  if (!ReadRunHead(a, kMaskSymbolRun, fields)) return nullptr;
  std::vector<std::int32_t> identifiers;
  for (const std::string& field : fields) {
    std::int32_t id = 0;
    if (QxfLexer::is_null_string(field) || !ParseInt(field, id)) return nullptr;
    identifiers.push_back(id);
  }
  return BuildSymbolRun(a, identifiers, size);
}

CEq* QxfReader::BuildSymbolRun(const EQATTRIB& a, std::span<const std::int32_t> identifiers, EQSIZE size) {
  const double v = Staging().__docVersion;
  // Old documents named the Greek letter of identifier 48 by its place in the Greek font.
  // A text that names no version at all is the conversion engine's, which
  // writes today's identifiers (48 is the capital upsilon).
  const bool versioned = v > 0;
  const bool oldDocument = versioned && (Staging().__isWinFormat ? v < 4.1 : v < 4.21);
  // The Greek font's name is read only where it can matter.
  const auto namesOldGreekPlaces = [&] {
    const std::string greekFont = PascalText(Staging().__style_tbl[kGreekStyleRow].m_FontName).substr(0, 8);
    return greekFont == "QXa Gree" || greekFont == "TS Greek";
  };
  Chain chain;
  for (std::int32_t id : identifiers) {
    if (id == kOldGreekIdentifier && oldDocument && namesOldGreekPlaces()) id = kNewGreekIdentifier;
    long row = SymbolRow(id);
    CEq* node = row < 0 ? eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(kQuestionMark))
                        : eq_create_node(EQCHAR_SYMBOL, static_cast<unsigned short>(row));
    if (!node) return nullptr;
    ApplyGroupOrNone(node, a, size);
    chain.Append(node);
  }
  return chain.Release();
}

}  // namespace qxf
