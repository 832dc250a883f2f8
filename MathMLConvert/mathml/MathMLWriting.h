#pragma once
// Small building steps shared by the MathML node writers.
#include <string>
#include <string_view>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "MathMLConvert/xml/CMlXMLNode.h"

class CMlAttribute;
class CMlBase;

namespace vorne::mathml {

// The MathML namespace name of the W3C recommendation.
inline constexpr const char* kMathMLNamespace = "http://www.w3.org/1998/Math/MathML";

// Namespace modes of the export record.
inline constexpr int kNamespacePrefixed = 1;  // every element "m:", xmlns:m on math
inline constexpr int kNamespaceDefault = 2;   // xmlns on math

// Exactly this value of the warning-comments field asks for comments.
inline constexpr int kWarningCommentsOn = 1;

// The numeric form of "?" that stands for anything without a spelling.
inline constexpr const char* kQuestionMarkEntity = "#x003F";

// Creates the element, appends it to the parent and returns it. The names
// are the writers' own, every one an XML name.
inline CMlXMLElement AppendElement(CMlXMLDocument& document, const CMlXMLNode& parent, std::string_view name) {
  return document.AppendNamedElement(parent, name);
}
// Appends the text as XmlCharacters gives it.
void AppendText(CMlXMLDocument& document, const CMlXMLNode& parent, std::string_view text);

// Text that may stand in an XML 1.0 document: control characters other than
// tab, line feed and carriage return become "?".
std::string XmlCharacters(const std::string& text);
// Text that may stand inside an XML comment: never "--", never ending in "-".
std::string CommentText(const std::string& text);
// "&" + entity + ";" for the ampersand passes to turn into a reference; a
// plain "?" for an entity text without a spelling, so no "&?;" is written.
std::string AmpersandForm(const std::string& entity);

// Writes a construct's part in an argument position: presentation context,
// several nodes gathered in one mrow, an empty part as an mspace.
bool WritePart(CMlBase* part, CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param);

// Sets a table cell's columnalign (and the CSS text-align that MathML Core
// readers draw) and rowalign from the horizontal (0 left, 2 right) and
// vertical (1 top, 2 bottom) alignment words; centred writes none.
void SetCellAlignment(CMlXMLElement& cell, int horizontal, int vertical);

// Which side of its content a fence operator stands on.
enum class FenceSide { kOpen, kClose, kSeparator };
// A stretchy fence operator (prefix or postfix) or a separator; the text is
// a plain character or an ampersand form from the entity look-ups.
void AppendFenceOperator(CMlXMLDocument& document, CMlXMLElement& row, const std::string& text, FenceSide side);

// The face a leaf is drawn with: its own when it states one, else that of
// the nearest ancestor that does; 0 when none does.
int DrawnFace(const CMlBase& node);

// A face that no character of the mathematical alphanumerics carries (a bold
// operator, bold or italic text) as the CSS a MathML reader draws; empty for
// none.
std::string FaceStyle(bool bold, bool italic);

// Whether a MathML reader draws the node in display style by itself: it
// stands in rows, boxes and fences only, up to the root of a display
// equation. Parts of fractions, scripts and table cells are drawn in text
// style, where fractions shrink and limits move beside their operator.
bool DrawnInDisplayStyle(const CMlBase& node, const st_export_param& param);
// The element a construct the editor draws at full size (a fraction, a large
// operator with its limits) writes into: the parent where a reader draws it
// in display style anyway, else an mstyle that asks for display style.
CMlXMLElement OpenDisplayStyle(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent,
                               const st_export_param& param);

// Whether a MathML reader may draw the part (one of the construct's boxes)
// smaller than the construct: a script, a limit, a fraction's part, an index.
bool ShrinksPart(const CMlBase& construct, const CMlBase& part);
// The size as a percentage of the size around it (of the formula's unstated
// size when there is none), or as a length when either has no fixed length.
std::string SizeRelativeTo(const CMlAttribute& size, const CMlAttribute* around);

// True when the warning-comments field asks for comments.
inline bool WantsWarningComments(const st_export_param& param) { return param.warningComments == kWarningCommentsOn; }

}  // namespace vorne::mathml
