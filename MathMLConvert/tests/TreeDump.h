#pragma once
// A readable dump of an intermediate tree for tests: one line per node,
// indented two blanks per level, with the node's class, its key numbers and
// its own attribute (only the fields that are set), e.g.
//
//   TopEquation {size=12 face=0}
//     Box
//       Fraction t=6 shape=-1
//         Box
//           Character "a"
//         Box
//           Symbol 12
//
// Readers' tests compare a tree with such a text: tables of (input, dump).
#include <string>

class CMlBase;
class CMlAttribute;

std::string DumpTree(const CMlBase* root);
// The attribute part alone: "" when not present, "{...}" otherwise.
std::string DumpAttribute(const CMlAttribute& attribute);
