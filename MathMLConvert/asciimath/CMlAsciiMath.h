#pragma once
// The AsciiMath reader: AsciiMath text into the intermediate tree, written
// out as QXF text. A content text is cut into a flat list of elements; an
// element whose parts are content themselves (a command's arguments, a
// fence's inside, a numerator) keeps their source texts, which are read
// again, recursively, when its node is built.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "foundation/QxfFormatNumbers.h"

class CMlFence;
class CMlTemplate;

// What an element is (the m_uiType of an element).
// clang-format off
enum AsciiMathElementKind : std::uint32_t {
  kAsciiMathGroup = 1,          // a parenthesised argument, or the empty base of a leading script
  kAsciiMathFraction = 2,       // "/"
  kAsciiMathSlashFraction = 3,  // "//"
  kAsciiMathRoot = 4,           // "sqrt", "root"
  kAsciiMathUnderline = 5,      // "ul"
  kAsciiMathAccent = 6,         // "bar", "hat", "vec", "dot", "ddot", "dddot"
  kAsciiMathSubscript = 7,      // "_"
  kAsciiMathSuperscript = 8,    // "^"
  kAsciiMathSpace = 9,          // "\ ", "quad", "qquad"
  kAsciiMathFence = 10,
  kAsciiMathSymbol = 11,        // a text of the symbol table
  kAsciiMathText = 12,          // one character, a quoted text, or what a style prefix applies to
  kAsciiMathMatrix = 13,
  kAsciiMathStackrel = 14,      // "stackrel"
  kAsciiMathWord = 15,          // "and", "or", "if" and the function names
  kAsciiMathTextCommand = 16,   // "text"
  kAsciiMathNothing = 17,       // taken over by a neighbour, or the placeholder of an empty text
  kAsciiMathBrace = 18,         // "obrace", "ubrace"
  kAsciiMathLimitSet = 19,      // "overset", "underset"
};
// clang-format on

// One element of a content text.
struct st_asciimathconvertcommand {
  std::uint32_t m_uiType = kAsciiMathNothing;
  std::string m_strCommand;               // name, symbol text, inner text or character
  std::string m_strSource;                // the text the element was read from
  std::vector<std::string> m_vParameter;  // fence names; matrix rows and columns
  std::vector<std::string> m_vArgument;   // argument sources; a fraction's denominator, then numerator
  CMlAttribute m_attribute;               // formatting in force for the element
};

using AsciiMathElements = std::vector<st_asciimathconvertcommand>;

class CMlAsciiMath : public CMlImportReader {
 public:
  explicit CMlAsciiMath(const st_import_param& param);

  // The whole input into a new tree; false, with the error recorded, when it
  // cannot be read. OutputQxf only after a successful reading.
  bool ReadAsciiMath(const std::string& text);
  bool OutputQxf(std::string& out);

  // Lines and delimiters, content, scripts and the dispatch by kind.
  bool ReadTop(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadContent(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent, bool matrix);
  bool ReadScript(st_asciimathconvertcommand& base, const st_asciimathconvertcommand& sub,
                  const st_asciimathconvertcommand& super, bool hasSub, bool hasSuper, const CMlAttribute& attribute,
                  CMlTemplate* parent, st_asciimathconvertcommand* next, bool* consumed);
  bool ReadCommand(st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent,
                   st_asciimathconvertcommand* next, bool* consumed);

  // Builders, one construct each.
  bool ReadFraction(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadRoot(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadUnderOver(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadAccentUpper(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadSpace(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadFence(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadSymbol(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent,
                  st_asciimathconvertcommand* next, bool* consumed);
  bool ReadText(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadMatrix(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadLongArrow(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  // "obrace(x)", "ubrace(x)"; with label, the script after it that sets the
  // label on the brace's side ("obrace(x)^(n)"), which is then taken.
  bool ReadBrace(const st_asciimathconvertcommand& element, const st_asciimathconvertcommand* label,
                 const CMlAttribute& attribute, CMlTemplate* parent);
  // "overset(a)(b)", "underset(a)(b)": a set over or under b; over a long
  // arrow's name, or under one with text above, the long arrow.
  bool ReadLimitSet(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadStandard(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadAttributeText(const st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent);
  CMlFence* CreateFence(const std::string& left, const std::string& right, const CMlAttribute& attribute,
                        CMlTemplate* parent, bool* ok);
  static int GetFenceVariable(const std::string& name);
  bool CreateSymbol(int id, int variant, const CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateCharacter(const std::string& text, int variant, const CMlAttribute& attribute, CMlTemplate* parent);
  CMlAttribute GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute) const;
  // The formatting of a run of text ("\"...\"", "text(...)"): the text style,
  // upright (a bold face stays), with what the style already says left out.
  CMlAttribute TextRunAttribute(const CMlAttribute& attribute);

  // The lexical level.
  static void SkipBlank(const std::string& text, std::size_t& pos);
  static std::string RemoveBlank(const std::string& text);
  static std::string GetInside(int kind, const std::string& text, std::size_t& pos);
  bool GetNextElement(std::string& text, std::size_t& pos, st_asciimathconvertcommand& element, bool groups);
  AsciiMathElements GetArrayOfCommands(std::string text, const CMlAttribute& attribute, bool groups, bool matrix);
  static bool GetMatrixCommand(const std::string& text, st_asciimathconvertcommand& element, char open, char close);
  static bool GetEnclosedAttribute(const std::string& text, std::size_t& pos, CMlAttribute& attribute,
                                   std::string& out);
  static bool GetAttribute(const std::string& text, std::size_t& pos, CMlAttribute& attribute);
  bool GetAttributeModifee(const std::string& text, std::size_t& pos, CMlAttribute& attribute, std::string& out);

  const CMlAttribute& GetStyleAttribute(int index) const { return m_aStyle[index]; }

 private:
  // Finds the right fence name that closes the left one whose inside starts
  // at from; false when the text ends first.
  bool FindClosingFence(const std::string& text, std::size_t from, std::string_view left, std::size_t& closeBegin,
                        std::string& right);
  // What a fence scan that found no end saw, for the scans of the same text
  // after it: the depth before each token it passed (-1 where no token
  // began), and the lowest depth before a closing name from each position on.
  struct FailedFenceScan {
    bool valid = false;
    const char* text = nullptr;
    std::size_t size = 0;
    std::size_t from = 0;
    std::vector<int> depthAt;
    std::vector<int> lowestCloserFrom;
  };
  // A text edited, or another text read: what was seen no longer holds.
  void ForgetFailedFenceScans() {
    for (FailedFenceScan& scan : m_aFailedFenceScans) scan.valid = false;
  }
  // Counts scanning work against the reading's budget; false (with the
  // error recorded once) when it is spent.
  bool Spend(std::int64_t steps);
  // Gives up the whole reading: an element list cut short by a limit must
  // not pass for the whole text.
  bool Abandon(const char* functionName);
  bool LoadStyleAttributes();
  // The refusal of a text nested deeper than a reading may go.
  static const char* NestedTooDeeply();

  std::array<CMlAttribute, kOrdinaryStyleCount> m_aStyle;
  int m_iContentDepth = 0;
  int m_iElementDepth = 0;
  std::int64_t m_iScanStepsLeft = 0;
  bool m_bAbandoned = false;
  std::array<FailedFenceScan, 2> m_aFailedFenceScans;  // by whether the left name is a bar
  // The text at the root is more than one element: lines there first of all
  // would stand for the whole equation, so they are read as a table.
  bool m_bRootRowShared = false;
};
