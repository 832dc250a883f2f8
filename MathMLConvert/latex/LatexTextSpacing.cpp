// Text, verbatim text, spaces, kerns, raised and lowered content, function
// names and the modulo forms.
#include <string>
#include <string_view>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/TextLigatures.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kSpacingRomanFace = 1;
constexpr int kNegativeThinSpace = -55;  // a quarter em, in offset units
constexpr int kThinSpace = 9;
constexpr int kModuloSpace = 5;

// Text and function names stand upright. Without bold the face becomes the
// explicit roman one: a face of none would give letters the italic default.
CMlAttribute Upright(const CMlAttribute& attribute) {
  CMlAttribute copy = attribute;
  copy.m_bExist = true;
  copy.m_iFace = copy.m_iFace > 0 ? copy.m_iFace & ~kMlFaceItalic : 0;
  if (copy.m_iFace == 0) copy.m_iFace = kSpacingRomanFace;
  return copy;
}

// A function name is written as the editor writes a typed one: without a
// face of its own, so that the editor gives it the function style and the
// spacing that goes with it. A bold face around it stays.
CMlAttribute FunctionName(const CMlAttribute& attribute) {
  CMlAttribute copy = attribute;
  copy.m_iFace = copy.m_iFace > 0 && (copy.m_iFace & kMlFaceBold) ? kMlFaceBold : kMlFaceUnset;
  return copy;
}

bool IsTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The number of backslashes right before `end`.
std::size_t BackslashesBefore(const std::string& text, std::size_t end) {
  std::size_t count = 0;
  while (count < end && text[end - 1 - count] == '\\') ++count;
  return count;
}

// Whether the character at `end` belongs to a command or ends its name: it
// follows a backslash that is not escaped ("\ ", "\$"), or letters that
// follow one ("\alpha ").
bool EndsInCommand(const std::string& text, std::size_t end) {
  if (BackslashesBefore(text, end) % 2 == 1) return true;
  std::size_t i = end;
  while (i > 0 && vorne::IsAsciiLetter(text[i - 1])) --i;
  return i < end && BackslashesBefore(text, i) % 2 == 1;
}

// Text-mode content with every run of blanks that LaTeX typesets as a space
// turned into a tie, which the math reader neither skips nor trims from the
// end of a group. Blanks after a command name and inside nested math stay.
std::string MarkTextBlanks(const std::string& text) {
  std::string out;
  bool inMath = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '$' && BackslashesBefore(text, i) % 2 == 0) inMath = !inMath;
    if (inMath || !IsTextBlank(c) || EndsInCommand(text, i)) {
      out += c;
      continue;
    }
    out += '~';
    while (i + 1 < text.size() && IsTextBlank(text[i + 1])) ++i;
  }
  return out;
}

// Text-mode content with its quotes and dashes as the characters LaTeX
// prints for them; nested math and a command's own characters ("\'e") stay.
std::string PrintedTextLigatures(const std::string& text) {
  std::string out;
  bool inMath = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '$' && BackslashesBefore(text, i) % 2 == 0) inMath = !inMath;
    const vorne::latex::TextLigature* found = nullptr;
    if (!inMath && (c == '`' || c == '\'' || c == '-') && BackslashesBefore(text, i) % 2 == 0)
      for (const vorne::latex::TextLigature& ligature : vorne::latex::kTextLigatures)
        if (std::string_view(text).substr(i, ligature.typed.size()) == ligature.typed) {
          found = &ligature;
          break;
        }
    if (found == nullptr) {
      out += c;
      ++i;
      continue;
    }
    out += found->printed;
    i += found->typed.size();
  }
  return out;
}

// An offset within what the equation holds; a longer one is shortened to
// that, said in a warning naming the command.
int ClampedOffset(double offset, const std::string& command) {
  constexpr double kLargest = kLatexLargestOffset;
  if (offset != offset) offset = 0;  // no number: no offset
  if (offset > kLargest || offset < -kLargest) {
    SetWarning(kLatexWarnLengthShortened, command);
    offset = offset > 0 ? kLargest : -kLargest;
  }
  return static_cast<int>(offset);
}

