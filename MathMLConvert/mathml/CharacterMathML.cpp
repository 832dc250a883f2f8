// Character runs as the tokens a reader of MathML expects: each variable
// letter its own mi (a reader draws a multi-letter mi upright), a function
// name one mi followed by the invisible function application, a number with
// its decimal point one mn, text one mtext with its blanks, and operators
// and punctuation mo. Styled letters and digits (bold, double-struck,
// script, fraktur, sans-serif, monospace) are written as Unicode's
// mathematical alphanumeric characters: readers draw a mathvariant other
// than "normal" on no token, and a styled run is letters, never a name.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathml/AtomSpacing.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tables/MathAlphanumerics.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "platform/text/MacRoman.h"

using vorne::convert_tables::MathAlphabet;
using vorne::mathml::AppendElement;
using vorne::mathml::TokenKind;

namespace {

// U+2061 FUNCTION APPLICATION, written as a reference so it stays visible
// in the text.
constexpr const char* kFunctionApplication = "&#x2061;";

bool IsMathMLAlphabetStyle(int style) { return style >= EQSTYLE_BLACKBOARD && style <= EQSTYLE_MONOSPACE; }

MathAlphabet AlphabetOfStyle(int style) {
  switch (style) {
    case EQSTYLE_BLACKBOARD: return MathAlphabet::kDoubleStruck;
    case EQSTYLE_CALLIGRAPHIC: return MathAlphabet::kScript;
    case EQSTYLE_FRAKTUR: return MathAlphabet::kFraktur;
    case EQSTYLE_SANSSERIF: return MathAlphabet::kSansSerif;
    case EQSTYLE_MONOSPACE: return MathAlphabet::kMonospace;
    default: return MathAlphabet::kPlain;
  }
}

// U+00A0 NO-BREAK SPACE, as a reference like the function application.
constexpr const char* kNoBreakSpace = "&#xa0;";

// A text's blanks that a reader of MathML would drop (at either end) or
// fold into one (a run of them) written as no-break spaces, so "if " keeps
// its blank; a lone blank between two characters stays as it is. The
// import reads a no-break space in text back as a blank.
std::string KeepBlanks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lone = i > 0 && i + 1 < text.size() && text[i - 1] != ' ' && text[i + 1] != ' ';
    if (text[i] == ' ' && !lone)
      out += kNoBreakSpace;
    else
      out += text[i];
  }
  return out;
}

// Asked of every token's text, nearly always a byte or two: looked through
// in place, without the library's call.
bool HoldsAmpersand(std::string_view text) {
  for (const char c : text)
    if (c == '&') return true;
  return false;
}

