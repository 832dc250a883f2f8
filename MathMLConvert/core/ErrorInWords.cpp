#include "MathMLConvert/core/ErrorInWords.h"

#include "MathMLConvert/core/CMlError.h"

namespace {

const char* Words(int code) {
  switch (code) {
    case kMlErrorMemory: return "there is not enough memory for the equation";
    case kMlErrorParse: return "the XML cannot be read";
    case kMlErrorIllegalQxf: return "the equation holds a part this conversion cannot handle";
    case kMlErrorIllegalMathML: return "the MathML cannot be read";
    case kMlErrorVersionNotSupported: return "the equation text is of a version this program does not read";
    case kMlErrorIllegalLatex: return "the LaTeX cannot be read";
    case kMlErrorMathNotFound: return "no formula was found in the text";
    case kMlErrorQxfNotFound: return "no equation was found in the data";
    case kMlErrorIllegalMathType:
    case kMlErrorCannotExtractMtef:
    case kMlErrorIllegalMtef: return "the MathType equation cannot be read";
    case kMlErrorMathTypeVersion: return "the MathType equation is of a version this program does not read";
    case kMlErrorNotAsciiMath: return "the text is not AsciiMath this program can read";
    case kMlErrorNotMathSpeech: return "the text is not spoken math this program can read";
    case kMlErrorConverterMissing: return "this conversion is not part of this build";
    default: return "the conversion failed";
  }
}

}  // namespace

std::string ConversionErrorInWords() {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  // A reader's detail follows its function's name after ": ".
  const std::string& where = error->GetFunctionName();
  const std::size_t colon = where.find(": ");
  // An equation past a size limit is no lack of memory: its detail says which limit.
  if (error->GetErrorCode() == kMlErrorMemory && error->m_bOverLimit && colon != std::string::npos)
    return where.substr(colon + 2);
  std::string text = Words(error->GetErrorCode());
  if (colon != std::string::npos) text += ": " + where.substr(colon + 2);
  return text;
}
