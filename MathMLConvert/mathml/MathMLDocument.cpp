#include "MathMLConvert/mathml/MathMLDocument.h"

#include <string_view>
#include <utility>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/MathTextWriter.h"
#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/xml/XmlReplaceInPlace.h"

namespace vorne::mathml {

namespace {

constexpr const char* kQxfAnnotationEncoding = "Quorvitex";
constexpr const char* kTexAnnotationEncoding = "TeX";
constexpr const char* kPageTitle = "Quorvitex Equation - quorvitex.example ";
constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* kMathJaxScript = "/MathJax.js";
constexpr const char* kMathJaxQuery = "?config=TeX-AMS-MML_HTMLorMML";
constexpr const char* kXhtmlMathDoctype =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\"  "
    "\"http://www.w3.org/Math/DTD/mathml2/xhtml-math11-f.dtd\">\n";

std::string& MathJaxFolderSetting() {
  static std::string folder = kDefaultMathJaxFolder;
  return folder;
}

// Text for a double-quoted attribute value written as text.
std::string AttributeText(const std::string& text) {
  std::string out;
  for (char c : XmlCharacters(text)) {
    // clang-format off
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
    // clang-format on
  }
  return out;
}

// Where the annotations start: node writers' references never stand after it.
// The name is searched for, not every tag: the first of its places that
// opens a tag, plain ("<" before it) or prefixed ("<m:"), is the first such
// tag, as two places of the name lie further apart than the prefix is long.
std::size_t AnnotationStart(const std::string& text) {
  constexpr std::string_view kName = "annotation encoding=";
  constexpr std::string_view kPrefix = "<m:";
  const std::string_view view(text);
  for (std::size_t at = view.find(kName); at != std::string_view::npos; at = view.find(kName, at + 1)) {
    if (at >= 1 && view[at - 1] == '<') return at - 1;
    if (at >= kPrefix.size() && view.substr(at - kPrefix.size(), kPrefix.size()) == kPrefix) return at - kPrefix.size();
  }
  return std::string::npos;
}

// The most room the thread keeps for the next export's text: room for big
// equations, while a huge one's room is given back.
constexpr std::size_t kRoomKept = 64 * 1024;

void GiveBackHugeRoom(std::string& room) {
  if (room.size() > kRoomKept) std::string().swap(room);
}

std::string CommentLine(const std::string& comment) { return "<!-- " + CommentText(comment) + " -->\n"; }

void AppendAnnotation(CMlXMLDocument& document, CMlXMLElement& semantics, const char* encoding,
                      const std::string& text) {
  if (text.empty()) return;
  CMlXMLElement annotation = AppendElement(document, semantics, "annotation");
  annotation.SetNamedAttribute("encoding", encoding);
  AppendText(document, annotation, text);
}

}  // namespace

void SetMathJaxFolder(const std::string& folder) { MathJaxFolderSetting() = folder; }
const std::string& GetMathJaxFolder() { return MathJaxFolderSetting(); }

std::string ReplaceAmpUnicode(std::string text) {
  // The steps are where a search resumes past a replacement's start.
  constexpr std::size_t kReferenceStep = 3;
  constexpr std::size_t kAmpersandStep = 2;
  const std::size_t referenceBound = AnnotationStart(text);
  std::size_t replaced = 0;
  xml::ReplaceBefore(text, "&amp;#x", "&#x", referenceBound, kReferenceStep, replaced);
  // The annotations start as far earlier as the replacements before them
  // shortened the text: a replacement leaves no '<' that could start one sooner.
  constexpr std::size_t kShortenedBy = std::string_view("&amp;#x").size() - std::string_view("&#x").size();
  const std::size_t ampersandBound =
      referenceBound == std::string::npos ? std::string::npos : referenceBound - replaced * kShortenedBy;
  xml::ReplaceBefore(text, "&amp;", "&", ampersandBound, kAmpersandStep, replaced);
  return text;
}

std::string RemoveRoot(std::string text, int namespaceMode) {
  const std::string name = namespaceMode == kNamespacePrefixed ? "m:math" : "math";
  const std::size_t found = text.find("<" + name);
  const std::size_t start = found == std::string::npos ? 0 : found;
  // The last end tag: a comment inside the equation cannot cut it short.
  const std::string endTag = "</" + name + ">";
  const std::size_t end = text.rfind(endTag);
  const std::size_t stop = end == std::string::npos || end < start ? text.size() : end + endTag.size();
  // Cut in place: the text is the caller's to give up.
  text.erase(stop);
  text.erase(0, start);
  return text;
}

bool OutputMathMLDocument(CMlBase& root, const st_export_param& param, const MathMLDocumentTexts& texts,
                          std::string& out) {
  // An XHTML page is read as XML: a math element outside the MathML
  // namespace is unknown markup there, shown as plain text.
  const int namespaceMode =
      param.xhtmlPage != 0 && param.namespaceMode != kNamespacePrefixed ? kNamespaceDefault : param.namespaceMode;
  CMlXMLDocument document;
  if (namespaceMode == kNamespacePrefixed) document.SetPrefix("m");
  if (!document.CreateByRoot("root", "")) return false;
  CMlXMLElement top = document.GetRootElement();
  if (top.IsEmpty()) return false;
  CMlXMLElement math = AppendElement(document, top, "math");
  if (namespaceMode == kNamespacePrefixed) math.SetNamedAttribute("xmlns:m", kMathMLNamespace);
  if (namespaceMode == kNamespaceDefault) math.SetNamedAttribute("xmlns", kMathMLNamespace);
  // A display equation is a block: readers then draw it in display style,
  // limits under and over the large operators.
  if (param.display != 0) math.SetNamedAttribute("display", "block");
  CMlXMLElement semantics = AppendElement(document, math, "semantics");
  if (!root.GenerateMathML(document, semantics, false, false, param)) return false;
  AppendAnnotation(document, semantics, kQxfAnnotationEncoding, texts.qxfAnnotation);
  AppendAnnotation(document, semantics, kTexAnnotationEncoding, texts.texAnnotation);

  // Compact text is the math element's own text wherever it stands: it is
  // written alone, with nothing around it to cut off afterwards, and nearly
  // always with the text passes made as it is written.
  const bool compact = param.serializerOption != kXmlOutputPrettyPrint;
  thread_local std::string room;  // kept from export to export, so that it is written without allocating
  std::string_view mathText;
  std::string passedText;  // the text when the passes run over the written XML
  ForbiddenReferences forbidden;
  if (!compact || math.GetStore() == nullptr ||
      !WriteMathText(*math.GetStore(), math.GetStoreIndex(), room, mathText, forbidden)) {
    std::string xml = compact ? document.GetElementXML(math) : document.GetXML(param.serializerOption);
    if (xml.empty()) return false;
    passedText =
        compact ? ReplaceAmpUnicode(std::move(xml)) : RemoveRoot(ReplaceAmpUnicode(std::move(xml)), namespaceMode);
    // A character XML forbids (a damaged equation's control code, U+FFFF
    // read from a text) would make the whole document unreadable: it is
    // written as '?' and said. The writer wrote no such character itself (it
    // gives no text instead), so only the references the text pass made
    // whole are looked at.
    forbidden.count = ReplaceForbiddenCharacterReferences(passedText, forbidden.first);
    mathText = passedText;
  }
  if (forbidden.count != 0)
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeToQuestion, forbidden.first);

  std::string result;
  if (param.xhtmlPage == 0) {
    if (texts.comment.empty()) {
      out.assign(mathText);
      GiveBackHugeRoom(room);
      return true;
    }
    result = CommentLine(texts.comment);
    result += mathText;
  } else {
    result = kXhtmlMathDoctype;
    // The page element is XHTML's; the MathML prefix is declared beside it.
    result += "<html xmlns=\"" + std::string(kXhtmlNamespace) + "\"";
    if (namespaceMode == kNamespacePrefixed) result += " xmlns:m=\"" + std::string(kMathMLNamespace) + "\"";
    result += " xml:lang=\"en\">\n";
    result += "<head>\n<title>" + std::string(kPageTitle) + "</title>\n";
    result += "<script type=\"text/javascript\" src=\"" +
              AttributeText(GetMathJaxFolder() + kMathJaxScript + kMathJaxQuery) + "\"></script>\n";
    result += "</head>\n\n<body>\n\n";
    if (!texts.comment.empty()) result += CommentLine(texts.comment);
    result += mathText;
    result += "\n\n</body>\n</html>\n";
  }
  GiveBackHugeRoom(room);
  out = std::move(result);
  return true;
}

}  // namespace vorne::mathml