// The text with every ampersand doubled-escaped: the serialiser escapes it
// again and the export's text pass takes one level off.
std::string PreEscapeAmpersands(std::string_view text) {
  // Most texts hold no ampersand: they are taken as they are.
  if (!HoldsAmpersand(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// The character of a styled letter or digit, trying the nearest styles
// Unicode has when it lacks the exact one (no italic fraktur, no bold
// monospace); 0 when it has none.
std::uint32_t NearestStyledCharacter(std::uint32_t codePoint, MathAlphabet alphabet, bool bold, bool italic) {
  using vorne::convert_tables::MathAlphanumeric;
  if (std::uint32_t styled = MathAlphanumeric({codePoint, alphabet, bold, italic})) return styled;
  if (italic)
    if (std::uint32_t styled = MathAlphanumeric({codePoint, alphabet, bold, false})) return styled;
  if (bold && alphabet != MathAlphabet::kPlain)
    return MathAlphanumeric({codePoint, alphabet, false, italic && alphabet == MathAlphabet::kSansSerif});
  return 0;
}

// The text with every letter and digit that Unicode styles written as its
// mathematical alphanumeric character (a reference the export's text pass
// restores), other characters pre-escaped; `styledAll` says whether every
// character found one.
std::string StyledText(const std::string& utf8, MathAlphabet alphabet, bool bold, bool italic, bool& styledAll) {
  std::string out;
  styledAll = true;
  for (const vorne::mathml::TextCharacter& character : vorne::mathml::SplitTextCharacters(utf8)) {
    if (const std::uint32_t styled = NearestStyledCharacter(character.codePoint, alphabet, bold, italic)) {
      char reference[16];
      std::snprintf(reference, sizeof reference, "&#x%x;", static_cast<unsigned>(styled));
      out += reference;
    } else {
      out += PreEscapeAmpersands(character.utf8);
      styledAll = false;
    }
  }
  return out;
}

struct Token {
  TokenKind kind;
  // UTF-8: the run's own bytes, or those of the cutting room's converted
  // text, which stay as they are until the room cuts its next run.
  std::string_view text;
  std::size_t at;  // where it begins in the run's bytes
  bool name;       // an identifier of several letters: a function name
  bool slantable;  // one letter a reader draws italic unless told otherwise
  bool plain;      // printable ASCII, which the document takes as it stands
};

// One character of a run: where its bytes lie and what it stands for. The
// run's own bytes stay where they are; only a Mac Roman byte is converted,
// when its token's text is made.
struct RunCharacter {
  std::size_t at;
  std::size_t length;
  std::uint32_t codePoint;
  bool macRoman;  // a single byte of 0x80 or more, read as Mac Roman
};

// The most characters the thread's cutting room keeps between runs: room for
// long text runs, while a huge run's room is given back.
constexpr std::size_t kRunCharactersKept = 4096;

// The characters as vorne::mathml::SplitTextCharacters cuts them, without
// a text of each.
void CutRunCharacters(const std::string& text, std::vector<RunCharacter>& characters) {
  characters.clear();
  characters.reserve(text.size());  // never more characters than bytes
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // An ASCII byte (nearly every one) is a character of its own.
    if (lead < 0x80) {
      characters.push_back({i, 1, lead, false});
      ++i;
      continue;
    }
    const std::size_t length = ::Utf8CharacterLength(text, i);
    if (length == 1)
      characters.push_back({i, length, vorne::MacRomanToUnicode(lead), true});
    else
      characters.push_back({i, length, ::Utf8CodePoint(text.substr(i, length)), false});
    i += length;
  }
}

void AppendRunCharacter(const std::string& text, const RunCharacter& character, std::string& out) {
  if (character.macRoman)
    out += vorne::MacRomanToUtf8(std::string_view(&text[character.at], 1));
  else
    out.append(text, character.at, character.length);
}

// The most bytes one character of a run takes once converted: a Mac Roman
// byte becomes at most three bytes of UTF-8, the others stay as they are.
constexpr std::size_t kConvertedBytesPerByte = 3;

// The printable ASCII characters, from the blank to the tilde: text the
// document takes without cleaning it.
constexpr unsigned kFirstPrintableTokenByte = 0x20;
constexpr unsigned kPrintableTokenBytes = 0x7F - kFirstPrintableTokenByte;

bool IsPrintableTokenByte(unsigned char c) {
  return static_cast<unsigned>(c) - kFirstPrintableTokenByte < kPrintableTokenBytes;
}

bool IsPrintableTokenRun(std::string_view text) {
  for (const char c : text)
    if (!IsPrintableTokenByte(static_cast<unsigned char>(c))) return false;
  return true;
}

// Cuts a run of `count` characters into its tokens: digits (with a decimal
// point between two of them) make one number, letters one identifier, or a
// name where names join, a space is text and anything else an operator.
// `codeAt(i)` is character i's code point, `atOf(i)` where its bytes begin in
// the run and `pieceOf(first, end)` the text of characters first to end. The
// tokens are put from `tokens` on, which has room for `count` of them (never
// more tokens than characters); gives how many were made.
template <typename CodeAt, typename AtOf, typename PieceOf>
std::size_t CutCharacters(std::size_t count, CodeAt codeAt, AtOf atOf, PieceOf pieceOf, bool namesJoin, bool plain,
                          Token* tokens) {
  using vorne::mathml::IsDecimalDigitCode;
  using vorne::mathml::IsIdentifierCharacter;
  const auto inNumber = [&](std::size_t i) {
    return IsDecimalDigitCode(codeAt(i)) || (codeAt(i) == '.' && i + 1 < count && IsDecimalDigitCode(codeAt(i + 1)));
  };
  std::size_t made = 0;
  for (std::size_t i = 0; i < count;) {
    const std::uint32_t c = codeAt(i);
    std::size_t end = i + 1;
    TokenKind kind = TokenKind::kOperator;
    bool name = false;
    if (inNumber(i)) {
      kind = TokenKind::kNumber;
      while (end < count && inNumber(end)) ++end;
    } else if (IsIdentifierCharacter(c)) {
      kind = TokenKind::kIdentifier;
      if (namesJoin) {
        while (end < count && IsIdentifierCharacter(codeAt(end))) ++end;
        name = end - i > 1;
      }
    } else if (c == ' ') {
      kind = TokenKind::kText;
    }
    tokens[made++] = {kind, pieceOf(i, end), atOf(i), name, end - i == 1 && vorne::mathml::IsSlantableLetter(c), plain};
    i = end;
  }
  return made;
}

// The most tokens a caller's room keeps between runs, as for the characters.
constexpr std::size_t kRunTokensKept = 4096;

// The room a caller cuts its runs' tokens into, kept from run to run so that
// a run is cut without allocating; a huge run's room is given back.
class RunTokens {
 public:
  std::span<const Token> Cut(const std::string& text, bool asText, bool upright, bool functionStyle);

 private:
  // Any run but one of a single ASCII character, cut in the room.
  [[gnu::noinline]] std::span<const Token> CutInRoom(const std::string& text, bool asText, bool upright,
                                                     bool functionStyle);

  // Room for the tokens of the longest run cut so far: never shrunk to the
  // run's tokens, so that a run's cutting neither fills nor clears it first.
  std::vector<Token> m_tokens;
  std::string m_converted;  // the text of the tokens that are not the run's own bytes
  Token m_single{};         // the token of a run of one ASCII character (most runs)
};

// The run cut into tokens, put from the start of `tokens`; gives how many.
// Upright letter runs of several letters are names (sin, log, an editor
// function); italic letters are variables, one each.
std::size_t SplitTokens(const std::string& text, bool asText, bool upright, bool functionStyle,
                        std::vector<Token>& tokens, std::string& converted) {
  // Never more tokens than bytes (and one for an empty text run).
  if (tokens.size() < text.size() + 1) tokens.resize(text.size() + 1);
  if (asText) {
    converted = vorne::mathml::MacRomanSafe(text);
    tokens[0] = {TokenKind::kText, converted, 0, false, false, false};
    return 1;
  }
  converted.clear();
  const bool namesJoin = upright || functionStyle;
  if (IsPrintableTokenRun(text)) {
    // Each byte is a character of its own: the run is cut where it lies,
    // without decoding its characters first.
    const std::string_view bytes(text);
    return CutCharacters(
        bytes.size(), [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[i])}; },
        [](std::size_t i) { return i; },
        [&](std::size_t first, std::size_t end) { return bytes.substr(first, end - first); }, namesJoin, true,
        tokens.data());
  }
  // Each thread's own, kept from run to run: a run is cut without allocating.
  thread_local std::vector<RunCharacter> characters;
  CutRunCharacters(text, characters);
  // A run without a Mac Roman byte (nearly every run) is cut where it lies;
  // another is converted into room made ahead, so that no token's text moves.
  bool anyMacRoman = false;
  for (const RunCharacter& character : characters) anyMacRoman = anyMacRoman || character.macRoman;
  if (anyMacRoman) converted.reserve(text.size() * kConvertedBytesPerByte);
  const auto pieceOf = [&](std::size_t first, std::size_t end) {
    if (!anyMacRoman) {
      const std::size_t last = characters[end - 1].at + characters[end - 1].length;
      return std::string_view(text).substr(characters[first].at, last - characters[first].at);
    }
    const std::size_t start = converted.size();
    for (std::size_t k = first; k < end; ++k) AppendRunCharacter(text, characters[k], converted);
    return std::string_view(converted).substr(start);
  };
  const std::size_t made = CutCharacters(
      characters.size(), [&](std::size_t i) { return characters[i].codePoint; },
      [&](std::size_t i) { return characters[i].at; }, pieceOf, namesJoin, false, tokens.data());
  if (characters.capacity() > kRunCharactersKept) std::vector<RunCharacter>().swap(characters);
  return made;
}

