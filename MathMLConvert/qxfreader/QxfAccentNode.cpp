#include "MathMLConvert/qxfreader/QxfAccentNode.h"

#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlThrough.h"

namespace {
constexpr int kAccentThrough = 4;  // the accent position that strikes the content through
}

QxfAccentNode MakeQxfAccentNode(int position, int kind) {
  if (position == kAccentThrough) {
    auto* through = new CMlThrough(-1, kind);
    return {through, through->m_pContentBox};
  }
  auto* accent = new CMlAccent(position, kind, -1);
  return {accent, accent->m_pContentBox};
}
