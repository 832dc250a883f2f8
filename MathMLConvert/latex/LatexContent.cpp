// Reading a content text: formatting commands at its start, the walk over
// its tokens, scripts and limits, and the dispatch of each token to its
// construct reader.
#include <bitset>
#include <climits>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/latex/LatexFaceDeclarations.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntityRows.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "model/layout/LayoutTables.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr double kScriptStyleScale = 0.7;
constexpr double kScriptScriptStyleScale = 0.5;

// The second and last bytes of a name, which tell most symbols from every
// big operator without hashing the name.
std::size_t NameEnds(std::string_view name) {
  const auto second = static_cast<unsigned char>(name.size() > 1 ? name[1] : '\0');
  const auto last = static_cast<unsigned char>(name.empty() ? '\0' : name.back());
  return static_cast<std::size_t>(second) << CHAR_BIT | last;
}

// Whether a name is written in the integral or sum tables at all: most
// symbols are neither, and are then not looked for along both tables.
bool IsBigOperatorName(const std::string& name) {
  struct Names {
    std::unordered_set<std::string_view> all;
    std::bitset<(std::size_t{1} << (2 * CHAR_BIT))> ends;  // NameEnds of every name
    void Add(std::string_view name) {
      all.insert(name);
      ends.set(NameEnds(name));
    }
  };
  static const Names names = [] {
    Names made;
    for (const st_convertintegraldata& row : vorne::convert_tables::ImportIntegralTable) {
      made.Add(row.latex);
      made.Add(row.latex2);
    }
    for (const st_convertsumdata& row : vorne::convert_tables::ImportSumTable) made.Add(row.latex);
    return made;
  }();
  return names.ends.test(NameEnds(name)) && names.all.count(name) != 0;
}

// The backslash at `position` and the letters that follow it.
std::string_view CommandNameAt(const std::string& text, std::size_t position) {
  std::size_t end = position + 1;
  while (end < text.size() && vorne::IsAsciiLetter(text[end])) ++end;
  return std::string_view(text).substr(position, end - position);
}

bool IsScriptKind(int kind) { return kind == kLatexSubscript || kind == kLatexSuperscript; }

// The characters and symbols read into the row from `first` on take the
// spacing class of the atom they make. Those inside a construct keep their
// own: the class sets the space around the atom, not within it.
void GiveSpacingClass(CMlTemplate& row, std::size_t first, int spacingClass) {
  const CMlChildList& children = row.Children();
  for (std::size_t k = first; k < children.size(); ++k) {
    const int type = children[k]->GetType();
    if (type == kMlTypeCharacter || type == kMlTypeSymbol) children[k]->GetAttribute().m_iSpacingClass = spacingClass;
  }
}

// Whether the box holds one character or one symbol alone: a scripted atom
// the editor keeps whole. Its scripts hang on the last character of a
// longer base, which would split that atom.
bool HoldsOneLeaf(const CMlTemplate& box) {
  if (box.Children().size() != 1) return false;
  const CMlBase& only = *box.Children().front();
  if (only.GetType() == kMlTypeSymbol) return true;
  if (only.GetType() != kMlTypeCharacter) return false;
  const auto& character = static_cast<const CMlCharacter&>(only);
  const std::size_t oneCharacter = character.m_bTwoByte ? 2 : 1;
  return character.m_strText.size() == oneCharacter;
}

const std::string& FirstArgument(const st_latexconvertcommand& token) {
  static const std::string empty;
  return token.arguments.empty() ? empty : token.arguments.front();
}

// Resets what a reader changed for the length of one content read.
class ContentScope {
 public:
  ContentScope(int& depth, int& mathKind) : m_depth(depth), m_mathKind(mathKind), m_savedKind(mathKind) { ++m_depth; }
  ~ContentScope() {
    --m_depth;
    m_mathKind = m_savedKind;
  }
  ContentScope(const ContentScope&) = delete;
  ContentScope& operator=(const ContentScope&) = delete;

 private:
  int& m_depth;
  int& m_mathKind;
  int m_savedKind;
};

// The formatting a content read hands on: the one it was given, until the
// read changes it, when it takes a copy of its own to change. Most contents
// change nothing, and are read without a copy.
class ContentAttribute {
 public:
  explicit ContentAttribute(const CMlAttribute& given) : m_current(&given) {}
  ContentAttribute(const ContentAttribute&) = delete;
  ContentAttribute& operator=(const ContentAttribute&) = delete;

  const CMlAttribute& Get() const { return *m_current; }
  CMlAttribute& Own() {
    if (!m_own) {
      m_own.emplace(*m_current);
      m_current = &*m_own;
    }
    return *m_own;
  }
  void SetNudgeX(std::int32_t x) {
    if (m_current->m_iNudgeX != x) Own().m_iNudgeX = x;
  }
  void SetNudges(std::int32_t x, std::int32_t y) {
    if (m_current->m_iNudgeX != x || m_current->m_iNudgeY != y) {
      Own().m_iNudgeX = x;
      Own().m_iNudgeY = y;
    }
  }

