#pragma once
// The MathML reader: parses a MathML document (presentation and content
// markup), finds the wanted math element and builds the intermediate tree
// from its elements. One reader serves one conversion call and lives on that
// call's stack.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/tables/MathAlphanumerics.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/mathmlimport/MathMLChildren.h"
#include "MathMLConvert/xml/CMlXMLNode.h"
#include "foundation/QxfFormatNumbers.h"

class CMlTemplate;

// A bracket operator among the elements of a row.
struct MathMLBracket {
  int position;  // among the element children from the start index, from 1
  std::string text;
  std::uint16_t code;
};
class CMlFence;
class CMlMultiScript;

// Style numbers whose formatting the node makers compare with.
// clang-format off
enum MathMLStyleNumber : int {
  kMathMLStyleOther = 0,
  kMathMLStyleVariable = 2,
  kMathMLStyleLowerGreek = 3,
  kMathMLStyleUpperGreek = 4,
  kMathMLStyleNumber = 6,
  kMathMLStyleText = 7,
  kMathMLStyleCount = 11,
};
// clang-format on

// Letter style codes of the attribute record.
// clang-format off
enum MathMLLetterStyle : int {
  kMathMLLetterDoubleStruck = 33,
  kMathMLLetterScript = 34,
  kMathMLLetterFraktur = 35,
};
// clang-format on

class CMlMathML : public CMlImportReader {
 public:
  explicit CMlMathML(const st_import_param& param);
  ~CMlMathML() override;

  // --- Driver ---
  bool ReadMathML(const std::string& text);
  bool OutputQxf(std::string& result);
  bool OutputQxf(ImportedEquation& result);
  // The text as it is handed to the XML parser: the reader's own document
  // type declaration, processing instructions made comments. False, with
  // error 5, when a declaration to replace has no end.
  bool PrepareSource(const std::string& text, std::string& prepared) const;
  static bool FindMathNode(const CMlXMLNode& node, CMlXMLNode& found, std::string& name, int wanted, int& count);
  // The elements from list index start up to (not including) list index end,
  // or to the list's end when end is negative.
  bool ReadNodeList(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int start,
                    bool rightToLeft, int end = -1);
  bool ReadChildNode(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int n, int start);
  bool ReadNode(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target,
                const CMlXMLNode* following, bool* consumed, bool rightToLeft);

  // --- Attributes ---
  void GetAttribute(const CMlXMLNode& element, CMlAttribute& attribute);
  static void GetUnit(const std::string& value, CMlAttribute& attribute);
  static std::uint32_t GetAttributeColor(const std::string& value);
  static std::string RemoveSpace(const std::string& text);
  static std::vector<std::string> SeparateAttrValue(const std::string& text);
  bool ReadMStyle(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);

  // --- Tokens and characters ---
  bool ReadMToken(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target,
                  const CMlXMLNode* following, bool* consumed);
  bool ReadTextNode(const CMlXMLNode& text, const CMlAttribute& attribute, CMlTemplate* target,
                    const CMlXMLNode* following, bool* consumed, const std::string& mathvariant);
  bool CreateCharacter(const std::string& text, int unused, const CMlAttribute& attribute, CMlTemplate* target);
  bool CreateSymbol(int symbolId, int unused, const CMlAttribute& attribute, CMlTemplate* target);
  static std::uint16_t ReplaceOmmlCode(std::uint16_t code);
  // Stops counting at two: callers only ask for none, one or several.
  static bool GetCharacterValue(const CMlXMLNode& element, std::string& first, std::uint16_t& code, int& count);
  bool ReadMSpace(const CMlXMLNode& element, CMlTemplate* target);
  bool ReadMS(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);

