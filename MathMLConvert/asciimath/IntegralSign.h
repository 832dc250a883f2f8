#pragma once
// The integral sign of a CMlIntegral as the text writers see it: the sign's
// form and how many signs stand side by side.
#include <string>

class CMlIntegral;

namespace vorne::asciimath {

struct IntegralSign {
  enum Form { kPlain, kContour, kClockwise, kAnticlockwise, kUnknown };
  Form form = kUnknown;
  int count = 0;
  bool stretchy = false;  // drawn as a stretchy shape, not an integral-sign node
};

// An integral-sign node gives its kind (EQINTEGRAL) and count; a stretchy
// sign gives one of the two arrowed contour shapes.
IntegralSign IntegralSignOf(const CMlIntegral& integral);

// A sign no writer knows is a logic error of the tree: error 12 under the
// name every integral writer records; the integral gives no text.
std::string RefuseUnknownIntegral();

}  // namespace vorne::asciimath
