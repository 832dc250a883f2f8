#pragma once
// The filled background under a framed box, one closed shape per frame
// style, drawn before the content and the frame's outline.
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"

#include <string>

namespace eps {

// Writes the fill for the framed-box template of `item`; nothing when the
// frame has no background colour or its style is unknown.
void epsf_save_frame_background(EpsContext& context, std::string& out, const EPSF& item);

// `count` vertices of a regular polygon around (cx, cy): before each vertex
// the angle advances by a full turn over the count.
void PlotPolygon(float cx, float cy, float r, double startAngle, int count, float* out);

}  // namespace eps
