// The document frame: the root element with its size and view box, the
// walk, the font definitions, the embedded equation data and the
// serialisation; and the reader that takes the data back out.
#include "export/svg/SvgGenerator.h"

#include "MathMLConvert/xml/XmlReplaceInPlace.h"
#include "export/eps/PictureExtent.h"
#include "model/CEqn.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace svg {

namespace {

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
constexpr char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";
constexpr char kDataMarker[] = "QXFDATA";
constexpr char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Without the minimum box, every side of the frame is widened by this many internal units before its margin.
constexpr std::int32_t kFrameSlack = 3;
// Internal units per point of the drawing list at the export rate.
constexpr float kUnitsPerPoint = 32.0f;
// Unit code of points for the bounding-box margins.
constexpr char kUnitPoints = 2;

}  // namespace

svg_generator::svg_generator(CEqn* equation, const SvgOptions& options) : eqn(equation), options_(options) {}

bool svg_generator::svg_save(CEqn* equation, const SvgItemList& items, const std::string& webData, std::string& out) {
  out.clear();
  if (!equation) return false;
  CMlXMLDocument doc;
  if (!doc.CreateByRoot("svg", "")) return false;
  CMlXMLElement root = doc.GetRootElement();

  const float rate = static_cast<float>(options_.exportRatePercent / 100.0);
  const float leftMargin = equation->getBoundingBoxLeftMargin(kUnitPoints);
  const float topMargin = equation->getBoundingBoxTopMargin(kUnitPoints);
  const float rightMargin = equation->getBoundingBoxRightMargin(kUnitPoints);
  const float bottomMargin = equation->getBoundingBoxBottomMargin(kUnitPoints);
  const float u = kUnitsPerPoint;
  float x0, y0, x1, y1;
  if (options_.minimumBoundingBox) {
    // The box of the EPS and PDF of the same equation: round the ink, with the
    // equation's margins. Its sides go out to whole internal units, the grid
    // the drawing is placed on.
    const eps::InkExtent extent = eps::PictureExtentOf(*equation, true);
    x0 = static_cast<float>(std::floor(extent.left) / u) - leftMargin;
    y0 = static_cast<float>(std::floor(extent.top) / u) - topMargin;
    x1 = static_cast<float>(std::ceil(extent.right) / u) + rightMargin;
    y1 = static_cast<float>(std::ceil(extent.bottom) / u) + bottomMargin;
  } else {
    // The equation's whole frame, every side widened before its margin.
    HRect frame{}, bounds{};
    equation->eq_get_all_frame(frame, bounds);
    x0 = static_cast<float>(frame.left - kFrameSlack) / u - leftMargin;
    y0 = static_cast<float>(frame.top - kFrameSlack) / u - topMargin;
    x1 = static_cast<float>(frame.right + kFrameSlack) / u + rightMargin;
    y1 = static_cast<float>(frame.bottom + kFrameSlack) / u + bottomMargin;
  }

  root.SetAttribute("xmlns", kSvgNamespace);
  root.SetAttribute("xmlns:xlink", kXlinkNamespace);
  root.SetAttribute("width", PathNumber((x1 - x0) * rate) + "pt");
  root.SetAttribute("height", PathNumber((y1 - y0) * rate) + "pt");
  root.SetAttribute("viewBox",
                    PathNumber(x0) + " " + PathNumber(y0) + " " + PathNumber(x1 - x0) + " " + PathNumber(y1 - y0));

  svg_save_gather(doc, root, equation, items);
  if (options_.embedFonts) {
    fonts_.AppendFontFaces(doc, root);
  } else {
    glyphs_.AppendDefinitions(doc, root);
  }

  CMlXMLComment data = doc.CreateComment(kDataMarker + webData);
  root.InsertFirst(data);

  std::string xml = ReplaceAmpUnicode(doc.GetXML(options_.formatAndIndent ? kXmlOutputPrettyPrint : kXmlOutputCompact));
  if (!options_.addXmlHeader) {
    out = std::move(xml);
    return true;
  }
  // One copy into room of the exact size, where inserting the header in front
  // moved the whole document into a new buffer of twice its size.
  out.reserve(std::string_view(kXmlHeader).size() + xml.size());
  out.append(kXmlHeader).append(xml);
  return true;
}

bool svg_generator::getQxfDataFromSVG(const std::string& svgText, std::string& data) {
  CMlXMLDocument doc;
  if (!doc.CreateByXML(svgText)) return false;
  CMlXMLNodeList children = doc.GetRootElement().GetNodeList();
  const std::string marker = kDataMarker;
  for (int i = 0; i < children.GetLength(); ++i) {
    CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() != kXmlNodeComment) continue;
    const std::string text = child.GetNodeValue();
    if (text.compare(0, marker.size(), marker) != 0) continue;
    data = text.substr(marker.size());
    return true;
  }
  return false;
}

std::string svg_generator::ReplaceAmpUnicode(std::string text) {
  // In one pass over the text: replaced one at a time, each marker moved the
  // whole rest of the document, and an SVG that carries its fonts has one per
  // glyph (20,000 fractions took 19 s instead of 4).
  constexpr std::string_view kEscapedMarker = "&amp;##";
  constexpr std::string_view kReference = "&#";
  std::size_t replaced = 0;
  // The search resumes right after each reference, as it did in place.
  vorne::xml::ReplaceBefore(text, kEscapedMarker, kReference, std::string::npos, kReference.size(), replaced);
  return text;
}

CMlXMLElement svg_generator::AppendElement(CMlXMLDocument& doc, CMlXMLElement& parent, const char* name) {
  return doc.AppendElement(parent, name);
}

void svg_generator::AppendFilledRect(CMlXMLDocument& doc, CMlXMLElement& parent, double x, double y, double width,
                                     double height, unsigned colourId) {
  CMlXMLElement rect = AppendElement(doc, parent, "rect");
  rect.SetAttribute("x", convertToString(static_cast<float>(x)));
  rect.SetAttribute("y", convertToString(static_cast<float>(y)));
  rect.SetAttribute("width", convertToString(static_cast<float>(width)));
  rect.SetAttribute("height", convertToString(static_cast<float>(height)));
  rect.SetAttribute("stroke-width", "0");
  const std::string colour = getColorString(colourId);
  rect.SetAttribute("stroke", colour);
  rect.SetAttribute("fill", colour);
}

void svg_generator::AppendPath(CMlXMLDocument& doc, CMlXMLElement& parent, const std::string& d, float strokeWidth,
                               unsigned colourId, bool filled) {
  CMlXMLElement path = AppendElement(doc, parent, "path");
  path.SetAttribute("d", d);
  path.SetAttribute("stroke-width", convertToString(strokeWidth));
  const std::string colour = getColorString(colourId);
  path.SetAttribute("stroke", colour);
  path.SetAttribute("fill", filled ? colour : "none");
}

}  // namespace svg
