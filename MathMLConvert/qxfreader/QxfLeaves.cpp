// Leaves: "\C" character runs, "\W" two-byte characters, "\S" symbols and
// "\u" Unicode characters, with the faces their style attributes give them.
#include <algorithm>
#include <array>
#include <cstdint>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/text/Utf8.h"

namespace {

// Style attributes chosen by the kind of a character or symbol.
constexpr int kLeafFacePlain = 1;
constexpr int kLeafFaceItalic = 4;
constexpr std::size_t kTwoByteWidth = 2;
// What a number that names no character stands for once read.
constexpr std::uint32_t kUnicodeStandIn = '?';

// A negative number names no character (0 is no character either).
std::uint32_t CodePointOf(int number) { return number < 0 ? 0 : static_cast<std::uint32_t>(number); }

// The style of each byte, looked up: every character of every run is asked.
constexpr auto kCharacterStyles = [] {
  std::array<std::uint8_t, 256> styles{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      styles[c] = EQSTYLE_VARIABLE;
    else if (c >= '0' && c <= '9')
      styles[c] = EQSTYLE_NUMBER;
    else
      styles[c] = EQSTYLE_DEFAULT;
  }
  return styles;
}();

int CharacterStyle(char c) { return kCharacterStyles[static_cast<unsigned char>(c)]; }

int SymbolStyle(int id) {
  if (CMlEntities::IsUpperGreek(id)) return EQSTYLE_UCGREEK;
  if (CMlEntities::IsLowerGreek(id)) return EQSTYLE_LCGREEK;
  return EQSTYLE_DEFAULT;
}

bool IsStyleIndex(int style) { return style >= 0 && style < kOrdinaryStyleCount; }

// The characters of all parameters in order, escapes resolved.
std::string CharactersOf(const QxfTextList& parameters) {
  std::string characters;
  for (QxfTextView parameter : parameters)
    for (std::size_t i = 0; i < parameter.size(); ++i) {
      if (QxfTwoByteLength(parameter, i)) {
        characters += parameter[i++];  // a two-byte code: its trail byte escapes nothing
      } else if (parameter[i] == '\\' && i + 1 < parameter.size()) {
        ++i;
      }
      characters += parameter[i];
    }
  return characters;
}

}  // namespace

bool CMlQxfCore::ReadCharacter(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.empty()) return Fail(kMlErrorIllegalQxf, "ReadCharacter");
  CMlAttribute own;
  GetAttribute(attributes, own);
  AddCharacters(own, CharactersOf(items), strutMode, container);
  return true;
}

void CMlQxfCore::AddCharacters(const CMlAttribute& own, const std::string& characters, int strutMode,
                               CMlTemplate* container) {
  if (characters.empty()) return;  // only empty parameters: nothing to show

  // Rules F1 to F5 for a node whose characters are of style index k, set
  // in the node's own attribute (a copy made and then copied again would
  // cost two copies of every character's record).
  auto setAttributeFor = [&](CMlCharacter& node, int k, bool run) {
    CMlAttribute& attribute = node.GetAttribute();
    if (!own.m_bExist) {
      attribute = GetStyleAttribute(k);
      // Only a face to take off needs the look-up.
      if (run && attribute.m_iFace != 0 && CMlEntities::IsFaceNoneString(node.m_strText)) attribute.m_iFace = 0;
      return;
    }
    attribute = own;
    if (attribute.m_iStyle > 0 && (attribute.m_iStyle & kStyleProtected)) {
      attribute.m_iFace = 0;
    } else if (IsStyleIndex(attribute.m_iStyle)) {
      // Text keeps a bold or italic face of its own ("\textbf" inside
      // "\text"): the editor draws it so, and every writer shows it.
      if (attribute.m_iStyle == EQSTYLE_TEXT && (own.m_iFace & (kMlFaceBold | kMlFaceItalic)) != 0) return;
      attribute.m_iFace = GetStyleAttribute(attribute.m_iStyle).m_iFace;
      if (!IsMathML() && attribute.m_iFace == 0 && k == EQSTYLE_VARIABLE) attribute.m_iFace = kLeafFacePlain;
    } else if (attribute.m_iFace == 0) {
      // No style named (or one outside the table): the kind's style gives the face.
      attribute.m_iFace = GetStyleAttribute(k).m_iFace;
    }
  };

  const int first = CharacterStyle(characters[0]);
  // Text is one run whatever its characters ("if x", a command kept as it
  // was written): every writer then writes it as the one text it is, not
  // as letters, digits and signs each of its own.
  const bool text = own.m_bExist && own.m_iStyle == EQSTYLE_TEXT;
  const bool mixed = !text && std::any_of(characters.begin() + 1, characters.end(),
                                          [first](char c) { return CharacterStyle(c) != first; });
  if (!mixed) {
    auto* node = new CMlCharacter(characters, false, strutMode);
    container->AddChild(node);
    setAttributeFor(*node, first, true);
    return;
  }
  for (char c : characters) {
    auto* node = new CMlCharacter(std::string(1, c), false, strutMode);
    container->AddChild(node);
    setAttributeFor(*node, CharacterStyle(c), false);
  }
}