 private:
  const CMlAttribute* m_current;
  std::optional<CMlAttribute> m_own;
};

// The element that follows a big operator or integral and becomes its body:
// one token, or a token with its scripts, which then read as one group.
struct BodyElement {
  st_latexconvertcommand* token = nullptr;
  std::size_t length = 0;  // tokens it spans
  st_latexconvertcommand group;
};

void TakeBody(std::vector<st_latexconvertcommand>& tokens, std::size_t at, BodyElement& body) {
  body.token = nullptr;
  body.length = 0;
  if (at >= tokens.size()) return;
  std::size_t end = at + 1;
  while (end < tokens.size() && end < at + 3 && IsScriptKind(tokens[end].kind)) ++end;
  if (end == at + 1) {
    body.token = &tokens[at];
    body.length = 1;
    return;
  }
  // The group is cleared only to be made: a body of one token leaves it unread.
  body.group.Clear();
  body.group.kind = kLatexGroup;
  for (std::size_t k = at; k < end; ++k) {
    body.group.name += tokens[k].source;
    body.group.name += ' ';
  }
  body.token = &body.group;
  body.length = end - at;
}

// The scripts that start at tokens[at], itself a script: a subscript, a
// superscript, or one of each in either order.
struct Scripts {
  const st_latexconvertcommand* sub;  // an empty token when there is none
  const st_latexconvertcommand* sup;
  bool hasSub;
  bool hasSup;
  std::size_t length;  // tokens they span
};

Scripts ScriptsAt(const std::vector<st_latexconvertcommand>& tokens, std::size_t at) {
  static const st_latexconvertcommand kNoScript;
  const st_latexconvertcommand& first = tokens[at];
  const bool partner = at + 1 < tokens.size() && IsScriptKind(tokens[at + 1].kind) && tokens[at + 1].kind != first.kind;
  const st_latexconvertcommand* second = partner ? &tokens[at + 1] : &kNoScript;
  const bool firstIsSub = first.kind == kLatexSubscript;
  const bool firstIsSup = first.kind == kLatexSuperscript;
  return {firstIsSub ? &first : second, firstIsSup ? &first : second, firstIsSub || partner, firstIsSup || partner,
          partner ? std::size_t{2} : std::size_t{1}};
}

// Compared as a view: a comparison with a C string measures the literal
// first, and every token of every content is asked.
bool IsPrimeToken(const st_latexconvertcommand& token) {
  return token.kind == kLatexCharacter && std::string_view(token.name) == "'";
}

// The source text from the first token's through the last token's.
std::string_view SpanningSource(const st_latexconvertcommand& first, const st_latexconvertcommand& last) {
  if (first.source.data() == nullptr || last.source.data() == nullptr) return first.source;
  return std::string_view(first.source.data(),
                          static_cast<std::size_t>(last.source.data() + last.source.size() - first.source.data()));
}

// LaTeX reads primes after a base as a superscript of prime signs, which a
// superscript written after them joins: x'^2 is x^{\prime 2}.
void FoldPrimes(std::vector<st_latexconvertcommand>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsPrimeToken(tokens[i])) continue;
    std::size_t end = i;
    while (end < tokens.size() && IsPrimeToken(tokens[end])) ++end;
    std::string inside;
    for (std::size_t k = i; k < end; ++k) inside += "\\prime";
    const bool joined = end < tokens.size() && tokens[end].kind == kLatexSuperscript && tokens[end].name == "^";
    if (joined) {
      inside += ' ';
      inside += FirstArgument(tokens[end]);
    }
    st_latexconvertcommand script;
    script.kind = kLatexSuperscript;
    script.name = "^";
    script.arguments.push_back("{" + inside + "}");
    const std::size_t last = joined ? end : end - 1;
    script.source = SpanningSource(tokens[i], tokens[last]);
    tokens[i] = std::move(script);
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  }
}

