// Spoken-math export and import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool ExportToMathSpeech(const std::string& qxf, std::string& out, const st_export_param_mathspeech& param) {
  return RunConversion("ExportToMathSpeech", [&] {
    CMlQxfMathSpeech reader(param);
    if (!reader.ReadQxf(qxf)) return false;
    return reader.OutputMathSpeech(out);
  });
}

bool ImportFromMathSpeech(const std::string& text, std::string& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathSpeech", [&] {
    CMlMathSpeech reader(param);
    return reader.ReadMathSpeech(text) && reader.OutputQxf(qxf);
  });
}
