#pragma once
// The horizontal alignment code the equation keeps for a matrix, its cells
// and a multi-line equation's lines.
enum AlignCode : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
