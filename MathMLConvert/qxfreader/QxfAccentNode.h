#pragma once
// The node an accent command makes: a strike-through at the through position,
// an accent at any other.
#include "MathMLConvert/tree/CMlBox.h"

struct QxfAccentNode {
  CMlTemplate* node;
  CMlBox* content;  // the box the accented content goes into
};

QxfAccentNode MakeQxfAccentNode(int position, int kind);
