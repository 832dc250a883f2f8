// Feeds arbitrary text to the four QXF export readers: each must read it or
// refuse it with an error, never read out of bounds, recurse without bound or
// allocate on the strength of a number in the text. Seeds: fuzz/qxf_corpus.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

namespace {

template <class Reader>
void ReadOnce(Reader& reader, const std::string& text) {
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  const bool ok = reader.ReadQxf(text);
  // A failed read always says why.
  if (!ok && CMlSingleton<CMlError>::GetInstance()->GetErrorCode() == kMlErrorNone) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string comment, qxfAnnotation, texAnnotation;
  st_export_param mathmlParam;
  mathmlParam.warningComments = 1;
  CMlQxf mathml(mathmlParam, comment, qxfAnnotation, texAnnotation);
  ReadOnce(mathml, text);
  CMlQxfLtx latex(st_export_param_ltx{}, comment, qxfAnnotation, texAnnotation);
  ReadOnce(latex, text);
  CMlQxfAsciiMath asciiMath(st_export_param_asciimath{});
  ReadOnce(asciiMath, text);
  CMlQxfMathSpeech speech(st_export_param_mathspeech{});
  ReadOnce(speech, text);
  return 0;
}
