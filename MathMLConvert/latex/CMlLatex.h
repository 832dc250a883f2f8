#pragma once
// The LaTeX reader: finds the wanted math segment of a LaTeX text (a bare
// formula, a document, a pasted paragraph), cuts it into tokens against the
// command tables and builds the intermediate tree from them. One reader
// serves one conversion call and lives on that call's stack.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/latex/LatexTokens.h"
#include "MathMLConvert/tree/AlignCode.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/tree/CMlTemplate.h"

class CMlTemplate;
class CMlFence;

// What kind of math a segment holds, by its delimiters.
// clang-format off
enum LatexMathKind : int {
  kLatexMathPlainDisplay = 0,  // "$$ ... $$": handed back to the plain TeX reader
  kLatexMathDisplay = 1,
  kLatexMathInline = 2,
  kLatexMathTag = 3,  // "<math> ... </math>"
};
// clang-format on

// Style numbers whose formatting the node makers compare with.
// clang-format off
enum LatexStyleNumber : int {
  kLatexStyleOther = 0,
  kLatexStyleVariable = 2,
  kLatexStyleLowerGreek = 3,
  kLatexStyleUpperGreek = 4,
  kLatexStyleNumber = 6,
  kLatexStyleRomanLetter = 7,
  kLatexStyleCount = 11,
};
// clang-format on

// The level a text ("\\text", "\\mbox") is read at: its characters stay text.
inline constexpr int kLatexTextLevel = 1;

// Largest offset, either way, that a length read from a formula (a kern, a
// raise) may move a node by, in the equation's offset units: the layout
// keeps positions within a line as 16-bit values, and a length past them
// would wrap round or overflow the sums the writers make of it.
inline constexpr std::int32_t kLatexLargestOffset = 32767;
// The warning of a length shortened to that offset, naming its command.
inline constexpr const char* kLatexWarnLengthShortened = "The length is too large and was shortened";

// Alignments of the tables and multi-line equations the reader builds.
enum VerticalCode : int { kVerticalDefault = 0, kVerticalTop = 1, kVerticalBottom = 2 };

class CMlLatex : public CMlImportReader {
 public:
  explicit CMlLatex(const st_import_param& param);
  ~CMlLatex() override;

  // --- Driver ---
  bool ReadLatex(const std::string& text, bool& handedBack, std::string& handedBackText);
  bool OutputQxf(std::string& result);
  bool OutputQxf(ImportedEquation& result);
  // Finds math segment `number` (1-based). With countOnly, segment and kind
  // are left untouched.
  static bool FindMath(const std::string& text, std::string& segment, int& mathKind, int number, bool clean,
                       bool countOnly);
  bool GetNumOfMath(const std::string& text, unsigned short& count, bool wrap);

  // --- Tokenizer ---
  // An element nested deeper than the formula nesting limit fails, and the
  // refusal stays noted until the count starts again, so that the read of
  // the whole text fails even where a failed element ends a list quietly.
  static void StartElementDepthCount();
  static bool ElementDepthRefused();
  static void SkipBlank(const std::string& text, std::size_t& position);
  static std::string RemoveBlank(const std::string& text);
  static std::string GetInside(int bracketType, const std::string& text, std::size_t& position);
  static bool GetOption(const std::string& text, std::size_t& position, std::string& option);
  // Whether the command name `closing` stands whole anywhere from `position` on.
  // Whether an "\rlap" argument is a stroke laid over what follows.
  static bool IsLapStroke(const std::string& argument);
  static bool HasClosingName(const std::string& text, std::size_t position, const std::string& closing);
  static bool GetInsideEnclose(const std::string& text, const std::string& opening, const std::string& closing,
                               std::string& inside, std::size_t& position);
  static bool GetSizeParameter(const std::string& text, std::size_t& position, std::string& number, std::string& unit);
  static bool GetFenceCharacter(const std::string& text, std::size_t& position, std::string& delimiter);
  static bool GetNextElement(const std::string& text, std::size_t& position, st_latexconvertcommand& token);
  // Whether the text, blanks aside, is one character that its cut makes a
  // character token of, unchanged by the folds of primes and negations: a
  // letter, a digit, an operator sign. `character` is it.
  static bool IsLoneCharacter(const std::string& text, char& character);
  // Passes over the next element as GetNextElement reads it, with the same
  // refusals, keeping nothing of it.
  static bool SkipNextElement(const std::string& text, std::size_t& position);
  static bool GetCommand(const std::string& text, std::size_t& position, st_latexconvertcommand& token);
  // Tokens hold views into `text`, so the text must outlive them: a
  // temporary text is refused at compile time.
  static std::vector<st_latexconvertcommand> GetArrayOfCommands(const std::string& text);
  static std::vector<st_latexconvertcommand> GetArrayOfCommands(std::string&& text) = delete;
  // The same cut into `tokens`, whose earlier tokens it drops and whose room it keeps.
  static void GetArrayOfCommands(const std::string& text, std::vector<st_latexconvertcommand>& tokens);
  static void GetArrayOfCommands(std::string&& text, std::vector<st_latexconvertcommand>& tokens) = delete;