// "\\not" before a relation is the relation struck through, which Unicode
// has as a character of its own (U+2260 for "\\not="): the two tokens
// become the symbol of that character where the symbol table has it. Before
// anything else ("\\not x") the "\\not" takes what it strikes as its
// argument, and scripts after it belong to the struck element.
void FoldNegations(std::vector<st_latexconvertcommand>& tokens) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != kLatexSymbol || std::string_view(tokens[i].name) != "\\not" || !tokens[i].arguments.empty())
      continue;
    const st_latexconvertcommand& relation = tokens[i + 1];
    if (IsScriptKind(relation.kind) || relation.source.empty()) continue;
    std::uint32_t code = 0;
    if (relation.kind == kLatexCharacter && relation.name.size() == 1)
      code = static_cast<unsigned char>(relation.name[0]);
    else if (relation.kind == kLatexSymbol)
      code = CMlEntities::GetSymbolCodePoint(relation.SymbolId());
    const std::uint32_t negated = CMlEntities::GetNegatedRelation(code);
    const int symbol = negated == 0 ? -1 : CMlEntities::GetSymbolId(negated);
    std::uint32_t packages = 0;
    const std::string name = symbol == -1 ? std::string() : CMlEntities::GetSymbolLatex(symbol, ~0u, packages);
    if (name.empty() || name == "?" || CMlEntities::GetSymbolIdByLatex(name) != symbol)
      tokens[i].arguments.emplace_back(relation.source);
    else {
      tokens[i].name = name;
      tokens[i].symbolId = symbol;  // the look-up above found it by this name
    }
    tokens[i].source = SpanningSource(tokens[i], relation);
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

}  // namespace

namespace {

// Token lists of content reads that have ended, kept with their room by the
// thread so that the next read, at any depth and of any formula, cuts its
// text without allocating a list anew. A few lists of modest room are kept;
// a longer one is freed as it always was.
constexpr std::size_t kKeptTokenLists = 16;          // deeper reads than this at once are rare
constexpr std::size_t kKeptTokenListCapacity = 256;  // tokens; a list's room is kept up to this
// Bytes a kept token's texts may hold room for: the commands and short
// arguments of a formula, not the copy of a long group, which is freed.
constexpr std::size_t kKeptTokenTextRoom = 64;
thread_local std::vector<std::vector<st_latexconvertcommand>> tSpareTokenLists;

// Whether a token holds more room than a kept list keeps.
bool HoldsLongText(const st_latexconvertcommand& token) {
  // A character token, as half the tokens are, is its texts cleared and one
  // character of at most four bytes written: it holds no more room than when
  // its list was lent, which this check kept within the bound then.
  if (token.kind == kLatexCharacter) return false;
  if (token.name.capacity() > kKeptTokenTextRoom || token.closing.capacity() > kKeptTokenTextRoom) return true;
  for (const std::string& option : token.options)
    if (option.capacity() > kKeptTokenTextRoom) return true;
  for (const std::string& argument : token.arguments)
    if (argument.capacity() > kKeptTokenTextRoom) return true;
  return false;
}

// A token list lent for one content read and handed back, room kept, when the
// read ends however it ends. Its tokens are kept too, to be read over by the
// next cut (which clears each before reading into it), so that their strings
// and lists are not freed and made again for every content; a token holding
// a long text is dropped, so a kept list holds little more than its tokens.
class TokenListLoan {
 public:
  TokenListLoan() {
    if (tSpareTokenLists.empty()) return;
    m_list = std::move(tSpareTokenLists.back());
    tSpareTokenLists.pop_back();
  }
  ~TokenListLoan() {
    if (m_list.capacity() > kKeptTokenListCapacity || tSpareTokenLists.size() >= kKeptTokenLists) return;
    for (st_latexconvertcommand& token : m_list)
      if (HoldsLongText(token)) token = st_latexconvertcommand();
    try {
      tSpareTokenLists.push_back(std::move(m_list));
    } catch (const std::bad_alloc&) {
      // No room to keep it: the list is freed here, as it always could be.
    }
  }
  TokenListLoan(const TokenListLoan&) = delete;
  TokenListLoan& operator=(const TokenListLoan&) = delete;
  std::vector<st_latexconvertcommand>& List() { return m_list; }
  // Frees the list and its tokens at once, before the read ends.
  void Drop() { std::vector<st_latexconvertcommand>().swap(m_list); }

 private:
  std::vector<st_latexconvertcommand> m_list;
};

}  // namespace

