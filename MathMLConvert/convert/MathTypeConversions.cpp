// MTEF import.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"

bool ImportFromMathType(const char* bytes, int length, std::string& qxf, const st_import_param& param) {
  return RunConversion("ImportFromMathType",
                       [&] { return FailConverterMissing("ImportFromMathType", "the MathType reader"); });
}
