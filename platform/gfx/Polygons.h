#pragma once
// Regular polygons on a circle, as the pentagon, star and hexagon frames use
// them (the layout measures them with GetPolygonWidth by the same rule). Vertex i lies at startAngle + (i + 1) * step,
// step = 2*pi / count with 2*pi written to 13 decimals, so the last vertex is back at the start angle. Screen y grows
// downwards: increasing angles turn clockwise, -pi/2 is up.

// The start angles the frames use (short decimal forms of -pi/2, pi/2, pi/8, 5pi/2).
inline constexpr double kPolygonApexUp = -1.5707963267949;
inline constexpr double kPolygonApexDown = 1.5707963267949;
inline constexpr double kPolygonEighthTurn = 0.392699081698725;
inline constexpr double kPolygonFiveQuarterTurns = 7.8539816339745006;
inline constexpr double kPolygonFullTurn = 6.2831853071796;

// Strokes the closed polygon with the current port's pen.
void DrawPolygon(int cx, int cy, int radius, double startAngle, int count);
