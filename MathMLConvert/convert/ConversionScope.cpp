#include "MathMLConvert/convert/ConversionScope.h"

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tree/CMlBase.h"

CMlConversionScope::CMlConversionScope() {
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  CMlBase::ResetConversionStatics();
}

CMlConversionScope::~CMlConversionScope() { CMlBase::ResetConversionStatics(); }

bool FailConverterMissing(const std::string& functionName, const std::string& missingPart) {
  SetError(kMlErrorConverterMissing, functionName + ": " + missingPart + " is not available");
  return false;
}
