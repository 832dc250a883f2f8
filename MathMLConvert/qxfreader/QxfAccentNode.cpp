/*
 * Allocates the node and returns it with the box inside it to fill; the pair only points, so the
 * caller must attach the node.
 */
#include "MathMLConvert/qxfreader/QxfAccentNode.h"

#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

namespace {}

QxfAccentNode MakeQxfAccentNode(int position, int kind) {
  if (position == EQACCENT_THROUGH) {
    auto* through = new CMlThrough(-1, kind);
    return {through, through->m_pContentBox};
  }
  auto* accent = new CMlAccent(position, kind, -1);
  return {accent, accent->m_pContentBox};
}
