// One parse of plain TeX into an equation tree: the scanner, the style
// environments the grammar opens and closes with its groups, the messages
// the parser reports and the tree it leaves.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "export/tex/TexScanner.h"

class CEq;
class CEqn;

namespace vorne::tex {

// The value of one grammar symbol: a node standing for the sibling list it
// is in, a number (token values, limits switches), or a text of the scanner's
// (kept by the parse, never freed through the value).
struct TexValue {
  CEq* node;
  int32_t number;
  const std::string* text;
};

// The font a group gives the nodes made inside it.
struct TexEnvironment {
  std::string fontName;
  int16_t face = 0;        // bit 0 bold, bit 1 italic
  float pointSize = 0.0f;  // 0: not set
};

// States the parser may hold at once; one brace level takes one state.
constexpr int kParserStackDepth = 200;

class TexParse {
 public:
  TexParse(CEqn& eqn, std::string text);
  ~TexParse();
  TexParse(const TexParse&) = delete;
  TexParse& operator=(const TexParse&) = delete;

  // Runs the grammar once; false when the text does not parse, and then
  // no tree is left.
  bool Run();
  // The tree of a successful parse, handed to the caller.
  CEq* TakeRoot();
  // Why the parse failed, as the messages were reported.
  const std::vector<std::string>& Messages() const { return m_Messages; }
  int SyntaxErrors() const { return m_SyntaxErrors; }
  // Whether the parse stopped because the formula nests deeper than the stacks hold.
  bool StackOverflowed() const { return m_StackOverflowed; }
  // The control sequences the scanner did not know, each without its
  // backslash, in the order met: the grammar reads each as its letters.
  const std::vector<std::string>& UnknownCommands() const { return m_UnknownCommands; }
  // The symbol table rows of the symbols read, in the order met.
  const std::vector<int32_t>& SymbolRows() const { return m_SymbolRows; }

  // Called by the generated parser.
  int NextToken(TexValue& value);
  void ParserError(const char* message);
  bool Reduce(int rule, TexValue& result, TexValue* rhs, int length);
  void Discard(TexValue& value);

  // Used by the grammar actions.
  CEqn& Eqn() { return m_Eqn; }
  TexScanner& Scanner() { return m_Scanner; }
  std::vector<TexEnvironment>& Environments() { return m_Environments; }
  // The innermost environment, or null when none is open.
  const TexEnvironment* Innermost() const { return m_Environments.empty() ? nullptr : &m_Environments.back(); }
  void SetRoot(CEq* root) { m_Root = root; }

 private:
  CEqn& m_Eqn;
  TexScanner m_Scanner;
  std::vector<TexEnvironment> m_Environments;
  std::deque<std::string> m_Texts;  // token texts; stable addresses for the values
  std::vector<std::string> m_Messages;
  std::vector<std::string> m_UnknownCommands;
  std::vector<int32_t> m_SymbolRows;
  CEq* m_Root = nullptr;
  int m_SyntaxErrors = 0;
  bool m_ActionFailed = false;
  bool m_StackOverflowed = false;
};

// Frees a value's node list and forgets it.
void FreeList(CEq* node);

}  // namespace vorne::tex
