#pragma once
// Shared pieces of the neighbour spacing: the row a pair stands in, the
// relation code of a pair and its width.
#include <cstdint>

class CEq;
class CEqn;

namespace vorne::layout {

enum class PairSide { kEnglish, EQCHAR_DOUBLE, EQCHAR_SYMBOL, EQ_TEMPLATE };

struct RowMetrics {
  std::int32_t size = 0;  // EQSIZE of the row (the left node's parent)
  float point = 0;        // its point size
  float full = 0;         // the full size in points
};

struct PairRelation {
  std::int16_t leftClass = 0;
  std::int16_t rightClass = 0;
  int code = 0;
  std::int32_t D = 0;  // the code's width in view pixels
};

RowMetrics RowOf(CEqn& e, const CEq* left);
float CodeWidth(CEqn& e, const RowMetrics& row, int code);
std::int32_t SpaceWidthD(CEqn& e, const RowMetrics& row, int code);
// Classes, relation code (after the text-style rule) and D of a pair. The rule
// for pairs of a character and a template applies on their class path only.
PairRelation RelationOfPair(CEqn& e, CEq* left, CEq* right, PairSide lk, PairSide rk, bool templateTextRule);

}  // namespace vorne::layout
