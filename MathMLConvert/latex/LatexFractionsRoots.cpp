// Fractions ("\frac" and its kin, "\over", "\atop"), the framed box and the
// radicals.
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
// ReadFBox passes this for "\fbox" and "\boxed" alike, so the two differ only in how their content
// is read.
constexpr int kFrameFullBox = 0;
// Both fraction readers pass this same value, so only the template code tells their nodes apart.
constexpr int kBarOfTemplate = -1;

}  // namespace

// Only "\tfrac" takes the script-size template; any other name sent here gets the ordinary one.
// The node is made first because its two boxes are the containers the arguments are read into.
bool CMlLatex::ReadFraction(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                            int level) {
  const int templ = token.name == "\\tfrac" ? EQTEMP_script_vertical_fraction : EQTEMP_vertical_fraction;
  auto* node = Append(new CMlFraction(templ, kBarOfTemplate), container, attribute);
  // The numerator is read first, and a failure there leaves the denominator unread and fails the
  // whole command.
  return ReadArgument(token.Argument(0), attribute, node->GetNumeBox(), level) &&
         ReadArgument(token.Argument(1), attribute, node->GetDenoBox(), level);
}

// Works as ReadFraction does, with argument 0 on top and argument 1 below. Any name but "\over",
// "\atop" for one, takes the EQTEMP_buildrel template.
bool CMlLatex::ReadMiddle(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level) {
  const int templ = token.name == "\\over" ? EQTEMP_vertical_fraction : EQTEMP_buildrel;
  auto* node = Append(new CMlFraction(templ, kBarOfTemplate), container, attribute);
  return ReadArgument(token.Argument(0), attribute, node->GetNumeBox(), level) &&
         ReadArgument(token.Argument(1), attribute, node->GetDenoBox(), level);
}

bool CMlLatex::ReadFBox(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int level) {
  auto* node = Append(new CMlTempBox(kFrameFullBox), container, attribute);
  // "\fbox" frames text, as "\mbox" holds it; "\boxed" frames math.
  if (token.name == "\\fbox") return ReadMBox(token, attribute, node->m_pContentBox, level);
  return ReadArgument(token.Argument(0), attribute, node->m_pContentBox, level);
}

// Exactly one option makes an indexed root, so "\sqrt[n]{x}" takes EQTEMP_root_of. With any other
// number of options the plain radical is made and the options are not read.
bool CMlLatex::ReadRoot(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int level) {
  const bool indexed = token.options.size() == 1;
  auto* node = Append(new CMlRoot(indexed ? EQTEMP_root_of : EQTEMP_sqrt), container, attribute);
  // The index is read with the script attribute while the radicand keeps the caller's. The index
  // box is touched only for the indexed template.
  if (indexed && !ReadArgument(token.options[0], GetScriptAttribute(attribute), node->m_pIndexBox, level)) return false;
  return ReadArgument(token.Argument(0), attribute, node->m_pRadicandBox, level);
}

// The index is not in the token, so a literal "3" is put into the index box, in the same script
// attribute ReadRoot gives a written index. Only the radicand comes from the argument.
bool CMlLatex::ReadCube(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                        int level) {
  auto* node = Append(new CMlRoot(EQTEMP_root_of), container, attribute);
  if (!CreateCharacter("3", 0, GetScriptAttribute(attribute), node->m_pIndexBox, level)) return false;
  return ReadArgument(token.Argument(0), attribute, node->m_pRadicandBox, level);
}

// The same as ReadCube with "4" as the index; a change to how one fills its index box belongs in
// the other too.
bool CMlLatex::ReadFourthRoot(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                              CMlTemplate* container, int level) {
  auto* node = Append(new CMlRoot(EQTEMP_root_of), container, attribute);
  if (!CreateCharacter("4", 0, GetScriptAttribute(attribute), node->m_pIndexBox, level)) return false;
  return ReadArgument(token.Argument(0), attribute, node->m_pRadicandBox, level);
}
