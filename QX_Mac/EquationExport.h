#pragma once
// Export of every equation of the front document into a folder the user
// chooses: embedded equations are written out, linked ones copied, each
// under its link's file name made unique in the folder, and a summary
// counts both.
#include "platform/pagehost/PageHostTypes.h"

#include <string>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

struct PluginContext;

// Numbered names tried for one file ("e#1.eps" ... ) before it counts as
// not exported.
inline constexpr int kMaxExportNumberedNames = 10000;
// The name of a file whose link gives no usable name.
inline constexpr const char* kUnnamedEquationFile = "Equation.eps";

// 0 when the user chose a folder, 1 otherwise.
int getExportFolder(pagehost::PageHost& host, std::string& folder);

// A path in `folder` that no entry holds yet, named after the base name of
// `name` ("x.eps", then "x#1.eps", "x#2.eps", ...); 0 on success, 1 when
// folder or name is missing or no free name was found.
int getUniqueFileName(const std::string* folder, const std::string* name, std::string& path);

// The link's short name as one file name: its last path component, or the
// unnamed file's name for "", "." and "..".
std::string ExportFileName(const std::string& linkName);

struct ExportCounts {
  int embedded = 0;
  int copied = 0;
};
// Exports the front document's equations into the folder the user chooses
// and shows the summary; nothing without a front document or a folder.
void ExportAllEquations(PluginContext& context);
// The same into a given folder, without the chooser or the summary.
ExportCounts ExportEquationsTo(PluginContext& context, const std::string& folder);
// Shown, followed by the reason, when the saved document that names the
// equations anchored in text cannot be read.
inline constexpr const char* kAnchoredNotExportedText = "The equations anchored in text were not exported: ";
// Copies the equation files of frames anchored in text that only the saved
// document names (see PluginContext::savedLinks) into the folder.
void ExportSavedAnchoredEquations(PluginContext& context, pagehost::DocumentId document, const std::string& folder,
                                  ExportCounts& counts);

}  // namespace vorne::qxplugin
