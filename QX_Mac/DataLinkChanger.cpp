#include "QX_Mac/DataLinkChanger.h"

#include "QX_Mac/EditorProcess.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EquationExport.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"
#include "QX_Mac/MovedResultFiles.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/ResultFolders.h"
#include "platform/core/Limits.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"
#include "platform/pagehost/HostFiles.h"

#include <algorithm>
#include <set>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne::qxplugin {

namespace {

constexpr const char* kPreviewSuffix = ".rsrc";

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsRealFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class OpenFolder {
 public:
  explicit OpenFolder(const std::string& path) : m_Dir(::opendir(path.c_str())) {}
  ~OpenFolder() {
    if (m_Dir) ::closedir(m_Dir);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  bool IsOpen() const { return m_Dir != nullptr; }
  // The next batch of names, "." and ".." left out.
  std::vector<std::string> Next(std::size_t most) {
    std::vector<std::string> names;
    while (names.size() < most) {
      const dirent* entry = ::readdir(m_Dir);
      if (!entry) break;
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    return names;
  }

 private:
  DIR* m_Dir;
};

}  // namespace

bool IsPluginResultFile(const std::string& path) {
  if (!IsRegularFile(path)) return false;
  const std::optional<FinderInfo> info = ReadFinderInfo(path);
  return info && info->type == kEpsFileType && info->creator == kEditorCreator;
}

void DeleteResultFile(const std::string& path) {
  ::unlink(path.c_str());
  if (IsRegularFile(path + kPreviewSuffix)) ::unlink((path + kPreviewSuffix).c_str());
}

bool DataLinkChanger::SetDocumentInformation(pagehost::DocumentId document, int mode) {
  (void)mode;  // every mode works on the document the signal names
  const std::vector<pagehost::DocumentId> open = m_Context.host.Documents();
  if (std::find(open.begin(), open.end(), document) == open.end()) return false;
  m_Document = document;
  m_Folder.clear();
  std::string folder;
  if (GetEqdbDirOf(m_Context, document, folder, false) && !folder.empty())
    m_Folder = folder.back() == '/' ? folder : folder + '/';
  return true;
}

int DataLinkChanger::GetEquationLinkList(LinkList& links) {
  if (m_Document == pagehost::kNoDocument) return -1;
  const pagehost::PageHost& host = m_Context.host;
  for (pagehost::ItemId id : host.TopLevelItems(m_Document)) {
    const pagehost::ItemRef item{m_Document, id};
    switch (GetItemType(host, item)) {
      case kItemEquation: GetEquationLink(item, links); break;
      case kItemTextFrame: GetInlineEquationLink(item, links); break;
      default: break;
    }
  }
  return static_cast<int>(links.size());
}

void DataLinkChanger::GetEquationLink(const pagehost::ItemRef& item, LinkList& links) {
  const pagehost::PageHost& host = m_Context.host;
  const pagehost::ItemRef graphic = GetEquationLinkUtil(host, item);
  if (!graphic.IsValid() || graphic.document != m_Document) return;
  const std::optional<pagehost::LinkInfo> link = host.LinkOf(graphic);
  if (!link || link->state == pagehost::LinkState::kMissing) return;
  links.push_back(graphic);
}

void DataLinkChanger::GetInlineEquationLink(const pagehost::ItemRef& textFrame, LinkList& links) {
  const pagehost::PageHost& host = m_Context.host;
  const pagehost::StoryId story = host.StoryOfFrame(textFrame);
  if (story == pagehost::kNoStory) return;
  for (const pagehost::ItemRef& anchored : QXInlineUtils::AnchoredItems(host, textFrame.document, story))
    if (GetItemType(host, anchored) == kItemEquation) GetEquationLink(anchored, links);
}

bool DataLinkChanger::IsItInTheList(const LinkList& links, const std::string& name) const {
  const std::string wanted = Lowered(name);
  return std::any_of(links.begin(), links.end(), [&](const pagehost::ItemRef& graphic) {
    const std::optional<pagehost::LinkInfo> link = m_Context.host.LinkOf(graphic);
    return link && Lowered(link->shortName) == wanted;
  });
}

void DataLinkChanger::RemoveFolderIfEmpty() {
  const Preferences& pref = m_Context.pref;
  if (m_Folder.empty() || !(pref.secondCleanUp || pref.resultsBesideDocument)) return;
  ::rmdir(m_Folder.c_str());  // refused while it holds anything
}

bool DataLinkChanger::ClearUnlinkedFile(pagehost::DocumentId document, int mode) {
  // A host that failed a request answered it as if nothing were there: an
  // item list cut short would make every file look unused. Only a complete
  // answer, with no failed request from here to the deletes, deletes.
  const std::uint64_t failedBefore = m_Context.host.FailedRequests();
  if (document == pagehost::kNoDocument || !SetDocumentInformation(document, mode)) return false;
  LinkList links;
  if (GetEquationLinkList(links) == -1) {
    RemoveFolderIfEmpty();
    return false;
  }
  // Only when the user asked for it at saves too: where the results are
  // kept does not turn it on.
  const Preferences& pref = m_Context.pref;
  if (!pref.clearUnlinkedFiles || !pref.secondCleanUp) return false;
  if (m_Folder.empty() || !IsRealFolder(m_Folder.substr(0, m_Folder.size() - 1))) return false;
  std::set<std::string> kept;
  if (!SavedDocumentNames(kept)) return false;
  for (const pagehost::ItemRef& graphic : links)
    if (const std::optional<pagehost::LinkInfo> link = m_Context.host.LinkOf(graphic))
      kept.insert(Lowered(link->shortName));
  const auto replaced = m_Context.replacedFiles.find(m_Document);
  OpenFolder folder(m_Folder);
  if (!folder.IsOpen()) return false;
  std::vector<std::string> unused;
  for (const std::string& name : folder.Next(kMaxFolderEntriesPerClean)) {
    const std::string path = m_Folder + name;
    // A file a change replaced comes back with the host's undo while the
    // document is open.
    if (replaced != m_Context.replacedFiles.end() && replaced->second.contains(path)) continue;
    if (IsPluginResultFile(path) && !kept.contains(Lowered(name))) unused.push_back(path);
  }
  if (m_Context.host.FailedRequests() != failedBefore) return false;
  for (const std::string& path : unused) DeleteResultFile(path);
  RemoveFolderIfEmpty();
  return true;
}

bool DataLinkChanger::SavedDocumentNames(std::set<std::string>& names) const {
  if (!m_Context.savedLinks) return true;
  const SavedLinks saved = m_Context.savedLinks(m_Document);
  if (!saved.error.empty()) return false;
  // By file name, whatever folder: keeping one file too many is harmless.
  for (const SavedLink& link : saved.links) {
    const std::size_t slash = link.path.find_last_of('/');
    names.insert(Lowered(slash == std::string::npos ? link.path : link.path.substr(slash + 1)));
  }
  return true;
}

bool DataLinkChanger::ChangeLinkAndSave(pagehost::DocumentId document, int mode) {
  const std::uint64_t failedBefore = m_Context.host.FailedRequests();
  if (!SetDocumentInformation(document, mode)) return false;
  const bool result = RunChangeLink();
  // Saved again so that the relinked files are what the file names; a
  // save that fails leaves the save as itself standing.
  const bool saved = m_Context.host.SaveDocument(m_Document);
  // The temporary files moved: only when the host answered every request,
  // so the relinks and the save are known to have happened. Counted before
  // the file's name is asked for, which a document closed right after its
  // save no longer answers.
  const bool allAnswered = m_Context.host.FailedRequests() == failedBefore;
  if (const std::optional<std::string> file = m_Context.host.DocumentFile(m_Document))
    RememberSavedDocumentFile(m_Context, *file);
  if (saved && allAnswered)
    for (const std::string& original : m_MovedOriginals) RememberMovedOriginal(m_Context, original);
  return result;
}

bool DataLinkChanger::RunChangeLink() {
  if (m_Document == pagehost::kNoDocument) return false;
  LinkList links;
  if (GetEquationLinkList(links) == -1) return true;
  if (m_Folder.empty() || !MakeFolders(m_Folder.substr(0, m_Folder.size() - 1))) return false;
  pagehost::PageHost& host = m_Context.host;
  const bool open = host.BeginCommandSequence(m_Document, kRelinkEquationsStep);
  // Each pass takes at least the first entry out of the list.
  while (!links.empty()) {
    LinkList group;
    if (!GetLinksWithOneFile(links, group)) continue;
    const std::optional<pagehost::LinkInfo> link = host.LinkOf(group.front());
    if (!link) continue;
    if (ChangeDataLink(group, link->path, m_Folder + ExportFileName(link->shortName)) &&
        IsInTemporaryResultFolder(link->path))
      m_MovedOriginals.push_back(link->path);
  }
  if (open) host.EndCommandSequence();
  RemoveFolderIfEmpty();
  return true;
}

bool DataLinkChanger::GetLinksWithOneFile(LinkList& links, LinkList& group) {
  const pagehost::PageHost& host = m_Context.host;
  const pagehost::ItemRef first = links.front();
  group.push_back(first);
  const std::optional<pagehost::LinkInfo> firstLink = host.LinkOf(first);
  if (!firstLink) {
    links.erase(links.begin());
    return false;
  }
  for (std::size_t i = 1; i < links.size();) {
    const std::optional<pagehost::LinkInfo> link = host.LinkOf(links[i]);
    if (!link) {
      links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (link->path == firstLink->path) group.push_back(links[i]);
    ++i;
  }
  for (const pagehost::ItemRef& member : group) {
    auto at = std::find(links.begin(), links.end(), member);
    if (at != links.end()) links.erase(at);
  }
  return true;
}

bool DataLinkChanger::ChangeDataLink(LinkList& group, const std::string& oldFile, const std::string& newFile) {
  // The copy is made under a temporary name and linked in only while the
  // name is still free, so a file that appeared meanwhile is never replaced.
  if (!IsRegularFile(oldFile) || pagehost::EntryExists(newFile) ||
      !pagehost::CopyRegularFileToNew(oldFile, newFile, limits::kMaxPlugInFileBytes))
    return false;
  pagehost::CopyRegularFileToNew(oldFile + kPreviewSuffix, newFile + kPreviewSuffix, limits::kMaxPlugInFileBytes);
  pagehost::PageHost& host = m_Context.host;
  while (!group.empty()) {
    const pagehost::ItemRef graphic = group.front();
    const std::optional<pagehost::LinkInfo> link = host.LinkOf(graphic);
    // An embedded equation names the new file too and stays embedded.
    if (link && link->state == pagehost::LinkState::kEmbedded) {
      if (host.UnembedLink(graphic, newFile)) host.EmbedLink(graphic);
    } else if (link) {
      host.Relink(graphic, newFile);
    }
    group.erase(group.begin());
  }
  return true;
}

}  // namespace vorne::qxplugin
