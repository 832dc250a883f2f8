#pragma once
// The only external files an XML parse may read: the bundled MathML 2 DTD
// (and the XHTML plus MathML DTD) with the modules and entity sets they
// include. Everything else a document names -- other DTDs, external
// entities, schemas, any URL -- is refused and read as empty, so a parse
// never touches the file system or the network on a document's say-so.

#include <filesystem>
#include <string>

#include <xercesc/util/XMLEntityResolver.hpp>

#include "MathMLConvert/xml/MathMLDtdFolder.h"

namespace vorne::xml {

class MathMLEntityResolver : public xercesc::XMLEntityResolver {
 public:
  // dtdFolder: the folder holding mathml2.dtd; empty serves nothing.
  explicit MathMLEntityResolver(std::filesystem::path dtdFolder);

  xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

  // How many requests were refused during this parse.
  int RefusedCount() const { return m_refused; }

  // The path of the bundled file a request stands for, or empty when refused.
  std::filesystem::path BundledFileFor(const std::string& publicId, const std::string& systemId,
                                       const std::string& baseUri) const;

 private:
  std::filesystem::path m_folder;
  int m_refused = 0;
};

}  // namespace vorne::xml
