// MTEF import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/mathtype/CMlMathType.h"

bool ImportFromMathType(const char* bytes, int length, std::string& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathType", [&] {
    CMlMathType reader(param);
    return reader.ReadMathType(bytes, length) && reader.OutputQxf(qxf);
  });
}
