#pragma once
// The front host document as the result folders see it: whether it has
// been saved, its file and the folder that holds it.
#include <string>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

class DocFile {
 public:
  explicit DocFile(const pagehost::PageHost& host) : m_Host(host) {}
  // True when there is a front document and it has a file of its own.
  bool isSaved() const;
  // The front document's file; false for a null argument or no front document.
  bool getFrontDocSysFile(std::string* file) const;
  // The folder holding the front document's file; false when there is none.
  bool getFrontDocLocatedFolder(std::string* folder) const;

 private:
  const pagehost::PageHost& m_Host;
};

}  // namespace vorne::qxplugin
