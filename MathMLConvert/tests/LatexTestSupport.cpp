#include "MathMLConvert/tests/LatexTestSupport.h"

#include <gtest/gtest.h>

#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tests/TreeDump.h"

st_import_param LatexTarget(int platform, int version, int segment) {
  st_import_param p;
  p.platform = static_cast<std::int16_t>(platform);
  p.version = static_cast<std::int16_t>(version);
  p.blockNumber = static_cast<std::int16_t>(segment);
  return p;
}

LatexReadResult ReadLatexText(const std::string& text, const st_import_param& param) {
  CMlConversionScope scope;
  LatexReadResult result;
  CMlLatex reader(param);
  result.ok = reader.ReadLatex(text, result.handedBack, result.handedBackText);
  const std::string dump = DumpTree(reader.GetTopEquation());
  const std::size_t firstLine = dump.find('\n');
  // Children of the root, shifted back by one level.
  for (std::size_t at = firstLine == std::string::npos ? dump.size() : firstLine + 1; at < dump.size();) {
    const std::size_t end = dump.find('\n', at);
    result.dump += dump.substr(at + 2, end - at - 1);
    at = end + 1;
  }
  const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
  result.error = error.GetErrorCode();
  result.errorFunction = error.GetFunctionName();
  result.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
  return result;
}

void ExpectLatexDumps(std::span<const LatexDumpCase> cases) {
  for (const LatexDumpCase& c : cases) {
    const LatexReadResult r = ReadLatexText(c.latex, LatexTarget(c.platform, 960));
    EXPECT_TRUE(r.ok) << c.latex;
    EXPECT_EQ(r.dump + r.warnings, c.dumpAndWarnings) << c.latex;
  }
}