// The token of a run of one ASCII character, as the cutting makes it.
Token OneAsciiToken(const std::string& text) {
  const auto c = static_cast<unsigned char>(text[0]);
  TokenKind kind = TokenKind::kOperator;
  if (vorne::mathml::IsDecimalDigitCode(c))
    kind = TokenKind::kNumber;
  else if (vorne::mathml::IsIdentifierCharacter(c))
    kind = TokenKind::kIdentifier;
  else if (c == ' ')
    kind = TokenKind::kText;
  return {kind, text, 0, false, vorne::mathml::IsSlantableLetter(c), IsPrintableTokenByte(c)};
}

std::span<const Token> RunTokens::Cut(const std::string& text, bool asText, bool upright, bool functionStyle) {
  // One ASCII character (most runs): its one token, without the cutting room.
  if (!asText && text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) {
    m_single = OneAsciiToken(text);
    return {&m_single, 1};
  }
  return CutInRoom(text, asText, upright, functionStyle);
}

std::span<const Token> RunTokens::CutInRoom(const std::string& text, bool asText, bool upright, bool functionStyle) {
  if (m_tokens.capacity() > kRunTokensKept) std::vector<Token>().swap(m_tokens);
  if (m_converted.capacity() > kRunTokensKept * kConvertedBytesPerByte) std::string().swap(m_converted);
  const std::size_t made = SplitTokens(text, asText, upright, functionStyle, m_tokens, m_converted);
  return {m_tokens.data(), made};
}