  // --- Rows, fractions, roots, phantoms and semantics ---
  bool ReadMRow(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  // Elements first..last (element positions from 1) of a row, bracket
  // operators among them paired into fences.
  bool ReadRowElements(const MathMLChildren& children, const CMlAttribute& attribute, CMlTemplate* target, int first,
                       int last, bool rightToLeft);
  bool ReadMFrac(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadMRoot(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target, bool squareRoot,
                 bool rightToLeft);
  bool ReadMPhantom(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadMPadded(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadSemantics(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);

  // --- Scripts, under/over and multiscripts ---
  bool ReadMScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target, bool sub, bool sup,
                   const CMlXMLNode* next, bool* consumed);
  bool ReadMUnderOver(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target, bool under,
                      bool over, const CMlXMLNode* next, bool* consumed);
  bool ReadMMultiScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);

  // --- Fences and enclosures ---
  bool ReadMFenced(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);
  // A row that opens and/or closes with a fence operator (fence="true") as
  // one fence around the rest. handled is false, and nothing is read, when
  // the row is no such fence.
  bool ReadFenceRow(const MathMLChildren& children, const CMlAttribute& attribute, CMlTemplate* target, bool& handled);
  bool ReadMEnclose(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);
  CMlFence* CreateFence(const std::string& open, const std::string& close, unsigned openCode, unsigned closeCode,
                        const CMlAttribute& attribute, CMlTemplate* target);
  static int GetFenceVariable(const std::string& text, unsigned code);
  static std::vector<std::string> SeparateSeparators(const std::string& value);
  static int GetNumOfFenceCharacter(const MathMLChildren& children, int start);
  // Every bracket operator from list index start on, in one walk.
  static std::vector<MathMLBracket> FindBracketOperators(const MathMLChildren& children, int start);
  static int GetFenceCharacter(const MathMLChildren& children, int start, int n, std::string& text,
                               std::uint16_t& code);

  // --- Tables ---
  bool ReadMTable(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);
  static bool GetChildElementByNumber(const MathMLChildren& children, int n, int start, CMlXMLNode& out);
  static int GetChildElementByName(const MathMLChildren& children, const std::string& name, int n, int start,
                                   CMlXMLNode& out);

  // --- Content tokens ---
  bool ReadCN(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadCI(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadFN(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadCSymbol(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target,
                   const std::string& name, int start);
  bool ReadCIFunction(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                      CMlTemplate* target, const std::string& name, int start);
  bool ReadFNInApply(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                     CMlTemplate* target, const std::string& name, int start);
  static int GetNumOfElement(const MathMLChildren& list, int start);
  // --- Content operations ---
  // An operator reader: the operator element, the apply's child list, the
  // inherited attribute, the target, the operator's name and the list index
  // after the operator.
  using OperatorReader = bool (CMlMathML::*)(const CMlXMLNode& op, const MathMLChildren& list,
                                             const CMlAttribute& attribute, CMlTemplate* target,
                                             const std::string& name, int start);
  bool ReadApply(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadNaryOperator(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                        CMlTemplate* target, const std::string& name, int start);
  // The bound variable: its first character and degree; found tells whether there was one.
  struct BoundVariable {
    std::string text;
    std::uint16_t code = 0;
    std::string degree;
    bool found = false;
  };
  static BoundVariable GetBvarValue(const MathMLChildren& list, int start, int occurrence);
  static int GetNumOfBVar(const MathMLChildren& list, int start);
  // The first character of the first qualifier of that name, and its
  // element position (-1 when there is none).
  static std::string GetQualifierValue(const MathMLChildren& list, int start, const std::string& name, int& position);
  // Warns about the elements after the first `used` arguments, which the
  // operator has no place for.
  static void WarnUnreadArguments(const MathMLChildren& list, int start, int used, const std::string& holder);

  bool ReadInt(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadDiff(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadPartialDiff(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&,
                       int);
  bool ReadDivergence(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&,
                      int);
  bool ReadSum(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadLimit(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadTendsto(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&,
                   int);
  bool ReadExp(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadLog(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadPower(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadRoot(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadTrigon(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadMean(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  // The operators of one fixed shape each (inverse, domain, quotient ...).
  bool ReadFixedShape(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&,
                      int);
  bool ReadMaxMin(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&, int);
  bool ReadForallExist(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*, const std::string&,
                       int);
  bool ReadUnionIntersect(const CMlXMLNode&, const MathMLChildren&, const CMlAttribute&, CMlTemplate*,
                          const std::string&, int);

  // --- Content containers and constants ---
  bool ReadInterval(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadLambda(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadPiecewise(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadSetList(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target,
                   const std::string& name);
  bool ReadVector(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadMatrix(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadMathSymbol(const CMlAttribute& attribute, const std::string& name, CMlTemplate* target);
  bool ReadDomainOfApplication(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);

  // The dispatch of the content-markup elements: handled tells whether the
  // name is one of them, and then the result is the reader's.
  bool ReadContentNode(const std::string& name, const CMlXMLNode& element, const CMlAttribute& attribute,
                       CMlTemplate* target, bool& handled);

  const CMlAttribute& GetStyleAttribute(int number) const { return m_styleAttributes[number]; }

 private:
  // The text or the equation of the tree, once it was read.
  template <class Result>
  bool Output(Result& result);
  // Gives a new node its place and formatting before its parts are read.
  template <class Node>
  Node* Append(Node* node, CMlTemplate* target, const CMlAttribute& attribute) {
    AppendNode(node, target);
    node->SetAttribute(attribute);
    return node;
  }
  static void AppendNode(CMlBase* node, CMlTemplate* target);
  // The inherited attribute overlaid with the element's presentation attributes.
  CMlAttribute OwnAttribute(const CMlXMLNode& element, const CMlAttribute& inherited) {
    CMlAttribute own = inherited;
    GetAttribute(element, own);
    return own;
  }
  void BuildStyleAttributes(double size, const std::string& unit, std::uint32_t colour);
  // Drops what a node's formatting shares with the style it stands in.
  void ThinAgainstStyle(CMlAttribute& copy, int styleNumber) const;
  bool LayoutGateHolds() const;
  // Reads the following element into an operator's body and marks it consumed.
  bool ReadFollowing(const CMlXMLNode* following, bool* consumed, const CMlAttribute& attribute, CMlTemplate* body);
  // A superscript or subscript column appended to the target, its template set.
  CMlMultiScript* AppendScriptColumn(CMlTemplate* target, const CMlAttribute& attribute, int templateNumber);
  // The arguments from..to (element positions) into a container, a text between neighbours.
  bool ReadSeparated(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int from, int to,
                     int start, const std::string& separator);
  // A letter or digit of the mathematical alphanumerics as the plain one in
  // its alphabet (a letter style) and face.
  // One character struck through by U+0338 with no negated form of its own,
  // read into the box of the slash through it.
  bool ReadStruckCharacter(std::uint16_t code, const CMlAttribute& attribute, int variantStyle, CMlTemplate* box);
  bool ReadStyledCharacter(const vorne::convert_tables::StyledCharacter& styled, const CMlAttribute& attribute,
                           CMlTemplate* target);
  bool ReadUnknownCharacter(std::uint16_t code, const std::string& ownText, const CMlAttribute& attribute,
                            CMlTemplate* target);

  std::array<CMlAttribute, kMathMLStyleCount> m_styleAttributes;
  int m_iDepth = 0;  // elements being read, bounded against runaway nesting
};
