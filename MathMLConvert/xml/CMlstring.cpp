/*
 * Converts DOM text once, at construction, noting null apart from empty.
 */
#include "MathMLConvert/xml/CMlstring.h"

#include "MathMLConvert/xml/XmlText.h"

CMlstring::CMlstring(const XMLCh* text) : m_text(vorne::xml::ToUtf8(text)), m_holdsText(text != nullptr) {}
