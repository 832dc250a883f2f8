// The MathML reader's frame: preparing the text for the XML parser, finding
// the wanted math element, walking element lists, handing every element to
// its reader and writing the result.
#include <cstring>

#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Turns a MathML text into an equation tree and writes that tree out. ReadMathML resets the
// reader, builds the style table, prepares the text for the parser, picks the wanted math element
// and walks its children. ReadNodeList and ReadNode then call each other through the element
// readers, which add their results to the target box they are given. The name prefix is shared by
// all XML nodes and the nesting depth by all readers, so both are set before the walk begins.
// Output needs an earlier ReadMathML that left something in the tree.
constexpr std::uint32_t kErrorContentColor = 0xFF0000;
constexpr std::size_t kMathMLNotFound = std::string::npos;
const char* const kDoctypeOpening = "<!DOCTYPE";
const char* const kStylesheetOpening = "<?xml-stylesheet";
// Also matches the start of a stylesheet instruction, so the last loop of PrepareSource turns
// those into comments too.
const char* const kXmlOpening = "<?xml";
const char* const kStylesheetRemoved = "<!-- xml-stylesheet removed  -->";
const char* const kXmlRemoved = "<!-- xml removed  -->";
const char* const kDtdFileMark = "MATHML.DTD";
const char* const kDtdFileName = "mathml.dtd";

bool IsMathElementName(const std::string& name) {
  return name == "math" || name == "mathml" || name == "m:math" || name == "mml:math";
}

// Element readers whose dispatch is one list read of the element's children.
bool IsPassThroughName(const std::string& name) {
  for (const char* passThrough :
       {"condition", "mtd", "lowlimit", "uplimit", "degree", "logbase", "momentabout", "bvar"})
    if (name == passThrough) return true;
  return false;
}

// The caller's DTD location named in the reader's document type declaration.
// The XML wrapper serves only its bundled DTD, whatever the name says; a
// quote would end the declaration's literal, so none is taken over.
std::string DtdFileName(const st_import_param& param) {
  // The length is bounded by the array, so a folder name that fills it without a closing null is
  // not read past its end.
  std::string path(param.dtdFolder, strnlen(param.dtdFolder, sizeof param.dtdFolder));
  std::erase(path, '"');
  // A path that already holds the upper-case file name is used whole. Otherwise the file name is
  // added, with a backslash where one is needed: C:\dtd becomes C:\dtd\mathml.dtd, and an empty
  // folder gives just mathml.dtd.
  if (path.find(kDtdFileMark) != kMathMLNotFound) return path;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + kDtdFileName;
}

// Whether the text refers to an entity that only the DTD declares: a named
// reference other than the five every XML document knows.
bool UsesDeclaredEntities(const std::string& text) {
  for (std::size_t at = text.find('&'); at != kMathMLNotFound; at = text.find('&', at + 1)) {
    // An ampersand at the very end and numeric references such as &#960; need no DTD.
    if (at + 1 >= text.size() || text[at + 1] == '#') continue;
    // For &alpha; at position 0 the semicolon is at 6, and 6 - 0 - 1 = 5 characters give alpha.
    // Without a semicolon the rest of the text is taken as the name.
    const std::size_t end = text.find(';', at);
    const std::string name = text.substr(at + 1, end == kMathMLNotFound ? kMathMLNotFound : end - at - 1);
    if (name != "lt" && name != "gt" && name != "amp" && name != "quot" && name != "apos") return true;
  }
  return false;
}

// Leaves whose face was left open take the plain face, as the reader's
// contract asks, except those with a colour of their own: the equation text
// writes a leaf's colour only beside a face other than plain, so those keep
// the face of their style instead of losing their colour.
void SettleOpenFaces(CMlBase* node) {
  // Boxes are only walked through; the face is settled on the leaves.
  if (auto* container = dynamic_cast<CMlTemplate*>(node)) {
    for (CMlBase* child : container->Children()) SettleOpenFaces(child);
    return;
  }
  const CMlAttribute& attribute = node->GetAttribute();
  if (attribute.m_bExist && attribute.m_iColorIndex != 0 && attribute.m_iFace == kMlFaceUnset) return;
  node->SetFontFaceDefaultToNone();
}

}  // namespace