bool CMlLatex::ReadContent(const std::string& text, const CMlAttribute& attribute, CMlTemplate* container, int level,
                           bool clearOffsets, bool topLevel) {
  ContentScope scope(m_iDepth, m_iMathKind);
  if (m_iDepth > vorne::limits::kMaxFormulaNesting) {
    SetLimitError(kMlErrorIllegalLatex, "CMlLatex::ReadContent: the formula is nested more than " +
                                            std::to_string(vorne::limits::kMaxFormulaNesting) + " levels deep");
    return false;
  }
  std::size_t position = 0;
  SkipBlank(text, position);
  ContentAttribute copy(attribute);
  if (clearOffsets) copy.SetNudges(0, 0);
  int mathKind = m_iMathKind;
  // The commands apply to everything after them, a group among it. Every
  // one starts with a backslash: a content that does not is passed over.
  std::string afterFormatting;
  const bool formatted = position < text.size() && text[position] == '\\' &&
                         GetAttribute(text, position, copy.Own(), &mathKind, level == kLatexTextLevel);
  if (formatted) afterFormatting = text.substr(position);
  const std::string& content = formatted ? afterFormatting : text;
  m_iMathKind = mathKind;

  // A content of one character, as many scripts and fraction parts are, is
  // read as the walk below reads its one character token, without cutting
  // a token list: no offset is carried to a first token. Such a content
  // holds no backslash and no brace, so it is neither looked through for a
  // line break nor taken for a group.
  if (char lone = 0; IsLoneCharacter(content, lone)) {
    copy.SetNudgeX(0);
    return CreateCharacter(std::string(1, lone), 0, copy.Get(), container, level);
  }

  // A line break outside a table starts a new line, as in a multi-line equation.
  if (HasLineBreakCommand(content)) {
    if (HasSeveralContentLines(content)) {
      constexpr int kOutermostRead = 1;  // the read of the whole equation
      return ReadLines(GetContentLines(content), copy.Get(), container, level, topLevel && m_iDepth == kOutermostRead);
    }
    // A break that ends the content ends its one line and starts none.
    std::vector<std::string> lines = GetContentLines(content);
    if (lines.size() == 1 && lines.front().size() < content.size())
      return ReadContent(lines.front(), copy.Get(), container, level, false, topLevel);
  }

  // A content that is one group, as a braced argument is, holds one token
  // that reads its inside: it is read so at once, without a token list.
  std::size_t groupStart = 0;
  SkipBlank(content, groupStart);
  if (groupStart < content.size() && content[groupStart] == '{') {
    std::size_t groupEnd = groupStart;
    std::string inside = GetInside(2, content, groupEnd);
    SkipBlank(content, groupEnd);
    if (groupEnd >= content.size()) {
      copy.SetNudgeX(0);  // no offset is carried to a first token
      return ReadContent(inside, copy.Get(), container, level, false, topLevel);
    }
  }

  TokenListLoan loan;
  std::vector<st_latexconvertcommand>& tokens = loan.List();
  GetArrayOfCommands(content, tokens);
  // Every prime a token names is written in the content: one without any
  // has nothing to fold, and its tokens are not walked. A "\not" is looked
  // for among the tokens alone, a look at the kind of each: a search of the
  // content for it would stop at every backslash.
  if (content.find('\'') != std::string::npos) FoldPrimes(tokens);
  FoldNegations(tokens);
  const std::size_t count = tokens.size();
  int offsetCarried = 0;
  int pendingClass = kMlSpacingClassUnset;  // what a math class command gives the element after it
  bool top = topLevel;
  BodyElement body;  // one for the whole walk, its group's room kept
  for (std::size_t i = 0; i < count; ++i) {
    copy.SetNudgeX(offsetCarried);
    offsetCarried = 0;
    st_latexconvertcommand& token = tokens[i];
    // A math class command applies to the one element after it, as TeX
    // makes that element one atom of the class.
    const int atomClass = pendingClass;
    pendingClass = kMlSpacingClassUnset;
    bool operatorFlag = atomClass == vorne::layout::kSpacingOperatorLeft;

    // "\color" switches the colour of everything after it in its group.
    if (token.kind == kLatexColor && token.arguments.size() == 2 && i + 1 < count &&
        tokens[i + 1].source.data() != nullptr) {
      const char* restStart = tokens[i + 1].source.data();
      st_latexconvertcommand colour = std::move(token);
      std::string& coloured = colour.arguments[1];
      coloured = "{" + coloured + "} ";
      coloured.append(restStart, static_cast<std::size_t>(content.data() + content.size() - restStart));
      // The rest is read one level deeper, and every colour switch after it
      // deeper again: this level's tokens of the whole rest are freed first,
      // or each level would hold them all while the ones below it are read.
      loan.Drop();
      int offset = 0;
      return ReadCommand(colour, copy.Get(), container, level, top, operatorFlag, 1, offset, nullptr, nullptr);
    }

    // A face declaration amid a group ("abc \bf def") switches the face of
    // everything after it in the group, as one at its start does.
    if (token.kind == kLatexSymbol && token.symbolId == -1 &&
        ApplyLatexFaceDeclaration(token.name, level == kLatexTextLevel, copy.Own())) {
      offsetCarried = copy.Get().m_iNudgeX;  // a kern before the declaration moves what follows
      continue;
    }

    if (token.kind == kLatexMathClass) {
      pendingClass = LatexMathClassOf(token.name);
      offsetCarried = copy.Get().m_iNudgeX;  // a kern before the command moves the element
      continue;
    }

    if (IsScriptKind(token.kind)) {
      // A script without a base.
      const Scripts scripts = ScriptsAt(tokens, i);
      st_latexconvertcommand base;
      base.kind = kLatexGroup;
      if (!ReadScript(base, *scripts.sub, *scripts.sup, scripts.hasSub, scripts.hasSup, copy.Get(), container, level,
                      atomClass, nullptr, nullptr))
        return false;
      i += scripts.length - 1;
      continue;
    }

    if (i + 1 < count && IsScriptKind(tokens[i + 1].kind)) {
      const Scripts scripts = ScriptsAt(tokens, i + 1);
      std::size_t after = i + 1 + scripts.length;
      bool consumed = false;
      TakeBody(tokens, after, body);
      if (!ReadScript(token, *scripts.sub, *scripts.sup, scripts.hasSub, scripts.hasSup, copy.Get(), container, level,
                      atomClass, body.token, &consumed))
        return false;
      if (consumed) after += body.length;
      i = after - 1;
      continue;
    }

    int offset = 0;
    bool consumed = false;
    body.token = nullptr;
    body.length = 0;
    if (token.kind == kLatexSymbol) TakeBody(tokens, i + 1, body);
    const std::size_t firstNew = container->Children().size();
    // A character, about half the tokens of a formula, is made at once, as
    // the command reader makes it: no offset, no body.
    bool read;
    if (token.kind == kLatexCharacter)
      read = CreateCharacter(token.name, 0, copy.Get(), container, level);
    else if (token.kind == kLatexSymbol)  // the next commonest, straight to its reader
      read = ReadSymbol(token, copy.Get(), container, level, body.token, &consumed);
    else
      read = ReadCommand(token, copy.Get(), container, level, top, operatorFlag, static_cast<int>(count), offset,
                         body.token, &consumed);
    if (!read) return false;
    if (atomClass != kMlSpacingClassUnset) GiveSpacingClass(*container, firstNew, atomClass);
    offsetCarried = (offset != 0 && copy.Get().m_iNudgeX != 0) ? offset + copy.Get().m_iNudgeX : offset;
    // Kerns in a row add up, each within the bound: so does their sum.
    if (offsetCarried > kLatexLargestOffset || offsetCarried < -kLatexLargestOffset) {
      SetWarning(kLatexWarnLengthShortened, token.name);
      offsetCarried = offsetCarried > 0 ? kLatexLargestOffset : -kLatexLargestOffset;
    }
    if (consumed) i += body.length;
    // A kern or negative space at the end moves nothing: said, not lost unsaid.
    if (i + 1 >= count && offsetCarried != 0) WarnLatexCommandIgnored(token.name);
  }
  return true;
}

