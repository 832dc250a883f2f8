#pragma once
// The spoken-math reader: English spoken-math text, as the spoken-math
// writer puts it or a person types it ("fraction a over b end fraction",
// "x squared plus capital alpha"), into the intermediate tree, written out
// as QXF text. There is no separate tokenizer: the reader keeps a position
// in the text, and every step compares fixed words at that position.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "foundation/QxfFormatNumbers.h"

class CMlTemplate;
class CMlScript;

// What GetNextElement recognised at the reading position.
// clang-format off
enum MathSpeechElementKind : std::int32_t {
  kSpokenNothing = -1,  // only blanks, or words that apply to nothing
  kSpokenOpen = 0,
  kSpokenFraction = 1,
  kSpokenVerticalDivision = 2,
  kSpokenSquareRoot = 3,
  kSpokenRootIndex = 4,
  kSpokenSuper = 5,
  kSpokenSub = 6,
  kSpokenOver = 7,
  kSpokenUnder = 8,
  kSpokenTable = 9,
  kSpokenCrossout = 10,
  kSpokenSuperscript = 11,
  kSpokenSubscript = 12,
  kSpokenOverscript = 13,
  kSpokenUnderscript = 14,
  kSpokenSubSuperscript = 15,
  kSpokenUnderOverscript = 16,
  kSpokenModifier = 17,
  kSpokenIntegral = 18,
  kSpokenDoubleIntegral = 19,
  kSpokenTripleIntegral = 20,
  kSpokenSum = 21,
  kSpokenProduct = 22,
  kSpokenCoproduct = 23,
  kSpokenIntersection = 24,
  kSpokenUnion = 25,
  kSpokenSymbol = 26,
  kSpokenText = 27,
  kSpokenSpace = 28,
  kSpokenSlash = 29,
  kSpokenCubeRoot = 30,
  kSpokenQuadRoot = 31,
};
// clang-format on

// One element as GetNextElement recognises it.
struct st_mathspeechconvertcommand {
  std::int32_t m_iKind = kSpokenNothing;
  std::int32_t m_iModifier = 0;   // kSpokenModifier: the modifier's row
  std::int32_t m_iSymbolId = -1;  // kSpokenSymbol
  std::string m_strText;          // kSpokenText: the character node's text
  CMlAttribute m_attribute;       // the attribute in force, as attribute words changed it
};

class CMlMathSpeech : public CMlImportReader {
 public:
  explicit CMlMathSpeech(const st_import_param& param);
  ~CMlMathSpeech() override;

  // The whole text into a new tree; false, with the error recorded, when it
  // cannot be read. OutputQxf only after a successful reading.
  bool ReadMathSpeech(const std::string& text);
  bool OutputQxf(std::string& out);

  // Lines, one element, and the recognition of the next element.
  bool ReadTop(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadContent(const std::string& text, std::size_t* pos, const CMlAttribute& attribute, CMlTemplate* parent);
  static void SkipBlank(const std::string& text, std::size_t* pos);
  bool GetNextElement(const std::string& text, std::size_t* pos, st_mathspeechconvertcommand& element);
  static bool GetAttribute(const std::string& text, std::size_t* pos, CMlAttribute& attribute);

  // Construct readers: each adds its node to parent and leaves the position
  // after the construct's last word.
  using Element = st_mathspeechconvertcommand;
  bool ReadFence(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                 CMlTemplate* parent);
  bool ReadFraction(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                    CMlTemplate* parent);
  bool ReadRoot(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                CMlTemplate* parent);
  bool ReadSubSuper(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                    CMlTemplate* parent);
  bool ReadUnderOver(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                     CMlTemplate* parent);
  bool ReadScript(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                  CMlTemplate* parent);
  bool ReadModifier(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadIntegral(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                    CMlTemplate* parent);
  bool ReadSum(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
               CMlTemplate* parent);
  bool ReadTable(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                 CMlTemplate* parent);
  bool ReadThrough(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                   CMlTemplate* parent);
  bool ReadSlash(const std::string& text, std::size_t* pos, const Element& element, const CMlAttribute& attribute,
                 CMlTemplate* parent);
  bool ReadSpace(const Element& element, CMlTemplate* parent);
  bool ReadSymbol(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadText(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent);

  // Leaves, with the attributes the style rows give them.
  bool CreateCharacter(const std::string& text, int strutKind, const CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateSymbol(int id, int strutKind, const CMlAttribute& attribute, CMlTemplate* parent);
  CMlAttribute GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute) const;
  static std::string TrimString(const std::string& text);

  const CMlAttribute& GetStyleAttribute(int index) const { return m_aStyle[index]; }

 private:
  // How a part of a construct ended.
  struct PartEnd {
    bool failed = false;  // an element of the part could not be read
    int endWord = -1;     // which of the end words stands at the position (not passed over); -1 the text's end
  };
  // Reads content into box up to the first of endWords (matched as a word)
  // or the end of the text. With overAccentsAreContent, an end word "over"
  // that begins an accent's words ("over dot") is read as that accent.
  PartEnd ReadPart(const std::string& text, std::size_t* pos, std::initializer_list<std::string_view> endWords,
                   const CMlAttribute& attribute, CMlTemplate* box, bool overAccentsAreContent = false);
  // A script whose words name a stretchy line under or over its base
  // ("bar", "over curly bracket") becomes that line: the line node takes the
  // script's base and its place in parent. False when no line's words stand
  // at the position followed by endWord or ",".
  bool TakeStretchyLine(const std::string& text, std::size_t* pos, bool under, std::string_view endWord,
                        const CMlAttribute& attribute, CMlScript* script, CMlTemplate* parent);
  // Integrals (CMlIntegral) and the other large operators (CMlSum): the
  // lone sign at the end of the text, else the node with its limits and
  // one element as its operand.
  bool ReadOperator(const std::string& text, std::size_t* pos, int kind, const CMlAttribute& attribute,
                    CMlTemplate* parent, const char* functionName);
  // The next element's words act on the element before them: a modifier,
  // a short script, an under or over script, a slash.
  bool AppliesToElementBefore(const std::string& text, std::size_t pos);
  // Counts scanning work against the reading's budget; false (with the
  // reading given up) when it is spent.
  bool Spend(std::size_t steps);
  // Gives up the whole reading: a construct cut short by a limit must not
  // pass for the whole text.
  bool Abandon(const char* functionName);
  bool LoadStyleAttributes();
  // Words after an element wrap it ("x prime prime", "a slash b slash c"),
  // so a tree can grow deeper than the text nests: the depth is measured
  // and the tree taken apart without recursion.
  static int TreeDepth(const CMlBase* root);
  void DiscardTree();

  std::array<CMlAttribute, kOrdinaryStyleCount> m_aStyle;
  int m_iContentDepth = 0;
  std::int64_t m_iScanStepsLeft = 0;
  bool m_bAbandoned = false;
};
