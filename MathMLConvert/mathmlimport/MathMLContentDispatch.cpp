// The content-markup elements of the dispatch.
#include "MathMLConvert/mathmlimport/CMlMathML.h"

bool CMlMathML::ReadContentNode(const std::string&, const CMlXMLNode&, const CMlAttribute&, CMlTemplate*,
                                bool& handled) {
  handled = false;
  return true;
}
