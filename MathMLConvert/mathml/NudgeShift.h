#pragma once
// A nudged node (moved away from where layout puts it, as a LaTeX "\raise",
// "\lower" or "\kern" arrives) is written inside an mpadded that moves it
// as far, so that a browser draws the move the window draws.
#include <string>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace vorne::mathml {

// The mpadded that moves a nudged node, appended to parent.
CMlXMLElement OpenNudgeMove(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent);
// The same, or parent itself for a node without a nudge. Asked of every
// child of every row, most of which have none: told inline.
inline CMlXMLElement OpenNudge(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent) {
  const CMlAttribute& attribute = node.GetAttribute();
  if (!attribute.m_bExist || (attribute.m_iNudgeX == 0 && attribute.m_iNudgeY == 0)) return parent;
  return OpenNudgeMove(node, document, parent);
}

// A nudge in em of a text of `sizePoints` ("0.26em"; "-0.1em").
std::string NudgeLength(int nudge, double sizePoints);

// The size in points a node's nudge is measured against in em.
double NudgeSizePoints(const CMlAttribute& attribute);

// The nudge that moves a text of `sizePoints` by `em` em, or by `points`
// points; a move beyond any page is cut to the farthest one.
int NudgeOfEm(double em, double sizePoints);
int NudgeOfPoints(double points);
// A nudge moved further, cut likewise: nested moves add up.
int NudgeMovedBy(int nudge, int move);

}  // namespace vorne::mathml