CMlMathML::CMlMathML(const st_import_param& param) : CMlImportReader(param) {}

CMlMathML::~CMlMathML() = default;

void CMlMathML::AppendNode(CMlBase* node, CMlTemplate* target) { target->AddChild(node); }

bool CMlMathML::LayoutGateHolds() const { return IsMacFrom(m_param, qxf::kMacScriptLayoutFrom); }

// All styles get the same size, unit and colour. The table must be filled before the walk, since
// ReadMathML takes its starting attribute from it and the element readers look sizes up in it.
void CMlMathML::BuildStyleAttributes(double size, const std::string& unit, std::uint32_t colour) {
  for (int i = 0; i < kMathMLStyleCount; ++i) {
    m_styleAttributes[i] = StyleAttribute(i, size, unit, colour);
  }
}

bool CMlMathML::PrepareSource(const std::string& text, std::string& prepared) const {
  const std::string declaration = std::string(kDoctypeOpening) + " math SYSTEM \"" + DtdFileName(m_param) + "\">\n";
  prepared = text;
  // Only with this setting is the text's own document type replaced by the reader's. Without it an
  // existing declaration stays as it is.
  if (m_param.localDTD != 0) {
    const std::size_t doctype = prepared.find(kDoctypeOpening);
    if (doctype != kMathMLNotFound) {
      const std::size_t end = prepared.find('>', doctype);
      // An unclosed document type ends the read with an error, while an unclosed stylesheet
      // instruction further down is just left in place.
      if (end == kMathMLNotFound) {
        SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMathML");
        return false;
      }
      prepared.replace(doctype, end - doctype + 1, declaration);
    }
    const std::size_t stylesheet = prepared.find(kStylesheetOpening);
    if (stylesheet != kMathMLNotFound) {
      const std::size_t end = prepared.find('>', stylesheet);
      if (end != kMathMLNotFound) prepared.replace(stylesheet, end - stylesheet + 1, kStylesheetRemoved);
    }
  }
  // The declaration gives the text the entities of the MathML DTD; a text
  // that names none is parsed as it stands, without reading the DTD.
  if (prepared.find(kDoctypeOpening) == kMathMLNotFound) {
    // This return also skips the loop below, so an XML declaration at the start of such a text
    // stays where it is.
    if (!UsesDeclaredEntities(prepared)) return true;
    // The inserted line now stands before any XML declaration, which XML allows only at the very
    // start of a document. The loop below therefore has to turn that declaration into a comment.
    prepared.insert(0, declaration);
  }
  // Processing instructions after the declaration become comments; each
  // replacement holds no opening of its own, so the search goes on from it.
  std::size_t from = prepared.find(kDoctypeOpening);
  for (std::size_t at = prepared.find(kXmlOpening, from); at != kMathMLNotFound;
       at = prepared.find(kXmlOpening, from)) {
    const std::size_t end = prepared.find('>', at);
    if (end == kMathMLNotFound) break;
    prepared.replace(at, end - at + 1, kXmlRemoved);
    from = at;
  }
  return true;
}

bool CMlMathML::ReadMathML(const std::string& text) {
  // Drops the results of an earlier read, so the same reader can take several texts and a read
  // that fails early leaves no old equation behind.
  m_pTopEquation.reset();
  m_information = CMlInformation();
  m_preference = CMlPreference();
  // The prefix is static and may still hold the value of an earlier read.
  CMlXMLNode::SetPrefix("");
  if (!PrepareImport("CMlMathML::ReadMathML", EnvironmentLocaleName())) return false;
  m_pTopEquation = std::make_unique<CMlTopEquation>();

  double size = 0;
  std::string unit;
  std::uint32_t colour = 0;
  if (!m_preference.GetFontSize(0, size, unit)) return false;
  if (!m_preference.GetColor(0, colour, m_param.platform)) return false;
  BuildStyleAttributes(size, unit, colour);

  std::string prepared;
  if (!PrepareSource(text, prepared)) return false;
  CMlXMLDocument document;
  if (!document.CreateByXML(prepared)) return false;
  const CMlXMLElement root = document.GetRootElement();
  CMlXMLNode math;
  std::string name;
  int count = 0;
  // blockNumber counts from 1 in document order, so 2 picks the second math element. A number
  // above those present, or 0, ends in the error below.
  if (root.IsEmpty() || !FindMathNode(root, math, name, m_param.blockNumber, count)) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMathML");
    return false;
  }
  // Has to be set before the children are read, because the dispatch compares bare names such as
  // mi, also in a document that writes mml:mi.
  CMlXMLNode::SetPrefix(name == "math" || name == "mathml" ? "" : name == "mml:math" ? "mml:" : "m:");

  CMlAttribute initial = m_styleAttributes[kMathMLStyleVariable];
  // The open face marks leaves to which no reader gave a face; SettleOpenFaces looks for it
  // afterwards.
  initial.m_iFace = kMlFaceUnset;
  m_pTopEquation->SetAttribute(initial);
  m_iDepth = 0;
  if (!ReadNodeList(MathMLChildren(math), initial, m_pTopEquation.get(), 0, false)) return false;
  // Runs after the whole walk, since it has to reach every leaf of the finished tree.
  SettleOpenFaces(m_pTopEquation.get());
  return true;
}

