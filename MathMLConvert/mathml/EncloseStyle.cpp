#include "MathMLConvert/mathml/EncloseStyle.h"

#include <sstream>

namespace vorne::mathml {

namespace {

// The rule thickness of a fraction bar at text size, so frames and strikes
// look drawn by the same pen as the rest of the equation.
constexpr const char* kRule = "0.067em";
// Room between a frame and its content, as much as a thin space.
constexpr const char* kFramePadding = "0.17em";
// The corner rounding of a rounded box: a quarter of an x-height or so.
constexpr const char* kRoundedCorner = "0.25em";

std::string Border(const char* side) { return std::string("border-") + side + ":" + kRule + " solid;"; }

// A line of the rule's thickness across the element, drawn as a background.
std::string Strike(const char* direction) {
  return std::string("linear-gradient(") + direction + ",transparent calc(50% - " + kRule +
         " / 2),currentColor calc(50% - " + kRule + " / 2),currentColor calc(50% + " + kRule +
         " / 2),transparent calc(50% + " + kRule + " / 2))";
}

}  // namespace

std::string EncloseStyle(const std::string& notation) {
  std::string borders, backgrounds, radius;
  std::istringstream words(notation);
  std::string word;
  while (words >> word) {
    if (word == "box" || word == "roundedbox" || word == "circle") {
      borders += std::string("border:") + kRule + " solid;";
      if (word == "roundedbox") radius = kRoundedCorner;
      if (word == "circle") radius = "50%";
    } else if (word == "left" || word == "right" || word == "top" || word == "bottom") {
      borders += Border(word.c_str());
    } else if (word == "actuarial") {
      borders += Border("top") + Border("right");
    } else if (word == "horizontalstrike") {
      backgrounds += (backgrounds.empty() ? "" : ",") + Strike("to bottom");
    } else if (word == "verticalstrike") {
      backgrounds += (backgrounds.empty() ? "" : ",") + Strike("to right");
    } else if (word == "updiagonalstrike") {
      backgrounds += (backgrounds.empty() ? "" : ",") + Strike("to top left");
    } else if (word == "downdiagonalstrike") {
      backgrounds += (backgrounds.empty() ? "" : ",") + Strike("to top right");
    } else {
      return "";
    }
  }
  std::string style = borders;
  if (!radius.empty()) style += "border-radius:" + radius + ";";
  if (!borders.empty()) style += std::string("padding:") + kFramePadding + ";";
  if (!backgrounds.empty()) style += "background:" + backgrounds + ";";
  return style;
}

}  // namespace vorne::mathml