// Asked of every operator token: one byte looked at, not six texts compared.
bool IsBracketCharacter(std::string_view text) {
  if (text.size() != 1) return false;
  switch (text[0]) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}': return true;
    default: return false;
  }
}

const char* PresentationName(TokenKind kind) {
  switch (kind) {
    case TokenKind::kIdentifier: return "mi";
    case TokenKind::kNumber: return "mn";
    case TokenKind::kText: return "mtext";
    default: return "mo";
  }
}

// The gap the window draws between a function name and what it applies to
// (a thin space): readers give the function application none, and "sin h"
// would read as "sinh".
constexpr const char* kFunctionArgumentGap = vorne::mathml::kThinMathSpace;

// The node after a run in its row, or null.
const CMlBase* NodeAfterRun(const CMlBase& node, const CMlBase* runEnd) {
  const CMlTemplate* row = node.GetParent() ? node.GetParent()->AsTemplate() : nullptr;
  if (row == nullptr) return nullptr;
  const auto& children = row->Children();
  for (std::size_t i = 0; i + 1 < children.size(); ++i)
    if (children[i] == runEnd) return children[i + 1];
  return nullptr;
}

// Whether a function name is set apart from what follows it: not from a
// bracket or a fence, which stand close to it as in "sin(x)".
bool GapsFunctionArgument(std::span<const Token> tokens, std::size_t i, const CMlBase& node, const CMlBase* runEnd) {
  if (i + 1 < tokens.size())
    return !(tokens[i + 1].kind == TokenKind::kOperator && IsBracketCharacter(tokens[i + 1].text));
  const CMlBase* next = NodeAfterRun(node, runEnd);
  // A space of its own (between two names) is the gap already.
  if (next == nullptr || next->GetType() == kMlTypeFence || next->GetType() == kMlTypeSpace) return false;
  if (next->GetType() == kMlTypeCharacter) {
    const std::string& text = static_cast<const CMlCharacter*>(next)->m_strText;
    return text.empty() || !IsBracketCharacter(text.substr(0, 1));
  }
  return true;
}

bool IsLastInRow(const CMlBase& node, const CMlBase* runEnd) {
  const CMlTemplate* row = node.GetParent() ? node.GetParent()->AsTemplate() : nullptr;
  return row == nullptr || row->Children().empty() || row->Children().back() == runEnd;
}

}  // namespace

bool CMlCharacter::WritesOneMathMLToken() const {
  // One ASCII character (most runs) is one token in every style: told
  // without cutting the run.
  if (m_strText.size() == 1 && static_cast<unsigned char>(m_strText[0]) < 0x80) return true;
  const int style = m_Attribute.m_iStyle;
  if (IsTextStyle()) return true;
  if (m_bTwoByte) return m_strText.size() <= 2;
  if (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected) && IsMathMLAlphabetStyle(style))
    return vorne::mathml::SplitTextCharacters(m_strText).size() <= 1;
  const bool upright = m_Attribute.m_iFace >= 0 && !(m_Attribute.m_iFace & kMlFaceItalic);
  const bool bold = vorne::mathml::DrawnFace(*this) & kMlFaceBold;
  thread_local RunTokens room;
  return room.Cut(m_strText, false, upright && !bold, style == EQSTYLE_FUNCTION).size() <= 1;
}

