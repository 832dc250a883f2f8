/*
 * Answers the parser's requests for external entities with bundled DTD files or with an empty
 * source. A request's public id, system id and base URI go through BundledFileFor, which tries a
 * known public id, then a path relative to a bundled file, then a bare file name. resolveEntity
 * opens the path found if it is a regular file; otherwise it counts a refusal and supplies zero
 * bytes.
 */
#include "MathMLConvert/xml/parser/MathMLEntityResolver.h"

#include <algorithm>
#include <system_error>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "MathMLConvert/xml/XmlText.h"

namespace fs = std::filesystem;

namespace vorne::xml {

namespace {

const char* const kMathMLDtd = "mathml2.dtd";
const char* const kXhtmlMathMLDtd = "xhtml-math11-f.dtd";

struct KnownDocumentType {
  const char* publicId;
  const char* file;
};

// clang-format off
const KnownDocumentType kKnownPublicIds[] = {
    {"-//W3C//DTD MathML 2.0//EN", kMathMLDtd},
    {"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN", kXhtmlMathMLDtd},
};
// clang-format on

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

std::string WithoutFileScheme(const std::string& uri) {
  const std::string scheme = "file://";
  return uri.compare(0, scheme.size(), scheme) == 0 ? uri.substr(scheme.size()) : uri;
}

// Compares path text only, so both paths must already be normalized: from "/d", "/d/iso/a.ent"
// gives "iso/a.ent" and is inside, while "/e/a.ent" gives "../e/a.ent" and is not.
bool IsInside(const fs::path& folder, const fs::path& candidate) {
  const fs::path relative = candidate.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

const XMLByte kNothing[] = {0};

}  // namespace

MathMLEntityResolver::MathMLEntityResolver(fs::path dtdFolder) : m_folder(std::move(dtdFolder).lexically_normal()) {}

fs::path MathMLEntityResolver::BundledFileFor(const std::string& publicId, const std::string& systemId,
                                              const std::string& baseUri) const {
  // Without this, the joins below would yield names relative to the working directory.
  if (m_folder.empty()) return {};
  for (const KnownDocumentType& known : kKnownPublicIds)
    if (publicId == known.publicId) return m_folder / known.file;

  // A module or entity set named by one of the bundled DTDs, relative to it.
  const fs::path base = fs::path(WithoutFileScheme(baseUri)).lexically_normal();
  const bool fromBundledFile = base.is_absolute() && IsInside(m_folder, base);
  // A colon marks a URL or drive, which goes to the name match below.
  if (fromBundledFile && !systemId.empty() && systemId.find(':') == std::string::npos &&
      fs::path(systemId).is_relative()) {
    const fs::path candidate = (base.parent_path() / systemId).lexically_normal();
    if (IsInside(m_folder, candidate)) return candidate;
    // Ends here, so "../mathml2.dtd" from a file at the folder's top is refused, not matched by
    // name.
    return {};
  }

  // A document type named by file name only (any folder, any URL): the
  // bundled copy stands in for it, and the named location is never read.
  const std::string name = Lower(systemId.substr(systemId.find_last_of("/\\") + 1));
  // With no separator, npos + 1 wraps to 0 and the whole id is the name.
  if (name == kMathMLDtd || name == "mathml.dtd") return m_folder / kMathMLDtd;
  if (name == kXhtmlMathMLDtd) return m_folder / kXhtmlMathMLDtd;
  return {};
}

xercesc::InputSource* MathMLEntityResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource) {
  fs::path file;
  if (resource != nullptr)
    file = BundledFileFor(ToUtf8(resource->getPublicId()), ToUtf8(resource->getSystemId()),
                          ToUtf8(resource->getBaseURI()));
  std::error_code error;
  if (!file.empty() && fs::is_regular_file(file, error)) {
    const DomText path(file.string());
    return new xercesc::LocalFileInputSource(path.get());
  }
  ++m_refused;
  // The source refers to kNothing without adopting it, hence the static array.
  return new xercesc::MemBufInputSource(kNothing, 0, "refused-external-entity", false);
}

}  // namespace vorne::xml
