/*
 * Gathers the front document's equations and puts a file for each into one folder. Equations found
 * in the layout come first, written out when embedded and copied when linked; those known just
 * from the saved document follow. Both passes choose names through getUniqueFileName, so a name
 * taken by an earlier file gets a number. An equation that fails is left out of the counts and the
 * export goes on.
 */
#include "QX_Mac/EquationExport.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "platform/core/Limits.h"
#include "platform/fs/UserFolders.h"
#include "platform/pagehost/HostFiles.h"

namespace vorne::qxplugin {

namespace {

// The suffix is added to the full name: "x.eps" has its preview in "x.eps.rsrc".
std::string PreviewOf(const std::string& eps) { return eps + ".rsrc"; }

// The preview picture beside an EPS goes with it; a missing one is no loss.
void CopyPreview(const std::string& from, const std::string& to) {
  pagehost::CopyRegularFileToNew(PreviewOf(from), PreviewOf(to), limits::kMaxPlugInFileBytes);
}

}  // namespace

std::string ExportFileName(const std::string& linkName) {
  const std::size_t slash = linkName.find_last_of('/');
  std::string base = slash == std::string::npos ? linkName : linkName.substr(slash + 1);
  // Names such as "a/" end up empty here, and "." or ".." would point at a folder once joined to
  // the path.
  if (base.empty() || base == "." || base == "..") base = kUnnamedEquationFile;
  return base;
}

int getExportFolder(pagehost::PageHost& host, std::string& folder) {
  const std::optional<std::string> chosen = host.ChooseFolder();
  // A cancelled chooser and an empty path are treated alike, and `folder` stays untouched.
  if (!chosen || chosen->empty()) return 1;
  folder = *chosen;
  return 0;
}

int getUniqueFileName(const std::string* folder, const std::string* name, std::string& path) {
  // An empty name is allowed, as ExportFileName supplies one; an empty folder is not.
  if (!folder || !name || folder->empty()) return 1;
  const std::string file = ExportFileName(*name);
  std::string candidate = JoinPath(*folder, file);
  if (!pagehost::EntryExists(candidate)) {
    path = candidate;
    return 0;
  }
  // The number goes before the last dot: "a.b.eps" becomes "a.b#1.eps". A name with no dot, or
  // only a leading one, has no extension here, so ".eps" becomes ".eps#1".
  const std::size_t dot = file.rfind('.');
  const std::string base = (dot == std::string::npos || dot == 0 ? file : file.substr(0, dot)) + '#';
  const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : file.substr(dot);
  for (int n = 1; n <= kMaxExportNumberedNames; ++n) {
    candidate = JoinPath(*folder, base + std::to_string(n) + ext);
    if (!pagehost::EntryExists(candidate)) {
      path = candidate;
      return 0;
    }
  }
  // `path` is written only on success, so it keeps the caller's value here.
  return 1;
}

ExportCounts ExportEquationsTo(PluginContext& context, const std::string& folder) {
  pagehost::PageHost& host = context.host;
  ExportCounts counts;
  const pagehost::DocumentId document = host.FrontDocument();
  if (document == pagehost::kNoDocument) return counts;
  // One list serves the whole document: the search skips items already in it, so an equation
  // reached by two routes is exported once.
  std::vector<pagehost::ItemRef> equations;
  for (pagehost::ItemId top : host.TopLevelItems(document))
    QXInlineUtils::GetInlinesFromSplineItem(host, {document, top}, equations);
  for (const pagehost::ItemRef& equation : equations) {
    // The link sits on the frame's child, not on the frame itself.
    const pagehost::ItemRef child = SingleChild(host, equation);
    if (!child.IsValid()) continue;
    const std::optional<pagehost::LinkInfo> link = host.LinkOf(child);
    if (!link) continue;
    std::string path;
    if (getUniqueFileName(&folder, &link->shortName, path) != 0) continue;
    // WriteInlineToFile returns 1 on failure, so only written files count. A link in a state other
    // than embedded or linked is passed over.
    if (link->state == pagehost::LinkState::kEmbedded) {
      if (QXInlineUtils::WriteInlineToFile(host, path, child) != 1) ++counts.embedded;
    } else if (link->state == pagehost::LinkState::kLinked &&
               pagehost::CopyRegularFileToNew(link->path, path, limits::kMaxPlugInFileBytes)) {
      // Copied after the EPS itself succeeded, under the same unique name, so no preview is left
      // without its equation.
      CopyPreview(link->path, path);
      ++counts.copied;
    }
  }
  // Runs last, so the files exported above already hold their names.
  ExportSavedAnchoredEquations(context, document, folder, counts);
  return counts;
}

void ExportSavedAnchoredEquations(PluginContext& context, pagehost::DocumentId document, const std::string& folder,
                                  ExportCounts& counts) {
  if (!context.savedLinks) return;
  const SavedLinks saved = context.savedLinks(document);
  // The user is told why, and the counts from the layout pass stay valid.
  if (!saved.error.empty()) {
    context.host.WarningAlert(std::string(kAnchoredNotExportedText) + saved.error);
    return;
  }
  for (const SavedLink& link : saved.links) {
    // The saved links may name other pictures too, so the file's content decides.
    if (!link.anchoredInText || !IsEquationEpsFile(link.path)) continue;
    std::string path;
    // The full path can be passed, as ExportFileName keeps its last component.
    if (getUniqueFileName(&folder, &link.path, path) != 0) continue;
    if (pagehost::CopyRegularFileToNew(link.path, path, limits::kMaxPlugInFileBytes)) {
      CopyPreview(link.path, path);
      ++counts.copied;
    }
  }
}

void ExportAllEquations(PluginContext& context) {
  pagehost::PageHost& host = context.host;
  // Checked before the chooser, so the user is not asked for a folder when there is nothing to
  // export.
  if (host.FrontDocument() == pagehost::kNoDocument) return;
  std::string folder;
  if (getExportFolder(host, folder) != 0) return;
  // The total shown is the sum of both counts: 2 embedded and 3 copied give 5.
  const ExportCounts counts = ExportEquationsTo(context, folder);
  host.InformationAlert(host.Translate(kKeyExportTotal) + std::to_string(counts.embedded + counts.copied) + "\n" +
                        host.Translate(kKeyExportEmbedded) + std::to_string(counts.embedded) + ", " +
                        host.Translate(kKeyExportCopied) + std::to_string(counts.copied) + "\n");
}

}  // namespace vorne::qxplugin