CMlAttribute CMlLatex::GetScriptAttribute(const CMlAttribute& attribute) const {
  const double full = GetStyleAttribute(kLatexStyleOther).m_dSize;
  if (attribute.m_dSize <= 0 || full <= 0 || attribute.m_dSize == full) return attribute;
  // The ratio of the setting's script size to its full size.
  st_fontsize fullEntry, scriptEntry;
  double ratio = kScriptStyleScale;
  constexpr int kFullSizeEntry = 0, kScriptSizeEntry = 1;
  constexpr double kPercent = 100.0;
  if (m_preference.GetFontSize(kScriptSizeEntry, scriptEntry) && scriptEntry.value > 0) {
    if (scriptEntry.unit == kSizeUnitPercent)
      ratio = scriptEntry.value / kPercent;
    else if (m_preference.GetFontSize(kFullSizeEntry, fullEntry) && fullEntry.unit == scriptEntry.unit &&
             fullEntry.value > 0)
      ratio = scriptEntry.value / fullEntry.value;
  }
  CMlAttribute copy = attribute;
  copy.m_dSize *= ratio;
  return copy;
}

bool CMlLatex::GetAttribute(const std::string& text, std::size_t& position, CMlAttribute& attribute, int* mathKind,
                            bool inText) {
  if (mathKind) *mathKind = m_iMathKind;
  SkipBlank(text, position);
  bool any = false;
  // Every formatting command starts with a backslash.
  while (position < text.size() && text[position] == '\\') {
    std::size_t length = 0;
    double points = 0;
    // Each name below is a backslash and letters, so it stands here exactly
    // when it is the whole run of letters after the backslash.
    const std::string_view name = CommandNameAt(text, position);
    if ((length = m_preference.GetFontSizeFromLatex(text, static_cast<unsigned>(position), points)) != 0) {
      attribute.m_dSize = points;
      attribute.m_strSizeUnit = "pt";
    } else if (name == "\\displaystyle") {
      // Display style is how the equation is drawn already, at its own size:
      // enlarging it would write every letter after it at a size of its own.
      if (mathKind) *mathKind = kLatexMathDisplay;
      length = 13;
    } else if (name == "\\textstyle") {
      length = 10;
    } else if (name == "\\scriptstyle") {
      if (attribute.m_dSize > 0) attribute.m_dSize *= kScriptStyleScale;
      length = 12;
    } else if (name == "\\scriptscriptstyle") {
      if (attribute.m_dSize > 0) attribute.m_dSize *= kScriptScriptStyleScale;
      length = 18;
    } else if (name == "\\boldmath") {
      if (attribute.m_iFace < 0) attribute.m_iFace = 0;
      attribute.m_iFace |= kMlFaceBold | kMlFaceItalic;
      length = 9;
    } else if (ApplyLatexFaceDeclaration(name, inText, attribute)) {
      length = name.size();
    } else {
      break;
    }
    any = true;
    position += length;
    if (position >= text.size() || text[position] != ' ') break;
    SkipBlank(text, position);
  }
  if (!any) return false;
  SkipBlank(text, position);
  attribute.m_bExist = true;
  return true;
}

