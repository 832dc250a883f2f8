#pragma once
// What the LaTeX node writers share: the output modes and package bits of the
// export record, the construct kinds several writers test, the braced
// argument and the report of a construct that LaTeX cannot express.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/tree/CMlAttribute.h"

class CMlBase;
class CMlPreference;

namespace vorne::latex {

// Output modes of the export record.
inline constexpr std::int16_t kModeLatex = 0;
inline constexpr std::int16_t kModeAmsLatex = 1;
inline constexpr std::int16_t kModeMediaWiki = 2;
inline constexpr std::int16_t kModeMathOnly = 3;
inline constexpr std::int16_t kModeBodyOnly = 4;

// Packages the output may depend on, one bit each, in the order a document
// loads them.
inline constexpr std::uint32_t kPackageAms = 0x0001;  // amsmath and amssymb
inline constexpr std::uint32_t kPackageColor = 0x0002;
inline constexpr std::uint32_t kPackageLatexSym = 0x0004;
inline constexpr std::uint32_t kPackageMathAbx = 0x0008;
inline constexpr std::uint32_t kPackageTxFonts = 0x0010;
inline constexpr std::uint32_t kPackagePxFonts = 0x0020;
inline constexpr std::uint32_t kPackageWasySym = 0x0040;
inline constexpr std::uint32_t kPackageMnSymbol = 0x0080;
inline constexpr std::uint32_t kPackageMathDesign = 0x0100;
inline constexpr std::uint32_t kPackageEuroSym = 0x0200;
inline constexpr std::uint32_t kPackageTextComp = 0x0400;
inline constexpr std::uint32_t kPackageFontEnc = 0x0800;
// MediaWiki's renderer knows the AMS commands and colours, nothing else.
inline constexpr std::uint32_t kMediaWikiPackages = kPackageAms | kPackageColor;

// Exactly this value of the warning-comment and document fields switches
// them on.
inline constexpr std::int16_t kWarningCommentsOn = 1;
inline constexpr std::int16_t kWholeDocumentOn = 1;

// Kinds of PutLatexParenthesis.
inline constexpr int kBraces = 1;
inline constexpr int kBrackets = 2;

// Stretchy kinds that several writers test.
inline constexpr int kShapeOverBrace = 15;
inline constexpr int kShapeUnderBrace = 16;
inline constexpr int kShapeOverBracket = 17;
inline constexpr int kShapeUnderBracket = 18;
inline constexpr int kShapeOverParen = 19;
inline constexpr int kShapeUnderParen = 20;
inline constexpr int kShapeVerticalDoubleLine = 24;
inline constexpr int kShapeHorizontalDoubleLine = 25;
inline constexpr int kShapeLeftArrow = 29;
inline constexpr int kShapeRightArrow = 30;
inline constexpr int kShapeLeftRightArrow = 31;

// Modes 0 and 1 may use text-mode boxes; every greater mode, compared as an
// unsigned number, is math-only.
inline bool IsFullMode(const st_export_param_ltx& param) {
  return static_cast<std::uint16_t>(param.outputMode) <= static_cast<std::uint16_t>(kModeAmsLatex);
}
inline bool Allows(const st_export_param_ltx& param, std::uint32_t packages) {
  return (param.packageBits & packages) != 0;
}
inline bool WantsWarningComments(const st_export_param_ltx& param) {
  return param.warningComments == kWarningCommentsOn;
}
// The record's line end; the field holds at most two characters.
std::string LineEnd(const st_export_param_ltx& param);

// "{" + the part's LaTeX + "}"; "{}" for an empty or missing part.
std::string BracedPart(CMlBase* part, const st_export_param_ltx& param);

// A construct the target cannot express: records the warning and returns the
// comment line that marks its place, or nothing when comments are off.
std::string NotConverted(const std::string& title, const std::string& subject, const st_export_param_ltx& param);

// The lines of a text, cut at every CR LF, CR or LF.
std::vector<std::string> SplitLines(const std::string& text);

// The lines of a text as comment lines, each opened by the prefix (which
// begins with "%"), so that no line break in the text ends a comment early.
std::string CommentLines(const std::string& prefix, const std::string& text, const std::string& lineEnd);

// The formatting of the node's nearest ancestor with a size scaled by the
// factor, for a part written larger or smaller than its surroundings; none
// when no ancestor carries formatting.
std::optional<CMlAttribute> ScaledAncestorAttribute(const CMlBase& node, double factor);

// The size table of the conversion in progress (the LaTeX base size); the
// defaults for a tree built outside a reader.
const CMlPreference& LatexSizes();

// Text of a text-mode box in the face's own text commands (\textbf,
// \textit): a math face command around the box would leave its text as it was.
std::string WithTextFace(const std::string& text, int face);

// Label of a stretchy kind that no LaTeX command draws under or over a base.
std::string VariableLabel(int shape);

}  // namespace vorne::latex
