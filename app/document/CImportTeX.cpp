#include "app/document/CImportTeX.h"

#include "app/dialogs/OpenFileChooser.h"
#include "foundation/TextIds.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "editor/CEqEdit.h"
#include "export/tex/ImportTex.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/FileDialogs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

namespace vorne {

namespace {

constexpr const char* kFallbackTitle = "Import TeX";
constexpr std::size_t kReadChunk = 64 * 1024;

std::string ChooserTitle() {
  unsigned char item[256];
  GetIndString(item, texts::kTitleList, texts::kImportTeXDialogTitle);
  const std::string title = PStringToString(item);
  return title.empty() ? kFallbackTitle : title;
}

// The formula of the text as the document's equation: the whole of it takes
// the default style of its place, and the caret stands after its last node.
bool InstallTex(CEqDocument& document, const std::string& text) {
  CEqEdit* edit = document.Equation();
  if (!edit) return true;  // a document without its equation takes nothing
  std::string error;
  CEq* root = nullptr;
  try {
    root = tex::tex_to_eq(*edit, text, error);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!root) return false;
  edit->SetContent(root, 1);
  edit->ed_select_all();
  edit->ed_block_set_default_style();
  edit->m_BlockOn = 0;
  edit->m_CurNode = CEqn::eq_get_end_node(edit->m_Root);
  edit->eq_calc_all(edit->m_Root);
  if (CEqFrameWnd* window = document.Window()) window->RefreshEquation();
  return true;
}

}  // namespace

bool CImportTeX::loadTeXFile(const std::string& path, std::string& text) {
  // Opening a FIFO for reading waits for a writer: only regular files are
  // opened, and the check is made again on what was opened.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<std::size_t>(info.st_size) > limits::kMaxEquationTextBytes) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char buffer[kReadChunk];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<std::size_t>(got) > limits::kMaxEquationTextBytes)
      ok = false;
    else
      bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (ok) text = std::move(bytes);
  return ok;
}

int CImportTeX::import() {
  ui::LCommander* application = m_Document ? m_Document->GetSuperCommander() : nullptr;
  for (const std::string& path : dialogs::AskOpenFiles(ChooserTitle(), dialogs::kImportTeX)) {
    CEqDocument* made = MakeDocument(application);
    if (CEqFrameWnd* window = made->Window()) window->Show();
    std::string text;
    if (!loadTeXFile(path, text)) return 0;
    if (!InstallTex(*made, text)) return 0;
  }
  return 1;
}

}  // namespace vorne