// One body serves both result types. It fails with an error when no read has made a top equation
// or when that equation has no children.
template <class Result>
bool CMlMathML::Output(Result& result) {
  // A math element that gave nothing has no equation to write.
  if (!m_pTopEquation || m_pTopEquation->GetNumOfChildren() == 0) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::OutputQxf");
    return false;
  }
  return OutputQxfText(result, kMlErrorIllegalMathML, "CMlMathML::OutputQxf");
}

bool CMlMathML::OutputQxf(std::string& result) { return Output(result); }
bool CMlMathML::OutputQxf(ImportedEquation& result) { return Output(result); }

// Searches depth first, with count shared by all the recursive calls. The name is overwritten at
// each element visited, so it belongs to the found node only when the result is true.
bool CMlMathML::FindMathNode(const CMlXMLNode& node, CMlXMLNode& found, std::string& name, int wanted, int& count) {
  if (node.GetNodeType() != kXmlNodeElement) return false;
  const std::string prefix = CMlXMLNode::m_strPrefix;
  // The prefix is cleared for this one call so that the name comes back in full, as in mml:math,
  // and is then put back for the other callers.
  CMlXMLNode::SetPrefix("");
  name = node.GetNodeName();
  CMlXMLNode::SetPrefix(prefix);
  if (IsMathElementName(name)) {
    // A math element that is not the wanted one is counted but not searched, so a math element
    // nested in it does not count.
    if (++count != wanted) return false;
    found = node;
    return true;
  }
  const MathMLChildren children(node);
  for (int i = 0; i < children.GetLength(); ++i)
    if (FindMathNode(children.GetItem(i), found, name, wanted, count)) return true;
  return false;
}

bool CMlMathML::ReadNodeList(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int start,
                             bool rightToLeft, int end) {
  // A negative end means the whole list; any other end is exclusive and cut to the list's length.
  const int stop = end < 0 ? list.GetLength() : std::min(end, list.GetLength());
  for (int i = std::max(start, 0); i < stop; ++i) {
    if (!list.IsElement(i)) continue;
    const CMlXMLNode element = list.GetItem(i);
    const int next = list.NextElementAfter(i);
    // The last element in the range gets no following sibling, so a reader cannot take one that
    // lies beyond stop.
    if (next < 0 || next >= stop) {
      if (!ReadNode(element, attribute, target, nullptr, nullptr, rightToLeft)) return false;
      continue;
    }
    const CMlXMLNode following = list.GetItem(next);
    bool consumed = false;
    if (!ReadNode(element, attribute, target, &following, &consumed, rightToLeft)) return false;
    // The reader has already used the following element, so the walk jumps over it. With elements
    // at 0, 2 and 4, if 0 takes 2, the next one read is 4.
    if (consumed) i = next;
  }
  return true;
}

bool CMlMathML::ReadChildNode(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int n,
                              int start) {
  CMlXMLNode element;
  // The element number n counts from 1, starting at index start. A missing element is an error
  // here, not an empty result, so callers need not check for required children first.
  if (!list.ElementFrom(n, start, element)) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadChildNode");
    return false;
  }
  // The null sibling keeps the element from taking its neighbour, which the caller reads by its
  // own number.
  return ReadNode(element, attribute, target, nullptr, nullptr, false);
}

