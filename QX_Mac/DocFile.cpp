/*
 * Asks the host afresh on each call for its front document: the folder is cut from the file path,
 * and the path comes from the host.
 */
#include "QX_Mac/DocFile.h"

#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

bool DocFile::isSaved() const {
  const pagehost::DocumentId front = m_Host.FrontDocument();
  return front != pagehost::kNoDocument && m_Host.IsDocumentSaved(front);
}

bool DocFile::getFrontDocSysFile(std::string* file) const {
  const pagehost::DocumentId front = m_Host.FrontDocument();
  if (!file || front == pagehost::kNoDocument) return false;
  const std::optional<std::string> path = m_Host.DocumentFile(front);
  if (!path || path->empty()) return false;
  *file = *path;
  return true;
}

bool DocFile::getFrontDocLocatedFolder(std::string* folder) const {
  std::string file;
  if (!folder || !getFrontDocSysFile(&file)) return false;
  // "/docs/a" gives "/docs"; "/a" has its slash at 0 and gives "/" rather than an empty folder.
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return false;
  *folder = slash == 0 ? std::string("/") : file.substr(0, slash);
  return true;
}

}  // namespace vorne::qxplugin