bool CMlLatex::ReadCommand(st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                           int level, bool& topLevel, bool& operatorFlag, int tokenCount, int& offset,
                           st_latexconvertcommand* next, bool* nextConsumed) {
  offset = 0;
  bool wholeEquation = false;
  // clang-format off
  switch (token.kind) {
    case kLatexArray: case kLatexGathered: case kLatexAlignEnv: case kLatexCrList: case kLatexEnvironment:
      if (tokenCount == 1) {
        wholeEquation = topLevel;
      } else {
        topLevel = false;
      }
      break;
    default:
      break;
  }
  // clang-format on
  // clang-format off
  switch (token.kind) {
    case kLatexGroup:
      // A group marked by a math class command reads as a plain group.
      operatorFlag = false;
      return ReadContent(token.name, attribute, container, level, false, topLevel);
    case kLatexFraction: return ReadFraction(token, attribute, container, level);
    case kLatexFBox: return ReadFBox(token, attribute, container, level);
    case kLatexSqrt: return ReadRoot(token, attribute, container, level);
    case kLatexCubeRoot: return ReadCube(token, attribute, container, level);
    case kLatexFourthRoot: return ReadFourthRoot(token, attribute, container, level);
    case kLatexUnderOver: return ReadUnderOver(token, attribute, container, level);
    case kLatexUnderOverArrow: return ReadUnderOverArrow(token, attribute, container, level);
    case kLatexAccent: return ReadAccentUpper(token, attribute, container, level);
    case kLatexOAlign: return ReadAlign(token, attribute, container, level);
    case kLatexStackrel: case kLatexBuildrel: return ReadStackrel(token, attribute, container, level);
    case kLatexFunctionName: return ReadTrigon(token, attribute, container, level);
    case kLatexOperatorName: return ReadOperatorName(token, attribute, container);
    case kLatexModulo: return ReadMod(token, attribute, container, level);
    case kLatexNegativeSpace: return ReadMinusSpace(token, offset);
    case kLatexSpace: return ReadSpace(token, attribute, container, level);
    case kLatexHSpace: return ReadHSpace(token, attribute, container, level);
    case kLatexFencePair: return ReadFence(token, attribute, container, level);
    case kLatexArray: return ReadArray(token, attribute, container, level, wholeEquation);
    case kLatexVerbatim: return ReadVerbatim(token, attribute, container, level);
    case kLatexSymbol: return ReadSymbol(token, attribute, container, level, next, nextConsumed);
    case kLatexCharacter: return ReadText(token, attribute, container, level);
    case kLatexMBox: return ReadMBox(token, attribute, container, level);
    case kLatexNestedMath:
      return ReadContent(token.name, level == kLatexTextLevel && m_pMathAroundText ? *m_pMathAroundText : attribute,
                         container, 2, false, false);
    case kLatexFontFace: return ReadFontFace(token, attribute, container, level);
    case kLatexColor: return ReadColor(token, attribute, container, level);
    case kLatexPhantom: return ReadPhantom(token, attribute, container, level);
    case kLatexMathClass: operatorFlag = true; return true;
    case kLatexKern: return ReadKern(token, offset);
    case kLatexComment: case kLatexFBoxSep: case kLatexLabel: return true;
    // A drawn rule has no counterpart in the equation: said, not dropped silently.
    case kLatexRule: WarnLatexCommandIgnored(token.name); return true;
    case kLatexOoalign: return ReadContent(FirstArgument(token), attribute, container, level, false, false);
    // A horizontal box holds text, as "\mbox" does.
    case kLatexHBox: return ReadMBox(token, attribute, container, level);
    case kLatexHBoxTo: case kLatexRaiseBox: case kLatexMakeBox: case kLatexSmash:
      WarnLatexCommandIgnored(token.name);
      return ReadContent(FirstArgument(token), attribute, container, level, false, false);
    case kLatexRlap: return ReadLap(token, attribute, container, level);
    case kLatexRaise: case kLatexLower: return ReadRaiseLower(token.kind, token, attribute, container, level);
    case kLatexDisplayStyle:
      return ReadContent(token.name + " " + FirstArgument(token), attribute, container, level, false, false);
    case kLatexGathered: case kLatexAlignEnv: return ReadGather(token, attribute, container, level, wholeEquation);
    case kLatexMatrixEnv: return ReadMatrix(token, attribute, container, level);
    case kLatexLongArrow: return ReadLongArrow(token, attribute, container, level);
    case kLatexUnderOverSet: return ReadUnderOverSet(token, attribute, container, level);
    case kLatexTextMode: return ReadTextMode(token, attribute, container, level);
    case kLatexOver: return ReadMiddle(token, attribute, container, level);
    case kLatexCrList: return ReadArrayCR(token, attribute, container, level, wholeEquation);
    case kLatexEnvironment: return ReadEnvironment(token, attribute, container, level, wholeEquation);
    default:
      WarnLatexCommandIgnored(token.name);
      return true;
  }
  // clang-format on
}

