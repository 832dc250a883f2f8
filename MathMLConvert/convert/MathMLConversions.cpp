// MathML export and import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/convert/EquationSource.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"
#include "MathMLConvert/xml/XmlEncoding.h"

namespace {

// Carries equations between MathML text and either QXF text or the editor's equation. Each
// direction is one template behind two public overloads, so both forms take the same steps in the
// same order. A reader made for the single call reads its source first and writes only if that
// succeeded.
template <class Source>
bool MathMLExport(Source& source, std::string& out, const st_export_param& param, std::string& comment,
                  std::string& qxfAnnotation, std::string& texAnnotation) {
  return RunConversion("ExportToMathML", [&] {
    CMlQxf reader(param, comment, qxfAnnotation, texAnnotation);
    if (!ReadSource(reader, source)) return false;
    return reader.OutputMathML(out);
  });
}

}  // namespace

bool ExportToMathML(const std::string& qxf, std::string& out, const st_export_param& param, std::string& comment,
                    std::string& qxfAnnotation, std::string& texAnnotation) {
  return MathMLExport(qxf, out, param, comment, qxfAnnotation, texAnnotation);
}

bool ExportToMathML(CEqn& eqn, std::string& out, const st_export_param& param, std::string& comment,
                    std::string& qxfAnnotation, std::string& texAnnotation) {
  return MathMLExport(eqn, out, param, comment, qxfAnnotation, texAnnotation);
}

namespace {

template <class Result>
bool MathMLImport(const std::string& text, Result& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathML", [&] {
    // The reader looks at the text as bytes (its lead, a document type put
    // in front): UTF-16 is made UTF-8 before anything else.
    std::string utf8, refusal;
    // `utf8` holds the text to read only when the outcome is kConverted; otherwise the caller's
    // own `text` is read on.
    const auto encoding = vorne::xml::XmlTextAsUtf8(text, utf8, refusal);
    if (!refusal.empty()) {
      SetError(kMlErrorParse, "ImportFromMathML: " + refusal);
      return false;
    }
    CMlMathML reader(param);
    // The strip must follow the conversion, since it ends the text at the first NUL: "<" in
    // little-endian UTF-16 is 3C 00, so unconverted text would end after one byte.
    if (!reader.ReadMathML(StripMathMLLead(encoding == vorne::xml::XmlEncodingOutcome::kConverted ? utf8 : text)))
      return false;
    // Only this step touches the result; after an earlier false it still holds what the caller
    // passed in.
    return reader.OutputQxf(qxf);
  });
}

}  // namespace

bool ImportFromMathML(const std::string& text, std::string& qxf, const st_import_param& param) {
  return MathMLImport(text, qxf, param);
}

bool ImportFromMathML(const std::string& text, ImportedEquation& equation, const st_import_param& param) {
  return MathMLImport(text, equation, param);
}
