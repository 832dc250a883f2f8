// MathML export and import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool ExportToMathML(const std::string& qxf, std::string& out, const st_export_param& param, std::string& comment,
                    std::string& qxfAnnotation, std::string& texAnnotation) {
  return RunConversion("ExportToMathML", [&] {
    CMlQxf reader(param, comment, qxfAnnotation, texAnnotation);
    if (!reader.ReadQxf(qxf)) return false;
    return reader.OutputMathML(out);
  });
}

bool ImportFromMathML(const std::string& text, std::string& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathML", [&] {
    CMlMathML reader(param);
    if (!reader.ReadMathML(StripMathMLLead(text))) return false;
    return reader.OutputQxf(qxf);
  });
}
