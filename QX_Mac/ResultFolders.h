#pragma once
// The folders returned equations are written to: the per-user temporary
// result folder, the ".eqdb" folder beside a saved document, or the user's
// EPS folder.
#include "platform/pagehost/PageHostTypes.h"

#include <string>

namespace vorne::qxplugin {

struct PluginContext;

inline constexpr const char* kTempResultFolderName = "EQ-temp.eqdb";
inline constexpr const char* kDocumentFolderExtension = ".eqdb";
inline constexpr const char* kEmptyEquationFileName = "EmptyEquation.eps";

// The temporary result folder, made when missing: in the user's own cache
// folder, mode 0700, refused when it is a link or belongs to someone else.
bool GetQuorvitexDataDirectoryPathName(std::string& path);

// The folder beside a document file: its path without the host's document
// extension (only when it ends with it) and with ".eqdb".
std::string DocumentResultFolder(const std::string& documentPath, const std::string& documentExtension);

// The folder for the front document's results; with `create` it is made
// (with its parents) when missing. False when there is no such folder.
bool GetEqdbDir(const PluginContext& context, std::string& folder, bool create);
// The same for any open document. A user EPS folder's tokens are still
// those of the front document.
bool GetEqdbDirOf(const PluginContext& context, pagehost::DocumentId document, std::string& folder, bool create);

}  // namespace vorne::qxplugin