// The characters text spells as commands, since in text they are markup
// (the LaTeX writer writes them so): each is the character of text itself.
struct TextCharacterCommand {
  const char* command;
  const char* character;
};
constexpr TextCharacterCommand kTextCharacterCommands[] = {
    {"\\textbackslash", "\\"},
    {"\\textasciicircum", "^"},
    {"\\textasciitilde", "~"},
};

int Offset(const std::string& number, const std::string& unit, const std::string& command) {
  return ClampedOffset(ParseLeadingDouble(number) * CMlAttribute::GetUnitRatio(unit), command);
}

}  // namespace

bool CMlLatex::TargetHasNudges() const {
  if (m_param.platform == 0) return m_param.version >= qxf::kWindowsNudgesFrom;
  if (m_param.platform == 1) return m_param.version >= qxf::kMacNudgesFrom;
  return true;
}

bool CMlLatex::ReadText(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int level) {
  return CreateCharacter(token.name, 0, attribute, container, level);
}

bool CMlLatex::ReadKeptCommand(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                               CMlTemplate* container) {
  // Kept whole in the text style, as text is: a run of no style would have
  // the editor look for function names and variables in it ("\\superr" as
  // a backslash, "sup" and "err"), and the command is no formula.
  CMlAttribute text = Upright(attribute);
  text.m_iStyle = kLatexStyleRomanLetter;
  for (const TextCharacterCommand& spelled : kTextCharacterCommands)
    if (token.name == spelled.command) return CreateCharacter(spelled.character, 0, text, container, kLatexTextLevel);
  WarnLatexCommandIgnored(token.name);
  return CreateCharacter(token.name, 0, text, container, kLatexTextLevel);
}

bool CMlLatex::ReadVerbatim(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                            int level) {
  CMlAttribute copy = attribute;
  copy.m_iFace = kSpacingRomanFace;
  return CreateCharacter(token.Argument(0), 0, copy, container, level);
}

bool CMlLatex::ReadMBox(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int) {
  // The blanks of text are part of it ("\text{if }b"), and its letters are
  // text of the text style, as the editor keeps typed text, not a name.
  CMlAttribute text = Upright(attribute);
  text.m_iStyle = kLatexStyleRomanLetter;
  // Math in the text ("\mbox{$x$ is}") is math again, formatted as the math
  // around the text is.
  const CMlAttribute* const outerMath = m_pMathAroundText;
  m_pMathAroundText = &attribute;
  struct Restore {
    const CMlAttribute*& current;
    const CMlAttribute* saved;
    ~Restore() { current = saved; }
  } restore{m_pMathAroundText, outerMath};
  return ReadContent(MarkTextBlanks(PrintedTextLigatures(token.Argument(0))), text, container, kLatexTextLevel, false,
                     false);
}

bool CMlLatex::ReadTextMode(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                            int level) {
  const std::uint16_t code =
      CMlEntities::GetUnicodeFromLatex(token.name + token.Argument(0), m_param.platform, m_param.version);
  if (code != 0) {
    Append(new CMlUnicode(code, 0), container, attribute);
    m_preference.ChangeTextStyleFontName(m_param.platform, m_param.version);
    return true;
  }
  return ReadMBox(token, attribute, container, level);
}

bool CMlLatex::ReadSpace(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                         int level) {
  if (level == kLatexTextLevel && (token.name == "\\ " || token.name == "~")) {
    // In text a space is a character of the text style, as the editor types
    // it, of the same run as the words around it.
    CMlAttribute text = attribute;
    text.m_bExist = true;
    text.m_iStyle = kLatexStyleRomanLetter;
    Append(new CMlCharacter(" ", false, 0), container, GetCharacterAttribute(" ", text, true));
    return true;
  }
  const int id = CMlSpace::GetEqSpaceByLatex(token.name, m_param.platform, m_param.version);
  if (id == -1) {
    WarnLatexCommandIgnored(token.name);
    return true;
  }
  AppendNode(new CMlSpace(id), container);
  return true;
}

