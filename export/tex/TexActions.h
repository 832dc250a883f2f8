// The grammar actions of the plain TeX reader, one function per family of
// rules, and the helpers they share to make nodes, slots and templates.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>

#include "export/tex/TexParse.h"
#include "model/CEq.h"

namespace vorne::tex {

// What one reduction sees: the values of the rule's right-hand symbols
// (counted from 1) and the value it leaves, preset to the first of them.
struct TexAction {
  TexParse& parse;
  TexValue& result;
  TexValue* rhs;

  CEq* Node(int k) const { return rhs[k - 1].node; }
  int32_t Number(int k) const { return rhs[k - 1].number; }
  const std::string& Text(int k) const;
  void Leave(CEq* node) { result.node = node; }
};

constexpr int16_t kActionDone = 1;
constexpr int16_t kActionFailed = -1;

// Rules 0-65: the formula, groups and their prefixes, rows, item lists and font switches.
int16_t FramingAction(int rule, TexAction& a);
// Rules 66-153: characters, symbols, spaces, operators, delimiters and marks.
int16_t LeafAction(int rule, TexAction& a);
// Rules 154-200: marks, fence commands, accents and infix operators.
int16_t MarkAction(int rule, TexAction& a);
// Rules 201-268: large operators, scripts, operator names, divisions, classes, arrows and braces.
int16_t ScriptAction(int rule, TexAction& a);
// Rules 269-302: binomials, roots, fences, fractions, decorations, phantoms and matrices.
int16_t CommandAction(int rule, TexAction& a);

// A node that must exist: an allocation that fails ends the parse.
inline CEq* Made(CEq* node) {
  if (!node) throw std::bad_alloc();
  return node;
}
// The slot an operand becomes: the operand's box, or a new box around it.
CEq* Slot(CEq* operand);
// A template of the kind with the children in order.
CEq* MakeTemplate(int32_t kind, std::initializer_list<CEq*> children);
// A stretchy shape.
CEq* Shape(int32_t shape, int16_t code = 0);
// Gives the innermost environment's font to the node's list.
bool ApplyFont(TexParse& parse, CEq* node);
// The last node of the list a node stands in.
CEq* LastOf(CEq* node);
// Leaves the template as the rule's value, in the innermost environment's font.
inline int16_t LeaveTemplate(TexAction& a, CEq* t) {
  a.Leave(t);
  return ApplyFont(a.parse, t) ? kActionDone : kActionFailed;
}

}  // namespace vorne::tex
