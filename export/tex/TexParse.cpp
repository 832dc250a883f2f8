#include "export/tex/TexParse.h"

#include <cstring>
#include <new>

#include "export/tex/TexActions.h"
#include "export/tex/TexNodes.h"
#include "export/tex/TexTreeBuild.h"
#include "foundation/HFontInfo.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

#include "TexGrammar.h"

namespace vorne::tex {
namespace {

// Rules handled by each family of actions: the first rule of the next family.
constexpr int kFirstLeafRule = 66;
constexpr int kFirstMarkRule = 154;
constexpr int kFirstScriptRule = 201;
constexpr int kFirstCommandRule = 269;
constexpr int kRuleCount = 303;

int16_t RunAction(int rule, TexAction& a) {
  if (rule < kFirstLeafRule) return FramingAction(rule, a);
  if (rule < kFirstMarkRule) return LeafAction(rule, a);
  if (rule < kFirstScriptRule) return MarkAction(rule, a);
  if (rule < kFirstCommandRule) return ScriptAction(rule, a);
  if (rule < kRuleCount) return CommandAction(rule, a);
  return kActionFailed;
}

}  // namespace

void FreeList(CEq* node) {
  for (CEq* n = FirstOf(node); n;) {
    CEq* next = n->m_Next;
    n->m_Prev = n->m_Next = n->m_Parent = nullptr;
    eq_dispose_all(n);
    n = next;
  }
}

const std::string& TexAction::Text(int k) const {
  static const std::string kNone;
  return rhs[k - 1].text ? *rhs[k - 1].text : kNone;
}

CEq* Slot(CEq* operand) { return Made(yy_make_box(operand)); }

CEq* MakeTemplate(int32_t kind, std::initializer_list<CEq*> children) {
  CEq* t = Made(eq_create_node_template(static_cast<EQTEMP>(kind)));
  CEq* first = nullptr;
  for (CEq* child : children) {
    child->m_Prev = child->m_Next = nullptr;
    if (first)
      eq_set_append(first, child);
    else
      first = child;
  }
  if (first) eq_set_leaf(t, first);
  return t;
}

CEq* Shape(int32_t shape, int16_t code) { return Made(eq_create_node_variable(static_cast<EQVARIABLE>(shape), code)); }

bool ApplyFont(TexParse& parse, CEq* node) {
  // The formula opens the first environment and only the closing of what
  // opened one removes it, so one is always open while nodes are made; an
  // action that has already taken its operands must not fail here.
  const TexEnvironment* environment = parse.Innermost();
  if (!environment) return true;
  HFontInfo font;
  font.m_FontName = environment->fontName.c_str();
  font.m_Face = environment->face;
  font.m_PointSize = environment->pointSize;
  yy_set_font(node, font);
  return true;
}

CEq* LastOf(CEq* node) {
  while (node && node->m_Next) node = node->m_Next;
  return node;
}

TexParse::TexParse(CEqn& eqn, std::string text)
    : m_Eqn(eqn), m_Scanner([&] {
        RewriteBracketRoots(text);
        return std::move(text);
      }()) {}

TexParse::~TexParse() { FreeList(m_Root); }

bool TexParse::Run() {
  const int result = C1_yyparse(*this);
  // A text the scanner refused is reported for what it is, before what the grammar made of its end.
  if (!m_Scanner.Error().empty()) m_Messages.insert(m_Messages.begin(), m_Scanner.Error());
  const bool parsed = result == 0 && m_SyntaxErrors == 0 && !m_ActionFailed && m_Root && m_Scanner.Error().empty();
  if (!parsed) {
    if (m_Messages.empty()) m_Messages.push_back("TeX Syntax error!");
    FreeList(m_Root);
    m_Root = nullptr;
  }
  return parsed;
}

CEq* TexParse::TakeRoot() {
  CEq* root = m_Root;
  m_Root = nullptr;
  return root;
}

int TexParse::NextToken(TexValue& value) {
  TexTokenValue token = m_Scanner.C1_yylex();
  value.node = nullptr;
  value.number = token.value;
  value.text = nullptr;
  if (token.code == TK_UNKNOWN_COMMAND) m_UnknownCommands.push_back(token.text);
  if (token.code == TK_SYMBOL) m_SymbolRows.push_back(token.value);
  if (!token.text.empty() || token.code == TK_UNKNOWN_COMMAND) {
    m_Texts.push_back(std::move(token.text));
    value.text = &m_Texts.back();
  }
  return token.code < 0 ? 0 : token.code;  // nothing more to read is the end of the input
}

void TexParse::ParserError(const char* message) {
  // The generated parser runs out of stack only when the formula nests too deeply.
  if (std::strcmp(message, "memory exhausted") == 0) {
    m_StackOverflowed = true;
    m_Messages.push_back("TeX parser internal stack overflow.");
    return;
  }
  ++m_SyntaxErrors;
  m_Messages.push_back("TeX Syntax error!");
}

bool TexParse::Reduce(int rule, TexValue& result, TexValue* rhs, int length) {
  TexAction action{*this, result, rhs};
  int16_t outcome = kActionFailed;
  bool allocated = true;
  try {
    outcome = RunAction(rule, action);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (allocated && outcome >= 0) return true;
  m_ActionFailed = true;
  m_Messages.push_back("Parsing err at " + std::to_string(rule) + ".");
  result.node = nullptr;
  // An action that refuses its operands has taken nothing from them, so they
  // are freed here; after a failed allocation their owners are unknown.
  if (!allocated) return false;
  // Two operands may hold one list: it is freed once. Each is compared with
  // the operands before it while they still hold their lists.
  for (int k = length - 1; k >= 0; --k) {
    CEq* node = rhs[k].node;
    rhs[k].node = nullptr;
    bool heldBefore = false;
    for (int j = 0; j < k; ++j) heldBefore = heldBefore || (rhs[j].node == node);
    if (!heldBefore) FreeList(node);
  }
  return false;
}

void TexParse::Discard(TexValue& value) {
  FreeList(value.node);
  value.node = nullptr;
}

}  // namespace vorne::tex
