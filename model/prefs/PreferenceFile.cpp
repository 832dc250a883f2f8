// Opening, creating, reading and writing the preference file as a whole.
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/DefaultTablesEdits.h"
#include "model/CPref.h"
#include "foundation/TextIds.h"
#include "foundation/ResourceFlippers.h"
#include "foundation/NoteText.h"
#include "foundation/UtilAlerts.h"
#include "platform/fs/DamagedFile.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/UserFolders.h"
#include "platform/res/ResourceManager.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vorne::OSErr;

std::string FileNameOf(const unsigned char* name) {
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// A file name must stay inside the configuration folder.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
  return true;
}

// A file that is no resource file at all (cut, overwritten, another
// program's) is kept aside under a name of its own, reported, and replaced
// by a new empty file, so that the factory values are used and written back
// at quit instead of the damaged bytes being half-read or lost.
void SetDamagedFileAside(const std::string& path) {
  const std::string aside = vorne::MoveDamagedFileAside(path);
  NoteTextToUser("The preference file \"" + path + "\" could not be read; the factory settings are used and " +
                 (aside.empty() ? std::string("the damaged file could not be kept.")
                                : "the damaged file was kept as \"" + aside + "\"."));
}

}  // namespace

CPreference::CPreference(const unsigned char* name, vorne::FourCharCode creator) { Open_Preference(name, creator); }

std::string CPreference::PreferencePath() const {
  std::string folder = vorne::ProgramConfigFolder();
  if (folder.empty() || m_FileName[0] == 0) return {};
  return vorne::JoinPath(folder, FileNameOf(m_FileName));
}

bool CPreference::Open_Preference(const unsigned char* name, vorne::FourCharCode creator) {
  if (!name) return false;
  vorne::ScopedCurrentResFile keep(vorne::kNoResFile);
  std::memcpy(m_FileName, name, name[0] + 1u);
  m_Creator = creator;
  auto fail = [this] {
    m_FileName[0] = 0;
    m_RefNum = -1;
    return false;
  };
  std::string path = PreferencePath();
  if (path.empty() || !IsPlainFileName(FileNameOf(m_FileName))) return fail();

  // Anything at the name but a regular file (a pipe, a device, a folder) is
  // the user's to keep: it is neither read, nor moved, nor written, and the
  // preferences of this run are not kept.
  if (const std::string kind = vorne::SpecialFileKind(path); !kind.empty()) {
    NoteTextToUser("The preference file \"" + path + "\" is not a regular file (" + kind +
                   "); it is left as it is, the factory settings are used and the preferences are not kept.");
    return fail();
  }
  bool readOnly = vorne::RegularFileExists(path) && ::access(path.c_str(), W_OK) != 0;
  m_RefNum = vorne::OpenResFile(path, readOnly ? vorne::fsRdPerm : vorne::fsRdWrPerm);
  if (m_RefNum != vorne::kNoResFile) {
    if (readOnly) NoteAlertToUser(texts::kMessageList, texts::kAlertPrefReadOnly);
    return true;
  }
  OSErr error = vorne::ResError();
  // A regular file that is no resource file (damaged bytes) is set aside and replaced.
  struct stat entry {};
  if (error == vorne::mapReadErr && !readOnly && ::lstat(path.c_str(), &entry) == 0) {
    SetDamagedFileAside(path);
    error = vorne::fnfErr;
  }
  if (error != vorne::fnfErr) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertPrefOpenFailed);
    return fail();
  }
  if (Make_Preference() != vorne::noErr) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertPrefCreateFailed);
    return fail();
  }
  m_RefNum = vorne::OpenResFile(path, vorne::fsRdWrPerm);
  if (m_RefNum == vorne::kNoResFile) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertPrefOpenFailed);
    return fail();
  }
  return true;
}

vorne::OSErr CPreference::Make_Preference() {
  std::string path = PreferencePath();
  if (path.empty() || !vorne::MakeFolders(vorne::ProgramConfigFolder())) return vorne::fnfErr;
  vorne::ScopedCurrentResFile keep(vorne::kNoResFile);
  OSErr error = vorne::CreateResFile(path);
  if (error == vorne::noErr) vorne::WriteFinderInfo(path, kPreferenceFileType, m_Creator);
  return error;
}

CEqPref::CEqPref(const unsigned char* name, vorne::FourCharCode creator) : CPreference(name, creator) {
  ResourceFlippersInstaller::Ensure();
  // The options record is made with the preference object rather than
  // when the program is loaded, so that tools and tests that never make
  // one never read the user's option file.
  if (!sImpExpOptions) sImpExpOptions = &CPref::GetDefault();
  sPrefWinLocation = vorne::Rect{};
  sNewWinLocation = vorne::Rect{};
  Read_Preference();
  sPrefWinTab = 1;
  sShowOlderFormatAlert = 1;
  sShowNewerFormatAlert = 1;
}

CEqPref::~CEqPref() {
  Write_Preference();
  if (m_RefNum != vorne::kNoResFile) {
    vorne::CloseResFile(m_RefNum);
    m_RefNum = -1;
  }
}

bool CEqPref::Read_Preference() {
  if (m_RefNum == vorne::kNoResFile) {
    // Without a file every value is the factory one; nothing is written at quit.
    const DefaultTablesEdit edit;
    CEqn::eq_set_factory_defaults();
    CEqn::m_DefaultSumSymbolIdx = 1;
    CEqn::m_DefaultIntSymbolIdx = 1;
    CEqn::m_DefaultUseGlyphVectorAccent = 1;
    CEqn::m_Default_noUCVariableForWord = 0;
    ResetPreferenceFileDefaults();
    // The colours are a file of their own: the user's, or the factory ones.
    readUserDefaultColor();
    return false;
  }
  vorne::ScopedCurrentResFile keep(m_RefNum);
  ReadSettings();
  ReadAdditionalSettings();
  ReadPrefsItems();
  return true;
}

bool CEqPref::Write_Preference() {
  if (m_RefNum == vorne::kNoResFile) return false;
  vorne::ScopedCurrentResFile keep(m_RefNum);
  WriteSettings();
  WriteAdditionalSettings();
  WritePrefsItems();
  vorne::UpdateResFile(m_RefNum);
  return true;
}