bool CMlMathML::ReadNode(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target,
                         const CMlXMLNode* following, bool* consumed, bool rightToLeft) {
  if (element.GetNodeType() != kXmlNodeElement) return true;
  // The element readers come back here for their children, so this one check bounds the recursion
  // for the whole walk. Without it a deeply nested text could use up the stack.
  const vorne::DepthScope depth(m_iDepth);
  if (m_iDepth > vorne::limits::kMaxFormulaNesting) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadNode: the MathML is nested too deeply (more than " +
                                        std::to_string(vorne::limits::kMaxFormulaNesting) + " elements)");
    return false;
  }
  const std::string name = element.GetNodeName();
  // Tokens get the following sibling and may take it over, which they report through consumed.
  if (name == "mi" || name == "mn" || name == "mo") return ReadMToken(element, attribute, target, following, consumed);
  if (name == "mtext") {
    // Text keeps its blanks and stands upright in the text style, apart from
    // the letters around it.
    CMlAttribute text = attribute;
    text.m_bExist = true;
    text.m_iStyle = kMathMLStyleText;
    return ReadMToken(element, text, target, nullptr, nullptr);
  }
  if (name == "mglyph") return ReadMToken(element, attribute, target, nullptr, nullptr);
  if (name == "mspace") return ReadMSpace(element, target);
  if (name == "ms") return ReadMS(element, attribute, target);
  if (name == "mrow") return ReadMRow(element, attribute, target);
  if (name == "mfrac") return ReadMFrac(element, attribute, target);
  if (name == "msqrt" || name == "mroot") return ReadMRoot(element, attribute, target, name == "msqrt", rightToLeft);
  if (name == "mstyle") return ReadMStyle(element, attribute, target);
  if (name == "merror") {
    CMlAttribute red = attribute;
    red.m_uiColor = kErrorContentColor;
    // Colour and index have to be set together: SettleOpenFaces goes by the index when it decides
    // whether a leaf has a colour of its own.
    red.m_iColorIndex = m_preference.GetColorIndex(kErrorContentColor, true, m_param.platform);
    return ReadNodeList(MathMLChildren(element), red, target, 0, false);
  }
  if (name == "mphantom") return ReadMPhantom(element, attribute, target);
  if (name == "mpadded") return ReadMPadded(element, attribute, target);
  if (name == "mfenced") return ReadMFenced(element, attribute, target);
  if (name == "menclose") return ReadMEnclose(element, attribute, target);
  // The forms with a lower script are given the following sibling; msup and mover get null and so
  // can never take it.
  if (name == "msub") return ReadMScript(element, attribute, target, true, false, following, consumed);
  if (name == "msup") return ReadMScript(element, attribute, target, false, true, nullptr, nullptr);
  if (name == "msubsup") return ReadMScript(element, attribute, target, true, true, following, consumed);
  if (name == "munder") return ReadMUnderOver(element, attribute, target, true, false, following, consumed);
  if (name == "mover") return ReadMUnderOver(element, attribute, target, false, true, nullptr, nullptr);
  if (name == "munderover") return ReadMUnderOver(element, attribute, target, true, true, following, consumed);
  if (name == "mmultiscripts") return ReadMMultiScript(element, attribute, target);
  if (name == "mtable") return ReadMTable(element, attribute, target);
  bool handled = false;
  // The result counts only if handled is set; otherwise the name is still open and the tests below
  // go on.
  const bool contentResult = ReadContentNode(name, element, attribute, target, handled);
  if (handled) return contentResult;
  if (IsPassThroughName(name)) return ReadNodeList(MathMLChildren(element), attribute, target, 0, false);
  if (name == "semantics") return ReadSemantics(element, attribute, target);
  // These give nothing to the equation and are passed over without a warning.
  if (name == "annotation" || name == "annotation-xml" || name == "declare") return true;
  // An unknown element is left out together with its children, but the read goes on and succeeds;
  // the warning carries its name.
  SetWarning(kMlWarnTagIgnored, name);
  return true;
}
