#include "app/application/AutoRecoveryOffer.h"

#include "foundation/TextIds.h"
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationViewPane.h"
#include "app/application/UserDataFolder.h"
#include "app/document/CEqDocument.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfReader.h"
#include "platform/fs/Trash.h"
#include "platform/fs/UserFolders.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace vorne {

namespace {

namespace fs = std::filesystem;

// The title of a recovered window begins with this (string list 201, item 65).
constexpr const char* kRecoveredTitlePrefix = "Recovered: ";

bool ShiftHeld() {
  KeyMap keys;
  GetKeys(keys);
  auto down = [&](std::uint16_t code) { return (keys[code / 8] >> (code % 8)) & 1; };
  return down(ui::kKeyCodeShift) || down(ui::kKeyCodeRightShift);
}

// Equation texts are the only kind offered; they carry the program's suffix.
bool IsEquationText(const fs::path& file) { return file.extension() == ".qxf"; }

// The first files of the folder, in name order (the order they were made).
std::vector<fs::path> RecoveryFiles(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_regular_file(entryError)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  if (files.size() > kMaxRecoveryFilesOffered) files.resize(kMaxRecoveryFilesOffered);
  return files;
}

// When the file was made; Linux keeps its last change, which for a damaged
// recovery file is when it was made.
bool MadeAt(const fs::path& file, std::time_t& when) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  when = st.st_mtime;
  return true;
}

// Into the Trash; when the name is taken there, as "name copy"; failing
// that, the file is deleted.
void ThrowAway(const fs::path& file) {
  const std::string name = file.filename().string();
  if (MoveToTrash(file.string(), name) != TrashResult::NameTaken) return;
  if (MoveToTrash(file.string(), name + " copy") == TrashResult::Moved) return;
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace

// A recovered equation gets no recovery file of its own: its own file is
// still there until the offer is done with it.
bool CEqApp::OpenRecovered(const std::string& path) {
  const std::uint8_t option = CEqPref::sAutoRecoveryON;
  CEqPref::sAutoRecoveryON = 0;
  const bool opened = OpenDocument(path) != nullptr;
  CEqPref::sAutoRecoveryON = option;
  return opened;
}

std::string AutoRecoveryFolder() {
  const std::string state = ProgramStateFolder();
  return state.empty() ? std::string() : JoinPath(state, kAutoRecoveryFolderName) + "/";
}

void CEqApp::CheckAutoRecoveryFiles() { CheckAutoRecoveryFilesAt(std::time(nullptr)); }

void CEqApp::CheckAutoRecoveryFilesAt(std::time_t now) {
  const std::string folder = AutoRecoveryFolder();
  if (folder.empty() || !fs::is_directory(folder)) return;
  for (const fs::path& file : RecoveryFiles(folder)) {
    if (!IsEquationText(file)) continue;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size < kMinRecoveryFileBytes) {
      std::time_t made = 0;
      // Unsigned difference, as the clock is compared everywhere else.
      if (MadeAt(file, made) && static_cast<std::uint32_t>(now - made) >= kDamagedRecoveryFileAge) fs::remove(file, ec);
      continue;
    }
    if (!ShiftHeld() && OpenRecovered(file.string())) {
      if (CEqFrameWnd* front = dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular())) {
        // The document's name and date come from the header of the text just opened.
        CEqn header;
        const qxf::QxfLoadedHeader loaded =
            front->View() ? qxf::eq_load_header_only(header, front->View()->EquationText().c_str())
                          : qxf::QxfLoadedHeader{};
        const qxf::QxfStaging& read = loaded.staged;
        const std::string title = kRecoveredTitlePrefix + MacRomanToUtf8(read.__docName);
        // A recovered equation belongs to no file: saving it asks where.
        // Its only other copy goes to the Trash now: the recovered work counts
        // as unsaved, so closing or quitting asks before it is dropped.
        if (CEqDocument* document = DocumentOf(front)) {
          document->Unbind(title);
          document->MarkEdited();
          front->SetModified(true);
        } else
          front->SetDescriptor(title);
        front->SetFilePath({});
        RebuildWindowMenu();
        ParamText(read.__docName, read.__savedDate);
        ShowAlert(AlertKind::Note, texts::kRecoveredAlertId);
      }
    }
    ThrowAway(file);
  }
}

}  // namespace vorne
