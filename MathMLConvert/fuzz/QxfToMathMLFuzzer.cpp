// Feeds arbitrary text to the QXF-to-MathML export: it must succeed or refuse
// with an error, and what it writes on success must parse again as XML.
// Seeds: fuzz/qxf_corpus and the example equations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace {

// Held for the whole run so that the XML library is set up once, not per input.
CMlXMLDocument& LibraryKeeper() {
  static CMlXMLDocument keeper;
  return keeper;
}

void ExportAndReparse(const std::string& qxf, std::int16_t options) {
  // The default entity style writes numeric character references only:
  // named ones would need a document type to parse again.
  st_export_param param;
  param.contentMarkup = options;
  param.warningComments = options;
  param.namespaceMode = static_cast<std::int16_t>(1 + options);
  param.serializerOption = options;
  std::string out, comment = "a -- b", qxfAnnotation = "&#x41;]]>", texAnnotation = "x&y<";
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  const bool ok = ExportToMathML(qxf, out, param, comment, qxfAnnotation, texAnnotation);
  // A failed export always says why.
  if (!ok) {
    if (CMlSingleton<CMlError>::GetInstance()->GetErrorCode() == kMlErrorNone) __builtin_trap();
    return;
  }
  CMlXMLDocument parsed;
  if (!parsed.CreateByXML(out)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LibraryKeeper();
  const std::string qxf(reinterpret_cast<const char*>(data), size);
  ExportAndReparse(qxf, 0);
  ExportAndReparse(qxf, 1);
  return 0;
}
