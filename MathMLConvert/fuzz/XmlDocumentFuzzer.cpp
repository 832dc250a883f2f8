// Parses arbitrary bytes as an XML document and walks and serialises what
// comes out: no input may crash, hang, read a file or reach the network.

#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace {

void Walk(const CMlXMLNode& node) {
  node.GetNodeName();
  node.GetNodeValue();
  node.IsMultiByte();
  bool multiByte = false;
  unsigned short code = 0;
  std::string text;
  unsigned long position = 0;
  while (!node.GetMultiByte(multiByte, code, text, position)) {
  }
  node.GetAttrValue("mathvariant");
  const CMlXMLNodeList children = node.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) Walk(children.GetItem(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMlXMLDocument document;
  if (document.CreateByXML(std::string(reinterpret_cast<const char*>(data), size))) {
    Walk(document.GetRootElement());
    document.GetXML(kXmlOutputPrettyPrint);
  }
  return 0;
}
