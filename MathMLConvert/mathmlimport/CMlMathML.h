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
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/mathmlimport/MathMLChildren.h"
#include "MathMLConvert/xml/CMlXMLNode.h"

class CMlTemplate;

// A bracket operator among the elements of a row.
struct MathMLBracket {
  int position;  // among the element children from the start index, from 1
  std::string text;
  std::uint16_t code;
};
class CMlFence;

// Style numbers whose formatting the node makers compare with.
enum MathMLStyleNumber : int {
  kMathMLStyleOther = 0,
  kMathMLStyleVariable = 2,
  kMathMLStyleLowerGreek = 3,
  kMathMLStyleUpperGreek = 4,
  kMathMLStyleNumber = 6,
  kMathMLStyleText = 7,
  kMathMLStyleCount = 11,
};

// Letter style codes of the attribute record.
enum MathMLLetterStyle : int {
  kMathMLLetterDoubleStruck = 33,
  kMathMLLetterScript = 34,
  kMathMLLetterFraktur = 35,
};

// From Mac 5.10 on the editor sets scripts and accents on a base of several
// characters itself, so those are not turned into operator scripts.
inline constexpr int kMacScriptLayoutFrom = 510;

class CMlMathML : public CMlImportReader {
 public:
  explicit CMlMathML(const st_import_param& param);
  ~CMlMathML() override;

  // --- Driver ---
  bool ReadMathML(const std::string& text);
  bool OutputQxf(std::string& result);
  // The text as it is handed to the XML parser: the reader's own document
  // type declaration, processing instructions made comments. False, with
  // error 5, when a declaration to replace has no end.
  bool PrepareSource(const std::string& text, std::string& prepared) const;
  static bool FindMathNode(const CMlXMLNode& node, CMlXMLNode& found, std::string& name, int wanted, int& count);
  bool ReadNodeList(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int start,
                    bool rightToLeft);
  bool ReadChildNode(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int n,
                     int start);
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
  bool ReadMFrac(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadMRoot(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target, bool squareRoot,
                 bool rightToLeft);
  bool ReadMPhantom(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);
  bool ReadSemantics(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target);

  // --- Scripts, under/over and multiscripts ---
  bool ReadMScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target, bool sub,
                   bool sup, const CMlXMLNode* next, bool* consumed);
  bool ReadMUnderOver(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target, bool under,
                      bool over, const CMlXMLNode* next, bool* consumed);
  bool ReadMMultiScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);

  // --- Fences and enclosures ---
  bool ReadMFenced(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target);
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
  bool ReadCSymbol(const CMlXMLNode& op, const MathMLChildren& children, const CMlAttribute& attribute,
                   CMlTemplate* target, int index);
  bool ReadCIFunction(const CMlXMLNode& op, const MathMLChildren& children, const CMlAttribute& attribute,
                      CMlTemplate* target, int index);
  bool ReadFNInApply(const CMlXMLNode& op, const MathMLChildren& children, const CMlAttribute& attribute,
                     CMlTemplate* target, int index);
  static int GetNumOfElement(const MathMLChildren& list, int start);
  // The dispatch of the content-markup elements: handled tells whether the
  // name is one of them, and then the result is the reader's.
  bool ReadContentNode(const std::string& name, const CMlXMLNode& element, const CMlAttribute& attribute,
                       CMlTemplate* target, bool& handled);

  const CMlAttribute& GetStyleAttribute(int number) const { return m_styleAttributes[number]; }

 private:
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
  bool ReadUnknownCharacter(std::uint16_t code, const std::string& ownText, const CMlAttribute& attribute,
                            CMlTemplate* target);

  std::array<CMlAttribute, kMathMLStyleCount> m_styleAttributes;
  int m_iDepth = 0;  // elements being read, bounded against runaway nesting
};
