#include "MathMLConvert/xml/XmlParser.h"

#include <dlfcn.h>

#include <filesystem>

namespace vorne::xml {

namespace {

namespace fs = std::filesystem;

// The installed program's module, relative to the program: bin/../lib/vorne.
fs::path InstalledModule() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "lib" / "vorne" / kXmlParserModuleFile;
}

const XmlParserFunctions* LoadFrom(const fs::path& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return nullptr;
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  using Entry = const XmlParserFunctions* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kXmlParserEntryName));
  const XmlParserFunctions* functions = entry == nullptr ? nullptr : entry();
  if (functions != nullptr && functions->interfaceVersion == kXmlParserInterfaceVersion) {
    return functions;  // the module stays loaded until the process ends
  }
  ::dlclose(handle);
  return nullptr;
}

}  // namespace

const XmlParserFunctions* XmlParser() {
  // A function-local static: loaded once even when threads ask together.
  static const XmlParserFunctions* const functions = [] {
    const XmlParserFunctions* found = LoadFrom(InstalledModule());
    return found != nullptr ? found : LoadFrom(fs::path(VORNE_XML_PARSER_MODULE));
  }();
  return functions;
}

}  // namespace vorne::xml
