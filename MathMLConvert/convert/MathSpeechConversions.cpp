// Spoken-math export and import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/convert/EquationSource.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

namespace {

// Turns QXF text or the editor's open equation into spoken math, and spoken math into QXF text.
// Export runs one template over both sources, while import yields text only. Either way, a reader
// made for the call must read its input before it writes.
template <class Source>
bool MathSpeechExport(Source& source, std::string& out, const st_export_param_mathspeech& param) {
  return RunConversion("ExportToMathSpeech", [&] {
    CMlQxfMathSpeech reader(param);
    if (!ReadSource(reader, source)) return false;
    return reader.OutputMathSpeech(out);
  });
}

}  // namespace

bool ExportToMathSpeech(const std::string& qxf, std::string& out, const st_export_param_mathspeech& param) {
  return MathSpeechExport(qxf, out, param);
}

bool ExportToMathSpeech(CEqn& eqn, std::string& out, const st_export_param_mathspeech& param) {
  return MathSpeechExport(eqn, out, param);
}

bool ImportFromMathSpeech(const std::string& text, std::string& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathSpeech", [&] {
    CMlMathSpeech reader(param);
    // The && skips OutputQxf after a failed read, which leaves `qxf` as passed in.
    return reader.ReadMathSpeech(text) && reader.OutputQxf(qxf);
  });
}