  // --- Content ---
  bool ReadContent(const std::string& text, const CMlAttribute& attribute, CMlTemplate* container, int level,
                   bool clearOffsets, bool topLevel);
  // Reads the formatting commands at `position` into `attribute`; whether
  // there were any. With some, `position` is left after them and the blanks
  // that follow.
  bool GetAttribute(const std::string& text, std::size_t& position, CMlAttribute& attribute, int* mathKind,
                    bool inText);
  // `atomClass` is the spacing class a math class command gave the base
  // (kMlSpacingClassUnset: none): only an operator's scripts go under and
  // over it, and a large operator made ordinary keeps them at its side.
  bool ReadScript(st_latexconvertcommand& base, const st_latexconvertcommand& subscript,
                  const st_latexconvertcommand& superscript, bool hasSubscript, bool hasSuperscript,
                  const CMlAttribute& attribute, CMlTemplate* container, int level, int atomClass,
                  st_latexconvertcommand* next, bool* nextConsumed);
  bool ReadCommand(st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level,
                   bool& topLevel, bool& operatorFlag, int tokenCount, int& offset, st_latexconvertcommand* next,
                   bool* nextConsumed);
  bool ReadSymbol(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level,
                  st_latexconvertcommand* next, bool* nextConsumed);

  // --- Node makers ---
  bool CreateCharacter(const std::string& text, int unused, const CMlAttribute& attribute, CMlTemplate* container,
                       int level);
  // The attribute a run of characters keeps: what its style gives it left
  // out. `inText` for the characters of text, which all take the style of
  // its letters.
  CMlAttribute GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute, bool inText = false);
  // As above, in place: `copy` holds the run's attribute on the way in. A
  // node's own record is reduced so, without a record made to be moved in.
  void ReduceCharacterAttribute(CMlAttribute& copy, const std::string& text, bool inText);
  bool CreateSymbol(int symbolId, int variant, const CMlAttribute& attribute, CMlTemplate* container);
  CMlFence* CreateFence(const std::string& opening, const std::string& closing, const CMlAttribute& attribute,
                        CMlTemplate* container, bool* made);
  static int GetFenceVariable(const std::string& delimiter);
  // Components are divided by `scale` first (255 for the "RGB" model).
  static std::uint32_t GetAttributeColor(const std::string& text, double scale = 1.0);

  // --- Fractions, roots, boxes, accents and arrows ---
  bool ReadFraction(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                    int level);
  bool ReadMiddle(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                  int level);
  bool ReadFBox(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadRoot(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadCube(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadFourthRoot(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                      int level);
  bool ReadUnderOver(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                     int level);
  bool ReadUnderOverArrow(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level);
  bool ReadAccentUpper(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                       int level);
  bool ReadStackrel(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                    int level);
  bool ReadUnderOverSet(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int level);
  bool ReadLongArrow(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                     int level);
  bool ReadFence(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);

  // --- Arrays, matrices and alignments ---
  static std::vector<std::string> GetArrayRow(const std::string& text, std::size_t start,
                                              const st_latexconvertcommand& token);
  static std::vector<std::string> GetArrayCol(const std::string& row, std::size_t start);
  static long GetNestedArrayBeginPos(const std::string& text, std::size_t limit, std::size_t from, std::string& opening,
                                     std::string& closing);
  bool ReadArray(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level,
                 bool wholeEquation);
  bool ReadMatrix(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                  int level);
  bool ReadGather(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level,
                  bool wholeEquation);
  // Rows of cells as lines of one multi-line equation set at their first
  // relation, with alignment marks between the cells: the columns line up as
  // near as the editor's lines can to how `letters` sets them.
  bool ReadMarkedLines(const std::vector<std::vector<std::string>>& rows, std::string_view letters,
                       const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadArrayCR(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                   int level, bool wholeEquation);
  bool ReadAlign(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  // Content cut at line breaks ("\\", "\newline") outside tables: the
  // lines of a multi-line equation, or of a one-column table inside one.
  bool ReadLines(const std::vector<std::string>& lines, const CMlAttribute& attribute, CMlTemplate* container,
                 int level, bool wholeEquation);
  // The lines of a content, cut at its line breaks outside groups and
  // environments; one line when it has none.
  static std::vector<std::string> GetContentLines(const std::string& text);
  // Whether GetContentLines finds more than one line, found without cutting them.
  static bool HasSeveralContentLines(const std::string& text);
  // Whether a line break is spelt anywhere in the text ("\\", or "\newline"
  // even as the start of a longer name), within groups or not: a text
  // without one is a single line, with no cut to look for.
  static bool HasLineBreakCommand(const std::string& text);
  // An environment the tables do not know: its body, with a warning.
  bool ReadEnvironment(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                       int level, bool wholeEquation);

  // --- Text, spacing, fonts, colours and phantoms ---
  bool ReadText(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  // A command no table knows: a character of text the writer spells so
  // ("\\textbackslash"), else kept as the text it was written as, said.
  bool ReadKeptCommand(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container);
  bool ReadVerbatim(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                    int level);
  bool ReadMBox(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadTextMode(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                    int level);
  bool ReadSpace(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadHSpace(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                  int level);
  bool ReadMinusSpace(const st_latexconvertcommand& token, int& offset);
  bool ReadKern(const st_latexconvertcommand& token, int& offset);
  bool ReadRaiseLower(int kind, const st_latexconvertcommand& token, const CMlAttribute& attribute,
                      CMlTemplate* container, int level);
  bool ReadFontFace(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                    int level);
  bool ReadColor(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadPhantom(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                   int level);
  bool ReadLap(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);
  bool ReadTrigon(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                  int level);
  bool ReadOperatorName(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container);
  bool ReadMod(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container, int level);

  // The formatting of a script, limit or root index of a base read with the
  // given one: a size that a size command set is the base's, and the script
  // stays smaller than it by the editor's script ratio.
  CMlAttribute GetScriptAttribute(const CMlAttribute& attribute) const;

  int GetMathKind() const { return m_iMathKind; }
  const CMlAttribute& GetStyleAttribute(int number) const { return (*m_styleAttributes)[number]; }

 private:
  // Whether the target knows the offsets that negative spaces, kerns and
  // shifts turn into.
  bool TargetHasNudges() const;
  bool IsWindowsTarget() const { return m_param.platform == 0; }
  // Reads a construct's argument into one of its boxes: offsets cleared, not
  // the whole equation.
  bool ReadArgument(const std::string& text, const CMlAttribute& attribute, CMlTemplate* box, int level) {
    return ReadContent(text, attribute, box, level, true, false);
  }
  // Gives a new node its place and formatting before its parts are read.
  template <class Node>
  Node* Append(Node* node, CMlTemplate* container, const CMlAttribute& attribute) {
    AppendNode(node, container);
    node->SetAttribute(attribute);
    return node;
  }
  // As above, taking over a record made for this node alone.
  template <class Node>
  Node* Append(Node* node, CMlTemplate* container, CMlAttribute&& attribute) {
    AppendNode(node, container);
    node->SetAttribute(std::move(attribute));
    return node;
  }
  static void AppendNode(CMlBase* node, CMlTemplate* container) { container->AddChild(node); }

  using StyleAttributes = std::array<CMlAttribute, kLatexStyleCount>;
  // The attribute of each style row, which follows from the target's
  // default preferences alone: this thread's, made once per kind of target
  // and kept for the thread's life (absent attributes before a read).
  const StyleAttributes* m_styleAttributes;
  int m_iMathKind = kLatexMathInline;
  int m_iDepth = 0;  // content reads in progress, bounded against runaway nesting
  // The formatting of the math around the text being read ("\mbox" and its
  // kin), which math nested in that text takes; null outside text.
  const CMlAttribute* m_pMathAroundText = nullptr;
  // Whether the tree holds a phantom, whose content alone takes the phantom
  // colour: without one the walk that colours it has nothing to do.
  bool m_bPhantomMade = false;
};

// Warns that a command was read without what it stands for.
void WarnLatexCommandIgnored(const std::string& command);
