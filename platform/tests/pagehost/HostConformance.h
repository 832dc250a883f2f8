// The checks every page-layout host must pass, whatever it runs on: a test
// program instantiates them with a harness for its host.
#pragma once

#include "platform/pagehost/PageHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vorne::pagehost::test {

// A host under test with the host's own document operations.
class HostHarness {
 public:
  virtual ~HostHarness() = default;
  virtual PageHost& Host() = 0;
  virtual DocumentId NewDocument() = 0;
  virtual bool SaveAs(DocumentId document, const std::string& path) = 0;
  virtual std::optional<DocumentId> Open(const std::string& path) = 0;
  virtual ItemRef AddTextFrame(DocumentId document, const PageRect& bounds, std::u32string_view text) = 0;
};

struct HarnessFactory {
  std::string name;
  std::function<std::unique_ptr<HostHarness>()> make;
};

// Everything the interface shows of a document, as text: items with their
// kinds, bounds, children and links, stories with their anchors and the
// anchored items' baseline shifts. Two documents alike in all the interface
// shows give the same text.
std::string DescribeDocument(const PageHost& host, DocumentId document);

// A new folder below /tmp named from `prefix`, holding the three small EPS
// files "a.eps", "b.eps" and "c.eps" that the checks place; "" when it cannot
// be made. The caller removes it.
std::string MakeEpsFilesFolder(const std::string& prefix);

}  // namespace vorne::pagehost::test
