#include "platform/ondemand/OnDemandLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace vorne::ondemand {

namespace {

// The status the dynamic loader ends a program with when a library it needs is missing.
constexpr int kMissingLibraryStatus = 127;

[[noreturn]] void EndForMissing(const char* what, const char* name) {
  const char* reason = ::dlerror();
  std::fprintf(stderr, "cannot load %s %s: %s\n", what, name, reason != nullptr ? reason : "not found");
  std::fflush(stderr);
  ::_exit(kMissingLibraryStatus);
}

}  // namespace

void* LibrarySymbol(const char* soname, const char* symbol) {
  // Loading a library already loaded only counts it once more; each
  // function is looked up once, so this runs a few dozen times at most.
  void* library = ::dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) EndForMissing("library", soname);
  void* address = ::dlsym(library, symbol);
  if (address == nullptr) EndForMissing("function", symbol);
  return address;  // the library stays loaded until the process ends
}

}  // namespace vorne::ondemand
