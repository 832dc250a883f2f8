// MathML export and import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/convert/EquationSource.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

namespace {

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
    CMlMathML reader(param);
    if (!reader.ReadMathML(StripMathMLLead(text))) return false;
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
