// Feeds arbitrary bytes to the MathType import: raw MTEF of either version,
// MTEF text, PICT and WMF pictures, OLE objects. It must succeed or refuse
// with an error, never read out of bounds, recurse without bound or hang.
// Seed it with the fixture objects, e.g.
//   vorne_mathtype_import_fuzzer CORPUS $FIXTURES/mtef/jure-mathtype/input/mathtype3 \
//     $FIXTURES/mtef/jure-mathtype/input/mathtype5 MathMLConvert/fuzz/mtef_corpus
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (std::size_t{1} << 20)) return 0;
  st_import_param param;
  std::string qxf;
  ImportFromMathType(reinterpret_cast<const char*>(data), static_cast<int>(size), qxf, param);
  param.platform = 0;
  param.version = 371;  // an older Windows target gates more constructs
  ImportFromMathType(reinterpret_cast<const char*>(data), static_cast<int>(size), qxf, param);
  return 0;
}
