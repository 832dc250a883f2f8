// MTEF import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/mathtype/CMlMathType.h"

namespace {

template <class Result>
bool MathTypeImport(const char* bytes, int length, Result& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathType", [&] {
    CMlMathType reader(param);
    return reader.ReadMathType(bytes, length) && reader.OutputQxf(qxf);
  });
}

}  // namespace

bool ImportFromMathType(const char* bytes, int length, std::string& qxf, const st_import_param& param) {
  return MathTypeImport(bytes, length, qxf, param);
}

bool ImportFromMathType(const char* bytes, int length, ImportedEquation& equation, const st_import_param& param) {
  return MathTypeImport(bytes, length, equation, param);
}