bool CMlLatex::ReadScript(st_latexconvertcommand& base, const st_latexconvertcommand& subscript,
                          const st_latexconvertcommand& superscript, bool hasSubscript, bool hasSuperscript,
                          const CMlAttribute& attribute, CMlTemplate* container, int level, int atomClass,
                          st_latexconvertcommand* next, bool* nextConsumed) {
  if (nextConsumed) *nextConsumed = false;
  // "\limits" or "\nolimits" on either script decides; plain scripts go
  // under and over a math operator in display math.
  const std::string_view subName = hasSubscript ? std::string_view(subscript.name) : std::string_view();
  const std::string_view supName = hasSuperscript ? std::string_view(superscript.name) : std::string_view();
  bool limits;
  bool limitsSaid = true;
  if (subName == "\\limits_" || supName == "\\limits^") {
    limits = true;
  } else if (subName == "\\nolimits_" || supName == "\\nolimits^") {
    limits = false;
  } else {
    limits = hasSubscript && atomClass == vorne::layout::kSpacingOperatorLeft && m_iMathKind != kLatexMathInline;
    limitsSaid = false;
  }
  // A group base is named by its first token: cut into a lent list, so that
  // a scripted group allocates no list of its own.
  TokenListLoan baseLoan;
  const std::string* operatorName = &base.name;
  if (base.kind == kLatexGroup) {
    static const std::string kNoName;
    std::vector<st_latexconvertcommand>& baseTokens = baseLoan.List();
    GetArrayOfCommands(base.name, baseTokens);
    operatorName = baseTokens.empty() ? &kNoName : &baseTokens.front().name;
  }

  const CMlAttribute scriptAttribute = GetScriptAttribute(attribute);
  auto readBox = [&](const st_latexconvertcommand& script, CMlTemplate* box) {
    return ReadArgument(FirstArgument(script), scriptAttribute, box, level);
  };
  auto readBase = [&](CMlTemplate* box) {
    bool top = false, op = false;
    int offset = 0;
    if (!ReadCommand(base, attribute, box, level, top, op, 1, offset, nullptr, nullptr)) return false;
    // A math class command made a one-leaf base its atom; the scripts stay
    // ordinary.
    if (atomClass != kMlSpacingClassUnset && HoldsOneLeaf(*box)) GiveSpacingClass(*box, 0, atomClass);
    return true;
  };
  auto readBody = [&](CMlTemplate* box) {
    if (!next) return true;
    if (nextConsumed) *nextConsumed = true;
    bool top = false, op = false;
    int offset = 0;
    return ReadCommand(*next, attribute, box, level, top, op, 1, offset, nullptr, nullptr);
  };

  const int platform = m_param.platform, version = m_param.version;
  if (version >= qxf::kOperatorTemplatesFrom && hasSubscript && IsBigOperatorName(*operatorName)) {
    st_convertintegraldata integral{};
    st_convertsumdata sum{};
    if (CMlEntities::GetImportIntegralDataByLatex(*operatorName, platform, version, integral)) {
      const int templ = limits ? (hasSuperscript ? EQTEMP_int_under_over_box : EQTEMP_int_under_box)
                               : (hasSuperscript ? EQTEMP_int_sub_super_box : EQTEMP_int_sub_box);
      auto* node =
          Append(new CMlIntegral(templ, integral.signFlag != 0, integral.kind, integral.count), container, attribute);
      if (!readBox(subscript, node->m_pLowerBox)) return false;
      if (hasSuperscript && !readBox(superscript, node->m_pUpperBox)) return false;
      return readBody(node->m_pBodyBox);
    }
    if (CMlEntities::GetImportSumDataByLatex(*operatorName, platform, version, sum)) {
      // In display math LaTeX sets a large operator's limits under and over
      // it, unless a math class command made it another kind of atom.
      const bool operatorAtom = atomClass == kMlSpacingClassUnset || atomClass == vorne::layout::kSpacingOperatorLeft;
      if (!limitsSaid && operatorAtom && m_iMathKind != kLatexMathInline) limits = true;
      const int templ = limits ? (hasSuperscript ? EQTEMP_op_under_over_box : EQTEMP_op_under_box)
                               : (hasSuperscript ? EQTEMP_op_sub_super_box : EQTEMP_op_sub_box);
      auto* node = Append(new CMlSum(templ, sum.symbol), container, attribute);
      if (!readBox(subscript, node->m_pLowerBox)) return false;
      if (hasSuperscript && !readBox(superscript, node->m_pUpperBox)) return false;
      return readBody(node->m_pBodyBox);
    }
  }

  // A label over an over-brace or under an under-brace is centred beyond
  // it, as the brace template with a label sets it.
  if (base.kind == kLatexUnderOver && hasSubscript != hasSuperscript) {
    struct BraceLabel {
      const char* name;
      bool over;
      int shape;
    };
    static constexpr BraceLabel kBraceLabels[] = {
        {"\\overbrace", true, EQVAR_overbrace},     {"\\underbrace", false, EQVAR_underbrace},
        {"\\overbracket", true, EQVAR_overbracket}, {"\\underbracket", false, EQVAR_underbracket},
        {"\\overparen", true, EQVAR_overparen},     {"\\underparen", false, EQVAR_underparen},
    };
    for (const BraceLabel& row : kBraceLabels) {
      if (base.name != row.name || hasSuperscript != row.over) continue;
      auto* node =
          Append(new CMlUpperLowerHorizontal(row.over ? EQTEMP_upper_horizontal : EQTEMP_lower_horizontal, row.shape),
                 container, attribute);
      if (!ReadArgument(base.Argument(0), attribute, node->m_pBaseBox, level)) return false;
      return readBox(row.over ? superscript : subscript, node->m_pLabelBox);
    }
  }

  const bool both = hasSubscript && hasSuperscript;
  if (limits || version < qxf::kOperatorTemplatesFrom) {
    int templ;
    if (limits)
      templ = both ? EQTEMP_under_over_script : hasSubscript ? EQTEMP_under_script : EQTEMP_over_script;
    else
      templ = both ? EQTEMP_op_sub_super : hasSubscript ? EQTEMP_op_sub : EQTEMP_op_super;
    auto* node = Append(new CMlScript(templ), container, attribute);
    if (!readBase(node->m_pBaseBox)) return false;
    if (hasSubscript && !readBox(subscript, node->m_pLowerBox)) return false;
    return !hasSuperscript || readBox(superscript, node->m_pUpperBox);
  }
  auto* node = Append(new CMlMultiScript(0, 1), container, attribute);
  node->SetRightTemplateNumber(0, both           ? EQTEMP_subscript_superscript
                                  : hasSubscript ? EQTEMP_subscript
                                                 : EQTEMP_superscript);
  if (!readBase(node->GetBaseBox())) return false;
  if (hasSubscript && !readBox(subscript, node->GetRightDownScriptBox(0))) return false;
  return !hasSuperscript || readBox(superscript, node->GetRightUpScriptBox(0));
}

