#pragma once
// Shared libraries a program loads the first time it calls into them rather
// than at start: a program links the forwarding functions of such a library
// (the *OnDemand.cpp sources here) in place of the library itself, so that a
// run that never draws or writes a picture does not pay for loading the
// drawing and image libraries and everything they pull in.
//
// A forwarding function has the library function's own name and signature
// and calls the library's function, looked up on its first call.

namespace vorne::ondemand {

// The address of `symbol` in the shared library `soname`, which is loaded on
// the first call. A library or function that cannot be found ends the
// program with a message, as the missing library would have ended it at start.
void* LibrarySymbol(const char* soname, const char* symbol);

// The library's function `name`, of the type of the declaration `F` points to.
template <typename F>
F LibraryFunction(const char* soname, const char* name) {
  return reinterpret_cast<F>(LibrarySymbol(soname, name));
}

}  // namespace vorne::ondemand

// A forwarding function: `result name parameters`, which calls the library's
// function `name` (looked up on the first call) with `arguments`. The
// definition must match the library header's declaration, and the call the
// library function's type, so a wrong signature does not compile.
#define VORNE_FORWARD_ON_DEMAND(soname, result, name, parameters, arguments)                                   \
  result name parameters {                                                                                     \
    static const auto library_function = ::vorne::ondemand::LibraryFunction<decltype(&::name)>(soname, #name); \
    return library_function arguments;                                                                         \
  }
