// Roots: "squareroot x end squareroot", "cuberoot x end root", "quadroot x
// end root" and "root index n root x end root".
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlRoot.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kRoot = "root";
constexpr std::string_view kEndSquareRoot = "end squareroot";
constexpr std::string_view kEndRoot = "end root";

}  // namespace

bool CMlMathSpeech::ReadRoot(const std::string& text, std::size_t* pos, const Element& element,
                             const CMlAttribute& attribute, CMlTemplate* parent) {
  const bool square = element.m_iKind == kSpokenSquareRoot;
  auto* root = Adopt(new CMlRoot(square ? EQTEMP_sqrt : EQTEMP_root_of), attribute, parent);
  // The cube and fourth roots get their index from the command word alone: "cuberoot x end root"
  // puts 3 in the index box, and reading goes straight on to the radicand.
  if (element.m_iKind == kSpokenCubeRoot && !CreateCharacter("3", 0, attribute, root->m_pIndexBox)) return false;
  if (element.m_iKind == kSpokenQuadRoot && !CreateCharacter("4", 0, attribute, root->m_pIndexBox)) return false;
  if (element.m_iKind == kSpokenRootIndex) {
    // In "root index n root x end root" the index ends at the second "root". ReadPart stops in
    // front of that word, so it is stepped over here and the radicand starts at "x".
    const PartEnd index = ReadPart(text, pos, {kRoot}, attribute, root->m_pIndexBox);
    if (index.failed) return false;
    if (index.endWord == 0) *pos += kRoot.size();
    // An index with no text after it is an error, whereas a radicand that runs to the end of the
    // text without its end words is accepted below.
    if (*pos >= text.size()) {
      SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadRoot");
      return false;
    }
  }
  // Only the square root has end words of its own; the cube, fourth and indexed roots share "end
  // root".
  const std::string_view endWord = square ? kEndSquareRoot : kEndRoot;
  const PartEnd radicand = ReadPart(text, pos, {endWord, kShortEndClause}, attribute, root->m_pRadicandBox);
  if (radicand.failed) return true;  // the root keeps what was read
  if (radicand.endWord == 0) *pos += endWord.size();
  if (radicand.endWord == 1) *pos += kShortEndClause.size();
  return true;
}
