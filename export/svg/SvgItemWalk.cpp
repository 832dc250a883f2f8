// The walk over the drawing list: each chain goes to the writer of its
// node's kind; the backgrounds of enclosing boxes are drawn here.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"
#include "model/UnicodeCharacter.h"

namespace svg {

void svg_generator::svg_save_gather(CMlXMLDocument& doc, CMlXMLElement& root, CEqn* equation,
                                    const SvgItemList& items) {
  if (!equation) return;
  for (const SvgItem& each : items.Items()) {
    const SvgItem* item = &each;
    CEq* node = item->node;
    if (!node) continue;
    // clang-format off
    switch (node->m_Type) {
      case EQ_BOX: svg_box(doc, root, equation, item); break;
      case EQ_TEMPLATE:
        if (node->m_SubType == EQTEMP_temp_box) svg_enclosing_box_background(doc, root, item);
        break;
      case EQ_CHAR:
        if (node->m_SubType == EQCHAR_SINGLE) svg_english(doc, root, equation, item);
        if (node->m_SubType == EQCHAR_DOUBLE) svg_twobyte(doc, root, equation, item);
        if (node->m_SubType == EQCHAR_UNICODE) svg_unicode(doc, root, equation, item);
        if (node->m_SubType == EQCHAR_SYMBOL) svg_symbol(doc, root, equation, item);
        break;
      case EQ_ACCENT: svg_accent(doc, root, equation, item); break;
      case EQ_VARIABLE: svg_variable(doc, root, equation, item); break;
      case EQ_LARGEOP: svg_largeop(doc, root, equation, item); break;
      case EQ_WIDE_SYMBOL: svg_widesymbol(doc, root, equation, item); break;
      case EQ_INTEGRAL: svg_int(doc, root, equation, item); break;
      default: break;
    }
    // clang-format on
  }
}

void svg_generator::svg_variable(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  const std::int32_t kind = item->node->m_SubType;
  // A kind outside the table has no writer: it is skipped.
  if (kind < 0 || kind >= kSvgShapeTableSize) return;
  if (SvgShapeDrawer drawer = __svg_variable_tbl[kind]) drawer(*this, doc, parent, equation, item);
}

}  // namespace svg