bool CMlLatex::ReadSymbol(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level, st_latexconvertcommand* next, bool* nextConsumed) {
  if (nextConsumed) *nextConsumed = false;
  auto readBody = [&](CMlTemplate* box) {
    if (!next) return true;
    if (nextConsumed) *nextConsumed = true;
    bool top = false, op = false;
    int offset = 0;
    return ReadCommand(*next, attribute, box, level, top, op, 1, offset, nullptr, nullptr);
  };
  st_convertintegraldata integral{};
  st_convertsumdata sum{};
  const bool bigOperator = IsBigOperatorName(token.name);
  if (bigOperator &&
      CMlEntities::GetImportIntegralDataByLatex(token.name, m_param.platform, m_param.version, integral)) {
    auto* node = Append(new CMlIntegral(EQTEMP_int_box, integral.signFlag != 0, integral.kind, integral.count),
                        container, attribute);
    return readBody(node->m_pBodyBox);
  }
  if (bigOperator && CMlEntities::GetImportSumDataByLatex(token.name, m_param.platform, m_param.version, sum)) {
    auto* node = Append(new CMlSum(EQTEMP_op_box, sum.symbol), container, attribute);
    return readBody(node->m_pBodyBox);
  }
  if (!token.arguments.empty() && std::string_view(token.name) == "\\not") {
    // What "\\not" strikes through is struck as the editor's "not" accent does.
    auto* through = Append(new CMlThrough(-1, ACCENT_not), container, attribute);
    return ReadContent(token.Argument(0), attribute, through->m_pContentBox, level, false, false);
  }
  const int id = token.SymbolId();
  if (id != -1) return CreateSymbol(id, 0, attribute, container);
  return ReadKeptCommand(token, attribute, container);
}
