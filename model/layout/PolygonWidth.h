#pragma once
// Horizontal extent of a regular polygon, shared by the layout of polygon
// frames and by the drawers of those frames.

// The extent of a regular polygon of `count` corners on a circle of radius
// `radius`, the first corner one step after `startAngle`; 0 when count <= 0.
int GetPolygonWidth(int radius, double startAngle, int count);
