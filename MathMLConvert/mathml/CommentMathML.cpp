// A comment node of the tree; its text comes from the source, so it is made
// safe to stand inside an XML comment.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlComment.h"

bool CMlComment::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool, bool, const st_export_param&) {
  CMlXMLComment comment = document.CreateComment(vorne::mathml::CommentText(m_strText));
  parent.AppendChild(comment);
  return true;
}