bool CMlLatex::ReadHSpace(const st_latexconvertcommand& token, const CMlAttribute&, CMlTemplate* container, int) {
  const std::string argument = token.Argument(0);
  int id = CMlSpace::GetEqSpaceByLatex("\\hspace" + argument, m_param.platform, m_param.version);
  if (id == -1) {
    std::string number, unit;
    std::size_t position = argument.empty() || argument[0] != '{' ? 0 : 1;
    if (!GetSizeParameter(argument, position, number, unit)) return false;
    // A braced argument's unit runs to its closing brace.
    if (!unit.empty() && unit.back() == '}') unit.pop_back();
    id = CMlSpace::GetEqSpaceBySize(number, RemoveBlank(unit), m_param.platform, m_param.version);
    if (id == -1) {
      WarnLatexCommandIgnored(token.name);
      return true;
    }
  }
  AppendNode(new CMlSpace(id), container);
  return true;
}

bool CMlLatex::ReadMinusSpace(const st_latexconvertcommand& token, int& offset) {
  offset = 0;
  if (!TargetHasNudges()) {
    WarnLatexCommandIgnored(token.name);
    return true;
  }
  offset = kNegativeThinSpace;
  return true;
}

bool CMlLatex::ReadKern(const st_latexconvertcommand& token, int& offset) {
  offset = 0;
  if (token.options.size() < 2 || !TargetHasNudges()) {
    WarnLatexCommandIgnored(token.name);
    return true;
  }
  offset = Offset(token.options[0], token.options[1], token.name);
  return true;
}

bool CMlLatex::ReadRaiseLower(int kind, const st_latexconvertcommand& token, const CMlAttribute& attribute,
                              CMlTemplate* container, int level) {
  if (token.options.size() < 2) {
    WarnLatexCommandIgnored(token.name);
    return true;
  }
  CMlAttribute copy = attribute;
  if (!TargetHasNudges()) {
    WarnLatexCommandIgnored(token.name);
  } else {
    const int shift = Offset(token.options[0], token.options[1], token.name);
    copy.m_iNudgeY = kind == kLatexRaise ? -shift : shift;
  }
  return ReadContent(token.Argument(0), copy, container, level, false, false);
}

bool CMlLatex::ReadTrigon(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level) {
  const CMlAttribute copy = FunctionName(attribute);
  // Function names in a row stand a thin space apart, as LaTeX sets them.
  const auto& row = container->Children();
  if (!row.empty() && row.back()->GetType() == kMlTypeCharacter &&
      CMlEntities::IsFaceNoneString(static_cast<const CMlCharacter*>(row.back())->m_strText))
    AppendNode(new CMlSpace(kThinSpace), container);
  std::string text = token.name.substr(1);
  if (text == "liminf" || text == "limsup") {
    if (!CreateCharacter("lim", 0, copy, container, level)) return false;
    AppendNode(new CMlSpace(kThinSpace), container);
    text = text.substr(3);
  }
  return CreateCharacter(text, 0, copy, container, level);
}

bool CMlLatex::ReadOperatorName(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                                CMlTemplate* container) {
  const std::size_t before = container->Children().size();
  if (!ReadContent(token.Argument(0), FunctionName(attribute), container, kLatexTextLevel, false, false)) return false;
  // Its runs stand in the function style whatever their letters: the editor
  // knows a function by that style, not only by its own list of names.
  const auto& children = container->Children();
  for (std::size_t i = before; i < children.size(); ++i) {
    if (children[i]->GetType() != kMlTypeCharacter) continue;
    CMlAttribute& own = children[i]->GetAttribute();
    if (!own.m_bExist) {
      // Reduced away as the style's own: it states no size or face then.
      own.m_dSize = -1;
      own.m_iFace = kMlFaceUnset;
    }
    own.m_bExist = true;
    own.m_iStyle = EQSTYLE_FUNCTION;
  }
  return true;
}

bool CMlLatex::ReadMod(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                       int level) {
  const CMlAttribute copy = FunctionName(attribute);
  if (token.name == "\\bmod") {
    AppendNode(new CMlSpace(kModuloSpace), container);
    if (!CreateCharacter("mod", 0, copy, container, level)) return false;
    AppendNode(new CMlSpace(kModuloSpace), container);
    return true;
  }
  if (!CreateCharacter("(", 0, attribute, container, level)) return false;
  if (!CreateCharacter("mod", 0, copy, container, level)) return false;
  AppendNode(new CMlSpace(kModuloSpace), container);
  if (!ReadContent(token.Argument(0), attribute, container, level, false, false)) return false;
  return CreateCharacter(")", 0, attribute, container, level);
}
