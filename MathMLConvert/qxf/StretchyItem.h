#pragma once
// "\V" + attribute + "(kind)": the stretchy item that ends most templates.
#include <string>

#include "MathMLConvert/tree/CMlBase.h"

inline std::string QxfStretchyItem(const CMlBase& node, const st_import_param& param, int kind) {
  return "\\V" + node.GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(kind) + ")";
}
