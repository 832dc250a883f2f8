// Outside bytes pasted from every clipboard flavour into an equation: no
// crash, no broken tree, and undo gives back the text there was.
#include "editor/fuzz/PasteRun.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A line with a template, so that pastes land in lines and in slots.
constexpr const char* kEquation =
    "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{\\C(x)\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\B{\\C(y)}}}";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string error = paste_run::Run(kEquation, data, size);
  if (!error.empty()) {
    std::fprintf(stderr, "broken: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
