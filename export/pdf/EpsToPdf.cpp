#include "export/pdf/EpsToPdf.h"

#include "export/eps/EpsText.h"
#include "export/eps/EpsWriter.h"
#include "export/eps/FontNameTable.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fs/TemporaryFolders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

extern char** environ;

namespace eps {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProduct = "Quorvitex Vorne for InDesign";
constexpr const char* kVersion = "v9.6J";
// The header comments come before the first line that is not one: they are
// looked for in this many first bytes.
constexpr std::size_t kHeaderBytes = 4096;

// Runs a program with an argument vector; no shell sees any of it.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A private folder for the conversion, removed with its contents at the end.
class TemporaryFolder {
 public:
  // Tracked while it exists: a program ended by a signal removes it too.
  TemporaryFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    m_Path = vorne::MakeTrackedTemporaryFolder(((error ? fs::path("/tmp") : temporary) / "vorne-pdf-XXXXXX").string());
  }
  ~TemporaryFolder() { vorne::RemoveTrackedTemporaryFolder(m_Path.string()); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& Path() const { return m_Path; }

 private:
  fs::path m_Path;
};

// The number after `key` on a header line of the EPS, or none.
std::optional<double> EpsNumberAfter(const std::string& eps, std::string_view key) {
  const std::string_view header = std::string_view(eps).substr(0, std::min(eps.size(), kHeaderBytes));
  for (std::size_t at = header.find(key); at != std::string_view::npos; at = header.find(key, at + 1)) {
    if (at != 0 && header[at - 1] != '\n' && header[at - 1] != '\r') continue;
    const std::size_t end = header.find_first_of("\r\n", at);
    std::istringstream line(std::string(header.substr(at + key.size(), end - at - key.size())));
    double value = 0;
    if (line >> value) return value;
  }
  return std::nullopt;
}

// The PDF is the EPS's page: its box and baseline are the EPS's, as written.
std::string CommentBlock(CEqn& eqn, const std::string& eps, const EpsSettings& settings) {
  const qxf::QxfEnvironment& env = qxf::CurrentEnvironment();
  const qxf::QxfDateTime m = env.clock ? env.clock() : qxf::SystemLocalTime();
  char when[64];
  std::snprintf(when, sizeof when, "%d.%d.%d %02d:%02d ", m.year, m.month, m.day, m.hour, m.minute);
  std::string block;
  block += kLineEnd;
  block += std::string("%%Creator: ") + kProduct + " Mac " + kVersion + ", " + when + kLineEnd;
  const int rate = settings.forPdf ? settings.copyRatePercent : 100;
  if (rate != 100) block += "%%  Scaled = " + std::to_string(rate) + " %" + kLineEnd;
  if (const std::optional<EpsBox> box = EpsBoundingBox(eps))
    block += "%%BoundingBox: " + Fixed(box->left, 3) + " " + Fixed(box->bottom, 3) + " " + Fixed(box->right, 3) + " " +
             Fixed(box->top, 3) + kLineEnd;
  if (const std::optional<double> baseline = EpsNumberAfter(eps, "%%Baseline:"))
    block += "%%Baseline: " + Fixed(*baseline, 3) + kLineEnd;
  HString text;
  qxf::eq_save_all(eqn, text);
  block += EpsDataBlock("%%QXFDataBegin", "%%QXFDataEnd",
                        text.text() ? std::string(text.text(), static_cast<size_t>(text.length())) : std::string());
  return block;
}

// The EPS text without the zero byte it ends with, which PostScript need not see.
std::string_view EpsBodyText(const std::string& eps) {
  return std::string_view(eps).substr(0, !eps.empty() && eps.back() == '\0' ? eps.size() - 1 : eps.size());
}

// The four numbers after `key` on a header line of the EPS, or none.
std::optional<EpsBox> EpsBoxAfter(std::string_view header, std::string_view key) {
  for (std::size_t at = header.find(key); at != std::string_view::npos; at = header.find(key, at + 1)) {
    if (at != 0 && header[at - 1] != '\n' && header[at - 1] != '\r') continue;
    const std::size_t end = header.find_first_of("\r\n", at);
    std::istringstream line(std::string(header.substr(at + key.size(), end - at - key.size())));
    EpsBox box;
    if (!(line >> box.left >> box.bottom >> box.right >> box.top)) return std::nullopt;  // "(atend)"
    if (!(box.right > box.left && box.top > box.bottom)) return std::nullopt;
    return box;
  }
  return std::nullopt;
}

std::string PlacementNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// Has Ghostscript write `in` (PostScript, or an EPS cropped to its box) as
// the PDF `out`, with the program's fonts found in `folder`; the PDF's bytes,
// or nothing when it failed or wrote more than a file may hold.
std::optional<std::string> PdfWrittenByGhostscript(const std::string& gs, const fs::path& folder, const fs::path& in,
                                                   const fs::path& out, bool cropToEpsBox) {
  if (!WriteProgramFontmap(folder.string())) return std::nullopt;
  std::vector<std::string> command{gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite"};
  if (cropToEpsBox) command.push_back("-dEPSCrop");
  command.insert(command.end(), {"-I" + folder.string(), "-sOutputFile=" + out.string(), in.string()});
  if (!Run(command)) return std::nullopt;
  std::ifstream file(out, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::string pdf = bytes.str();
  if (pdf.empty() || pdf.size() > vorne::limits::kMaxResourceFileBytes) return std::nullopt;
  return pdf;
}

}  // namespace

std::optional<EpsBox> EpsBoundingBox(const std::string& eps) {
  const std::string_view body = EpsBodyText(eps);
  const std::string_view header = body.substr(0, std::min(body.size(), kHeaderBytes));
  if (std::optional<EpsBox> fine = EpsBoxAfter(header, "%%HiResBoundingBox:")) return fine;
  return EpsBoxAfter(header, "%%BoundingBox:");
}

std::optional<std::string> EPSOnPdfPage(const std::string& eps, const EpsPlacement& placement) {
  const std::optional<EpsBox> box = EpsBoundingBox(eps);
  const std::string gs = GhostscriptProgram();
  TemporaryFolder folder;
  if (!box || gs.empty() || folder.Path().empty() || !(placement.scale > 0) || !(placement.paperWidth > 0) ||
      !(placement.paperHeight > 0))
    return std::nullopt;
  const fs::path in = folder.Path() / "page.ps", out = folder.Path() / "page.pdf";
  {
    // The EPS is placed as a page-layout program places one: in a saved
    // state, with showpage made harmless and the stacks left as found.
    const double bottom = placement.paperHeight - placement.top - (box->top - box->bottom) * placement.scale;
    std::ofstream file(in, std::ios::binary);
    file << "%!PS\n"
         << "<< /PageSize [" << PlacementNumber(placement.paperWidth) << " " << PlacementNumber(placement.paperHeight)
         << "] >> setpagedevice\n"
         << "/VornePlacedState save def\n"
         << "/VornePlacedCount count 1 sub def /VornePlacedDicts countdictstack def\n"
         << "userdict begin /showpage {} def\n"
         << PlacementNumber(placement.left) << " " << PlacementNumber(bottom) << " translate "
         << PlacementNumber(placement.scale) << " dup scale " << PlacementNumber(-box->left) << " "
         << PlacementNumber(-box->bottom) << " translate\n"
         << "0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [] 0 setdash newpath\n"
         << "%%BeginDocument: equation.eps\n"
         << EpsBodyText(eps) << "\n%%EndDocument\n"
         << "count VornePlacedCount sub {pop} repeat countdictstack VornePlacedDicts sub {end} repeat\n"
         << "VornePlacedState restore\n"
         << "showpage\n";
    if (!file) return std::nullopt;
  }
  return PdfWrittenByGhostscript(gs, folder.Path(), in, out, false);
}

bool WriteProgramFontmap(const std::string& dir) {
  std::ofstream fontmap(fs::path(dir) / "Fontmap");
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(vorne::ProgramFontDirectory(), error)) {
    if (entry.path().extension() != ".otf") continue;
    if (auto name = PostScriptNameOfFontFile(entry.path().string(), 0))
      fontmap << "/" << NameText(*name) << " (" << StringText(entry.path().string()) << ") ;\n";
  }
  return static_cast<bool>(fontmap) && !error;
}

std::string GhostscriptProgram() {
  for (const char* path : {"/usr/bin/gs", "/usr/local/bin/gs"})
    if (access(path, X_OK) == 0) return path;
  return {};
}

std::optional<std::string> EPSToPDF(CEqn* eqn, const std::string& eps, const EpsSettings& settings) {
  const std::string gs = GhostscriptProgram();
  TemporaryFolder folder;
  if (gs.empty() || folder.Path().empty()) return std::nullopt;
  const fs::path in = folder.Path() / "equation.eps", out = folder.Path() / "equation.pdf";
  {
    std::ofstream file(in, std::ios::binary);
    // The EPS text ends with a zero byte that PostScript need not see.
    const std::size_t length = !eps.empty() && eps.back() == '\0' ? eps.size() - 1 : eps.size();
    file.write(eps.data(), static_cast<std::streamsize>(length));
    if (!file) return std::nullopt;
  }
  std::optional<std::string> written = PdfWrittenByGhostscript(gs, folder.Path(), in, out, true);
  if (!written) return std::nullopt;
  std::string pdf = std::move(*written);
  if (!eqn || !eqn->m_Root) return pdf;

  try {
    // The block goes before the cross-reference pointer at the end, as a comment.
    const std::size_t split = pdf.find("startxref");
    const std::size_t cut = split == std::string::npos ? pdf.size() : split;
    std::string block = CommentBlock(*eqn, eps, settings) + pdf.substr(cut);
    if (!block.empty() && block.back() == '\0') block.pop_back();
    return pdf.substr(0, cut) + block;
  } catch (...) {
    // Without memory for the block the PDF is given as converted.
    return pdf;
  }
}

}  // namespace eps
