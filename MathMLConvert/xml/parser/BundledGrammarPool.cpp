#include "MathMLConvert/xml/parser/BundledGrammarPool.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "MathMLConvert/xml/MathMLDtdFolder.h"
#include "MathMLConvert/xml/parser/BoundedDOMParser.h"
#include "MathMLConvert/xml/parser/MathMLEntityResolver.h"

namespace fs = std::filesystem;

namespace vorne::xml {

namespace {

// The public and system literals of the first document type declaration, as
// far as they can be told from the bytes (an encoding other than UTF-8 or
// ASCII names nothing here, and such a document reads its DTD itself).
struct NamedIds {
  std::string publicId;
  std::string systemId;
};

NamedIds IdsOfDocumentType(std::string_view text) {
  NamedIds ids;
  const std::size_t declaration = text.find("<!DOCTYPE");
  if (declaration == std::string_view::npos) return ids;
  const std::size_t end = text.find_first_of(">[", declaration);
  const std::string_view head = text.substr(declaration, end == std::string_view::npos ? end : end - declaration);
  const bool isPublic = head.find("PUBLIC") != std::string_view::npos;
  std::string literals[2];
  int count = 0;
  for (std::size_t at = 0; count < 2;) {
    const std::size_t open = head.find_first_of("\"'", at);
    if (open == std::string_view::npos) break;
    const std::size_t close = head.find(head[open], open + 1);
    if (close == std::string_view::npos) break;
    literals[count++] = std::string(head.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  if (isPublic) {
    ids.publicId = literals[0];
    ids.systemId = literals[1];
  } else {
    ids.systemId = literals[0];
  }
  return ids;
}

// Reads one bundled DTD into a new pool, locked once full so that no parse
// adds to it. The DTD is read by parsing a document that names it, with a
// parser set up as for any document, so that the grammar is the one such a
// document would build and is kept under the name it is found by again.
std::unique_ptr<xercesc::XMLGrammarPool> ReadBundledGrammar(const fs::path& file) {
  try {
    auto pool = std::make_unique<xercesc::XMLGrammarPoolImpl>(xercesc::XMLPlatformUtils::fgMemoryManager);
    const std::string naming = "<!DOCTYPE x SYSTEM \"" + file.filename().string() + "\"><x/>";
    {
      BoundedDOMParser reader(pool.get());
      reader.cacheGrammarFromParse(true);
      const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(naming.data()), naming.size(),
                                              "bundled-grammar", false);
      reader.parse(source);
      if (reader.Failed()) return nullptr;
    }
    pool->lockPool();
    return pool;
  } catch (...) {
    return nullptr;  // the library's exceptions: documents read the DTD themselves
  }
}

}  // namespace

xercesc::XMLGrammarPool* BundledGrammarPoolFor(std::string_view text) {
  const NamedIds ids = IdsOfDocumentType(text);
  if (ids.publicId.empty() && ids.systemId.empty()) return nullptr;
  const fs::path file =
      MathMLEntityResolver(BundledMathMLDtdFolder()).BundledFileFor(ids.publicId, ids.systemId, "memory_buffer");
  std::error_code error;
  if (file.empty() || !fs::is_regular_file(file, error)) return nullptr;
  // Pools per thread: a grammar fills in its content models as documents use
  // it, so a grammar in use is never shared between threads. A DTD that could
  // not be read is remembered as such and not tried again.
  thread_local std::map<fs::path, std::unique_ptr<xercesc::XMLGrammarPool>> pools;
  auto found = pools.find(file);
  if (found == pools.end()) found = pools.emplace(file, ReadBundledGrammar(file)).first;
  return found->second.get();
}

}  // namespace vorne::xml
