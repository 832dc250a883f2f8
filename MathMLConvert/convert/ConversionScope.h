#pragma once
// The frame shared by every conversion function: empty the error and warning
// records, run the read and output steps, and leave no process-wide pointer
// behind when the call ends, whichever way it ends.
#include <new>
#include <string>
#include <utility>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlNodeBudget.h"

class CMlConversionScope {
 public:
  CMlConversionScope();
  ~CMlConversionScope();
  CMlConversionScope(const CMlConversionScope&) = delete;
  CMlConversionScope& operator=(const CMlConversionScope&) = delete;
};

// Runs body() inside a conversion scope. Running out of memory ends the
// conversion with error 1 under the function's name; so does any exception of
// the libraries underneath (the XML library throws its own out-of-memory
// exception, the foundation an integer), which the conversion cannot go on from,
// and an import's tree outgrowing its node budget, which says so after the name.
template <class Body>
bool RunConversion(const char* functionName, Body&& body) {
  CMlConversionScope scope;
  try {
    return std::forward<Body>(body)();
  } catch (const CMlNodeLimitExceeded& refusal) {
    SetLimitError(kMlErrorMemory, std::string(functionName) + ": " + refusal.what());
    return false;
  } catch (...) {
    SetError(kMlErrorMemory, functionName);
    return false;
  }
}

// Records that the reader or writer a conversion needs is not part of this
// build, and fails.
bool FailConverterMissing(const std::string& functionName, const std::string& missingPart);
