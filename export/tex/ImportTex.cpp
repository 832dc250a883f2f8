#include "export/tex/ImportTex.h"

#include <algorithm>
#include <cstdio>

#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"
#include "export/tex/TexParse.h"
#include "export/tex/TexTreeBuild.h"
#include "foundation/HString.h"
#include "model/CEqn.h"
#include "model/EqTree.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"

namespace vorne::tex {
namespace {

// Levels of nodes below `node`, counting phantom contents; stops counting
// once past `limit`.
int Depth(const CEq* node, int limit) {
  int deepest = 0;
  for (const CEq* child = node->m_Child; child && deepest <= limit; child = child->m_Next)
    deepest = std::max(deepest, 1 + Depth(child, limit - 1));
  if (node->m_Content) deepest = std::max(deepest, 1 + Depth(node->m_Content, limit - 1));
  return deepest;
}

constexpr char kTooDeeplyNested[] = "the TeX formula nests too deeply";

// A character without a two-byte code ("é", "€") as TeX names a character by
// its code, which the scanner reads back as that character.
bool SpelledByCode(std::uint32_t codePoint, std::string& out) {
  char spelled[16];
  std::snprintf(spelled, sizeof spelled, "\\char\"%X ", static_cast<unsigned>(codePoint));
  out += spelled;
  return true;
}

// The writer writes UTF-8, and older files and the editor's own copies hold
// the equation's two-byte (Shift JIS) codes; the scanner reads the codes. A
// text that is well-formed UTF-8 with a character beyond ASCII is UTF-8
// (Shift JIS text is almost never that), and its characters are turned into
// their codes, or named by their code points where they have none; any
// other text is read as it is.
bool InTwoByteCodes(std::string& text, std::string& error) {
  if (!IsUtf8WithMultibyte(text)) return true;
  std::string codes;
  std::uint32_t missing = 0;
  if (!Utf8ToTwoByteCodes(text, codes, missing, SpelledByCode)) {
    error = "the TeX text holds the character " + vorne::mathml::CodePointName(missing) +
            ", which an equation's two-byte text cannot hold";
    return false;
  }
  text = std::move(codes);
  return true;
}

}  // namespace

CEq* tex_to_eq(CEqn& eqn, const std::string& text, std::string& error) {
  if (text.size() > limits::kMaxEquationTextBytes) {
    error = "the TeX text is too large";
    return nullptr;
  }
  if (text.find('$') == std::string::npos) {
    error = "the TeX text holds no formula between dollar signs";
    return nullptr;
  }
  std::string codes = text;
  if (!InTwoByteCodes(codes, error)) return nullptr;
  CEqn::Initial_SymbolTbl_Hash();
  TexParse parse(eqn, std::move(codes));
  if (!parse.Run()) {
    // The parser's own words ("internal stack overflow") say nothing a user
    // can act on: its stack runs out only on a formula nested too deeply.
    error = parse.StackOverflowed() ? kTooDeeplyNested : parse.Messages().front();
    return nullptr;
  }
  CEq* root = parse.TakeRoot();
  // What is read must also be storable as an equation text.
  if (Depth(root, limits::kMaxEquationTextDepth) > limits::kMaxEquationTextDepth) {
    FreeList(root);
    error = kTooDeeplyNested;
    return nullptr;
  }
  yy_set_default_box(EQSIZE_FULL, root);
  return root;
}

bool ImportTexToQxf(const std::string& tex, std::string& qxf, std::string& error) {
  // The equation starts from the process's default tables as the program
  // prepared them: resetting them here would undo the editor user's
  // preferences, and would empty them under a conversion running on another
  // thread of a folder run.
  CEqn eqn;
  CEq* root = tex_to_eq(eqn, tex, error);
  if (!root) return false;
  eqn.SetContent(root, 0);
  HString out;
  if (!qxf::QxfWriter(eqn).eq_save_all(out) || !out.text()) {
    error = "the formula cannot be written as an equation text";
    return false;
  }
  qxf.assign(out.text(), out.length());
  return true;
}

}  // namespace vorne::tex
