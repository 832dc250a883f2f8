#pragma once
// A matrix's rules and columns as the values their text gives the reader:
// "\HL(shape,index,from,to[,colour])" or "\VL(...)" for a rule, and
// "\R(first,second){cells}" for a column.
#include <cstdint>

namespace qxf {

struct MatrixRule {
  bool horizontal = true;
  std::int32_t shape = 0;
  std::int32_t index = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t colour = 0;
};

struct MatrixColumn {
  // As written: the vertical alignment first, then the horizontal one.
  std::int32_t first = 0;
  std::int32_t second = 0;
};

}  // namespace qxf