bool CMlQxfCore::ReadWord(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.empty()) return true;
  CMlAttribute unused;
  GetAttribute(attributes, unused);
  for (QxfTextView parameter : items)
    for (std::size_t i = 0; i < parameter.size(); i += kTwoByteWidth)
      container->AddChild(new CMlCharacter(std::string(parameter.substr(i, kTwoByteWidth)), true, strutMode));
  return true;
}

bool CMlQxfCore::ReadSymbol(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  CMlAttribute own;
  GetAttribute(attributes, own);
  if (items.empty()) return Fail(kMlErrorIllegalQxf, "ReadSymbol");
  std::vector<int> ids;
  ids.reserve(items.size());
  for (QxfTextView parameter : items) ids.push_back(QxfToInt(parameter));
  AddSymbols(own, ids, strutMode, container);
  return true;
}

void CMlQxfCore::AddSymbols(const CMlAttribute& own, const std::vector<int>& ids, int strutMode,
                            CMlTemplate* container) {
  for (const int id : ids) {
    auto* node = new CMlSymbol(id, strutMode);
    container->AddChild(node);
    const int e = SymbolStyle(id);
    // Set in the node's own attribute, without a copy to copy in again.
    CMlAttribute& attribute = node->GetAttribute();
    if (!own.m_bExist) {
      attribute = GetStyleAttribute(e);  // S1
    } else {
      attribute = own;                                                               // S2
      if (attribute.m_iFace == 0) attribute.m_iFace = GetStyleAttribute(e).m_iFace;  // S3
    }
    if (!IsMathML() && attribute.m_bExist && (e == EQSTYLE_LCGREEK || e == EQSTYLE_UCGREEK) && attribute.m_iFace == 0)
      attribute.m_iFace = m_iPlatform == kPlatformMac ? kLeafFacePlain : kLeafFaceItalic;  // S4
  }
}

bool CMlQxfCore::ReadUnicode(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  CMlAttribute own;
  GetAttribute(attributes, own);
  if (items.empty()) return Fail(kMlErrorIllegalQxf, "ReadUnicode");
  std::vector<int> numbers;
  numbers.reserve(items.size());
  for (QxfTextView item : items) numbers.push_back(QxfToInt(item));
  AddUnicodes(own, numbers, strutMode, container);
  return true;
}

void CMlQxfCore::AddUnicodes(const CMlAttribute& own, const std::vector<int>& numbers, int strutMode,
                             CMlTemplate* container) {
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::uint32_t code = CodePointOf(numbers[i]);
    // A text written as UTF-16 units holds a character beyond the basic
    // plane as two numbers: they are one character.
    if (vorne::IsHighSurrogate(code) && i + 1 < numbers.size()) {
      const std::uint32_t low = CodePointOf(numbers[i + 1]);
      if (vorne::IsLowSurrogate(low)) {
        code = vorne::JoinSurrogates(code, low);
        ++i;
      }
    }
    if (!vorne::IsCharacterCodePoint(code)) {
      CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeToQuestion,
                                                          CMlEntities::GetCharacterNameForMessage(code));
      code = kUnicodeStandIn;
    }
    auto* node = new CMlUnicode(code, strutMode);
    container->AddChild(node);
    node->SetAttribute(own);
  }
}
