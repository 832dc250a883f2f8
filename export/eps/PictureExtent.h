#pragma once
// The rectangle every picture of an equation (EPS, PDF, SVG) draws its box
// round: where the drawing puts ink, measured as the EPS body draws it, or,
// without the minimum box, the layout's extents and any ink beyond them.
// One rule for every kind, so that each has the box of the others.
#include "export/eps/EpsInk.h"
#include "model/CEqn.h"

namespace eps {

// The rectangle for the ink gathered while drawing, internal units, y
// downward, before the equation's margins: the ink (or the layout's ink
// bounds when nothing is drawn) widened by the box margin, and with
// `minimumBoundingBox` off the layout's extents with that margin as well.
InkExtent BoxExtent(CEqn& eqn, const InkExtent& ink, bool minimumBoundingBox);

// The same for an equation laid out at the export's view rate: its drawing
// is written as the EPS body writes it to find the ink.
InkExtent PictureExtentOf(CEqn& eqn, bool minimumBoundingBox);

}  // namespace eps