std::size_t CMlCharacter::LastMathMLTokenStart() const {
  const int style = m_Attribute.m_iStyle;
  if (IsTextStyle() || m_bTwoByte || (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected))) return 0;
  const bool upright = m_Attribute.m_iFace >= 0 && !(m_Attribute.m_iFace & kMlFaceItalic);
  const bool bold = vorne::mathml::DrawnFace(*this) & kMlFaceBold;
  thread_local RunTokens room;
  const std::span<const Token> tokens = room.Cut(m_strText, false, upright && !bold, style == EQSTYLE_FUNCTION);
  return tokens.empty() ? 0 : tokens.back().at;
}

bool CMlCharacter::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  return GenerateMathMLRun(m_strText, this, document, parent, content, param);
}

bool CMlCharacter::GenerateMathMLRun(const std::string& text, const CMlBase* runEnd, CMlXMLDocument& document,
                                     CMlXMLElement& parent, bool content, const st_export_param& param) {
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  const bool phantom = IsPhantomColourChange(colourChanged);  // its mphantom says it all
  bool inContent = content;
  CMlXMLElement target = vorne::mathml::OpenPaddedLeaf(*this, phantom, m_iStrutKind, inContent, document, parent);
  const int style = m_Attribute.m_iStyle;
  // Decided once for the run: nearly every run states neither, and its
  // tokens then skip the step.
  const bool writesSize = sizeChanged && m_Attribute.m_dSize > 0 && m_Attribute.m_strSizeUnit != "%";
  const bool writesColour = colourChanged && m_Attribute.m_uiColor != 0 && !phantom;
  auto setSizeAndColour = [&](CMlXMLElement& element) {
    if (!writesSize && !writesColour) return;
    if (writesSize) element.SetNamedAttribute("mathsize", GetMathMLFontSize());
    if (writesColour) element.SetNamedAttribute("mathcolor", GetColor());
  };
  const int face = vorne::mathml::DrawnFace(*this);
  const bool bold = face & kMlFaceBold;
  const vorne::mathml::AtomSpaces spaces = inContent ? vorne::mathml::AtomSpaces{} : vorne::mathml::AtomSpacesOf(*this);

  if (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected) && IsMathMLAlphabetStyle(style)) {
    // The alphabet is part of the letter's meaning: always written, each
    // letter its own token.
    const MathAlphabet alphabet = AlphabetOfStyle(style);
    CMlXMLElement atom = vorne::mathml::OpenSpacedAtom(spaces, document, target);
    for (const vorne::mathml::TextCharacter& letter : vorne::mathml::SplitTextCharacters(text)) {
      const bool digit = vorne::mathml::IsDecimalDigitCode(letter.codePoint);
      const bool identifier = vorne::mathml::IsIdentifierCharacter(letter.codePoint);
      CMlXMLElement element = AppendElement(document, atom,
                                            inContent ? "ci"
                                                      : (digit        ? "mn"
                                                         : identifier ? "mi"
                                                                      : "mo"));
      if (inContent && (colourChanged || sizeChanged)) element = AppendElement(document, element, "mi");
      bool styled = false;
      std::string letterText = StyledText(letter.utf8, alphabet, bold, face & kMlFaceItalic, styled);
      // A letter Unicode has no styled form of stays upright as the alphabet is.
      if (!styled && !inContent && vorne::mathml::IsSlantableLetter(letter.codePoint))
        element.SetNamedAttribute("mathvariant", "normal");
      setSizeAndColour(element);
      vorne::mathml::AppendText(document, element, std::move(letterText));
    }
    vorne::mathml::CloseSpacedAtom(spaces, document, atom);
    return true;
  }

  const bool upright = m_Attribute.m_iFace >= 0 && !(m_Attribute.m_iFace & kMlFaceItalic);
  // Only a two-byte run is converted; any other is cut where it lies.
  std::string converted;
  if (m_bTwoByte) converted = Cp932ToUtf8(text);
  const std::string& runText = m_bTwoByte ? converted : text;
  // A bold run is letters, each its own token, unless it is a function name.
  // The writing below cuts no other run, so the tokens stay as cut.
  thread_local RunTokens room;
  const std::span<const Token> tokens = room.Cut(runText, IsTextStyle(), upright && !bold, style == EQSTYLE_FUNCTION);
  // A lone operator carries its atom's spaces itself.
  const bool spacedOperator = tokens.size() == 1 && tokens.front().kind == TokenKind::kOperator;
  const vorne::mathml::AtomSpaces aroundTokens = spacedOperator ? vorne::mathml::AtomSpaces{} : spaces;
  CMlXMLElement atom = vorne::mathml::OpenSpacedAtom(aroundTokens, document, target);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const char* name = PresentationName(token.kind);
    if (inContent) name = token.kind == TokenKind::kNumber ? "cn" : "ci";
    const bool letters = token.kind == TokenKind::kIdentifier || token.kind == TokenKind::kNumber;
    // A lone letter a reader slants itself: its bold form is the bold italic one.
    const bool slanted = token.kind == TokenKind::kIdentifier && token.slantable && !upright;
    bool styledAll = false;
    // The token's text as it is written: most tokens (no ampersand, no
    // blank of text, not bold) write their own bytes, without a copy.
    std::string_view written = token.text;
    std::string made;
    if (bold && letters) {
      made = StyledText(std::string(token.text), MathAlphabet::kPlain, true, slanted, styledAll);
      written = made;
    } else if (HoldsAmpersand(token.text)) {
      made = PreEscapeAmpersands(token.text);
      written = made;
    }
    if (token.kind == TokenKind::kText && !inContent && written.find(' ') != std::string_view::npos) {
      made = KeepBlanks(std::string(written));
      written = made;
    }
    // A token's own printable bytes go in as they are, without the look at
    // each byte that a text made here needs; where the token's element holds
    // them itself, they are made with it in one step.
    const bool ownText = token.plain && written.data() == token.text.data();
    const bool wrapped = inContent && (colourChanged || sizeChanged || faceChanged);
    const bool textWithElement = ownText && !wrapped;
    CMlXMLElement element =
        textWithElement ? document.AppendTextElement(atom, name, written) : AppendElement(document, atom, name);
    if (spacedOperator) vorne::mathml::SetOperatorSpaces(element, spaces);
    if (wrapped) element = AppendElement(document, element, token.kind == TokenKind::kNumber ? "mn" : "mi");
    const bool applied = token.name && !inContent && (i + 1 < tokens.size() || !IsLastInRow(*this, runEnd));
    if (!styledAll) {
      // A single letter is drawn italic unless it says otherwise; a name
      // that applies to nothing says it is upright too.
      if ((upright && token.kind == TokenKind::kIdentifier && token.slantable) || (token.name && !applied))
        element.SetNamedAttribute("mathvariant", "normal");
      // Text and numbers are drawn upright: italic ones say so in CSS, as
      // Unicode has no italic digits and readers draw no mathvariant.
      const bool uprightByKind = token.kind == TokenKind::kText || token.kind == TokenKind::kNumber;
      const bool italicByKind = uprightByKind && (face & kMlFaceItalic);
      // Most tokens are neither: their style is not made only to be dropped.
      if ((bold || italicByKind) && !inContent)
        element.SetNamedAttribute("style", vorne::mathml::FaceStyle(bold, italicByKind));
    }
    // A bracket typed as a character keeps its own size: MathML stretches
    // bracket operators unless told otherwise, and a reader would take the
    // row for a fence.
    if (!inContent && token.kind == TokenKind::kOperator && IsBracketCharacter(token.text))
      element.SetNamedAttribute("stretchy", "false");
    setSizeAndColour(element);
    if (ownText && !textWithElement)
      document.AppendAsciiText(element, written);
    else if (!ownText)
      vorne::mathml::AppendText(document, element, written);
    if (applied) {
      CMlXMLElement apply = AppendElement(document, atom, "mo");
      if (GapsFunctionArgument(tokens, i, *this, runEnd)) apply.SetNamedAttribute("rspace", kFunctionArgumentGap);
      vorne::mathml::AppendText(document, apply, kFunctionApplication);
    }
  }
  vorne::mathml::CloseSpacedAtom(aroundTokens, document, atom);
  return true;
}
