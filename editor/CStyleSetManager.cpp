#include "editor/CStyleSetManager.h"

#include "editor/CEqEdit.h"
#include "editor/StyleSetApply.h"
#include "editor/StyleSetHost.h"
#include "editor/StyleSetTables.h"
#include "foundation/UtilAlerts.h"
#include "model/CPref.h"
#include "foundation/TextIds.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kStyleSetFolderName = "StyleSets";
constexpr std::string_view kStyleSetSuffix = ".QXS";
// Growth step of the list, as the arrays of the program use.
constexpr std::uint32_t kListInitialCapacity = 10;

std::string NameOf(const StyleSetSpec& spec) { return vorne::PStringToString(spec.m_Name); }

bool EndsWithSuffixIgnoringCase(const std::string& name) {
  if (name.size() < kStyleSetSuffix.size()) return false;
  for (std::size_t i = 0; i < kStyleSetSuffix.size(); ++i) {
    char c = name[name.size() - kStyleSetSuffix.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kStyleSetSuffix[i]) return false;
  }
  return true;
}

bool ReadWhole(const std::string& path, std::string& text) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size <= 0 || static_cast<std::uint64_t>(info.st_size) > vorne::limits::kMaxStyleSetFileBytes)
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(static_cast<std::size_t>(info.st_size), '\0');
  in.read(text.data(), info.st_size);
  text.resize(static_cast<std::size_t>(in.gcount()));
  return !text.empty();
}

// A file of no type is taken for a style set when it holds the two header
// blocks of an equation text and no equation.
bool LooksLikeStyleSet(const std::string& path) {
  std::string text;
  if (!ReadWhole(path, text)) return false;
  return text.rfind("\\INFORMATION", 0) == 0 && text.find("\\SETTING") != std::string::npos &&
         text.find("\\CONTENT") == std::string::npos;
}

}  // namespace

bool IsStyleSetName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
  return true;
}

bool getStyleSetFolder(std::string& path) {
  if (!vorne::FolderExists(vorne::DocumentsFolder())) return false;
  const NamingGroup& group = CPref::GetDefault().m_Naming[kNamingStyleSet];
  if (group.m_UseLocation == 1 && group.m_LocationPath.size() > 1 && group.m_LocationPath[0] == '/' &&
      vorne::FolderExists(group.m_LocationPath)) {
    path = group.m_LocationPath;
    return true;
  }
  std::string folder = vorne::JoinPath(vorne::UserDataFolder(), kStyleSetFolderName);
  if (!vorne::MakeFolders(folder)) return false;
  path = folder;
  return true;
}

bool isStyleSetFile(const std::string& folder, const std::string& name) {
  if (!IsStyleSetName(name)) return false;
  const std::string path = vorne::JoinPath(folder, name);
  if (!vorne::RegularFileExists(path)) return false;
  vorne::FourCharCode type = vorne::ReadFileType(path);
  if (type == kStyleSetFileType || EndsWithSuffixIgnoringCase(name)) return true;
  return type == 0 && LooksLikeStyleSet(path);
}

int ListStyleSets(StyleSetSpec* list, int capacity) {
  std::string folder;
  if (!list || !getStyleSetFolder(folder)) return -1;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return -1;
  int looked = 0, count = 0;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (looked++ >= kStyleSetListCapacity) break;
    if (count >= capacity || !isStyleSetFile(folder, name)) continue;
    vorne::PStringFromText(name, list[count++].m_Name);
  }
  ::closedir(dir);
  return count;
}

bool ReadStyleSetFile(const StyleSetSpec& spec, std::string& text) {
  std::string folder;
  const std::string name = NameOf(spec);
  if (!IsStyleSetName(name) || !getStyleSetFolder(folder)) return false;
  return ReadWhole(vorne::JoinPath(folder, name), text);
}

CStyleSetManager::CStyleSetManager(StyleSetHost* host) : m_Host(host) { Create(kListInitialCapacity); }

CStyleSetManager::~CStyleSetManager() { Destroy(); }

bool CStyleSetManager::Initialize() {
  if (!loadStyleSetList()) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertStyleSetFolderUnlisted);
    return false;
  }
  updateStyleSetList();
  return true;
}

bool CStyleSetManager::loadStyleSetList() {
  std::vector<StyleSetSpec> found(kStyleSetListCapacity);
  int count = ListStyleSets(found.data(), kStyleSetListCapacity);
  if (count < 0) return false;
  Destroy();
  if (!Create(kListInitialCapacity)) return false;
  for (int i = 0; i < count; ++i) Append(&found[i], 1);
  return true;
}

bool CStyleSetManager::updateStyleSetList() {
  if (!loadStyleSetList()) return false;
  if (m_Host) m_Host->UpdateStyleSetPopup();
  return true;
}

bool CStyleSetManager::getStyleSetInfoAt(int i, StyleSetSpec* spec) const {
  if (!spec || i < 0 || i >= getCount()) return false;
  return Get(i, spec) != 0;
}

bool CStyleSetManager::loadSelectedStyleSet(const StyleSetSpec& spec, std::string& text) const {
  return ReadStyleSetFile(spec, text);
}

CEqEdit* CStyleSetManager::FrontEquation() const { return m_Host ? m_Host->FrontEquation() : nullptr; }

bool CStyleSetManager::setStyleSetWithContent(const std::string& text) {
  CEqEdit* eqn = FrontEquation();
  std::optional<qxf::QxfStaging> header = text.empty() || !eqn ? std::nullopt : LoadStyleSetHeader(*eqn, text);
  if (!header) return false;
  if (ApplyStyleSetHeader(*eqn, *header) && m_Host) m_Host->RedrawFrontEquation();
  if (m_Host) m_Host->UpdateColorList();
  return true;
}

bool CStyleSetManager::loadStyleSetWithContent(const std::string& text) {
  CEqEdit* eqn = FrontEquation();
  return eqn && LoadStyleSetHeader(*eqn, text);
}

bool CStyleSetManager::setStyleSetWithName(const char* name) {
  if (!name) return false;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    StyleSetSpec spec{};
    Get(i, &spec);
    if (NameOf(spec) != name) continue;
    std::string text;
    return ReadStyleSetFile(spec, text) && setStyleSetWithContent(text);
  }
  return false;
}

bool CStyleSetManager::isStyleSetNameAvailable(const char* name) const {
  if (!name) return false;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    StyleSetSpec spec{};
    Get(i, &spec);
    if (NameOf(spec) == name) return true;
  }
  return false;
}

bool CStyleSetManager::isSameStyleSetting(const HUnit* spacing, const HUnit* sizes, const STYLE_TABLE* styles,
                                          const char* gap) {
  CEqEdit* eqn = FrontEquation();
  return eqn && SameStyleSetting(*eqn, spacing, sizes, styles, gap);
}

int CStyleSetManager::checkMarkStyleSet(StyleSetMenu* menu, int current) {
  CEqEdit* eqn = FrontEquation();
  if (!menu || !eqn) return 0;
  // Pop-up items of the style sets follow four fixed items.
  constexpr int kFirstStyleSetItem = 5;
  int lowestMatch = 0;
  bool currentMatched = false;
  for (int i = getCount() - 1; i >= 0; --i) {
    StyleSetSpec spec{};
    std::string text;
    if (!getStyleSetInfoAt(i, &spec) || !ReadStyleSetFile(spec, text)) continue;
    std::optional<qxf::QxfStaging> header = LoadStyleSetHeader(*eqn, text);
    if (!header) continue;
    const qxf::QxfStaging& h = *header;
    const bool same = SameStyleSetting(*eqn, h.__space_tbl, h.__size_tbl, h.__style_tbl,
                                       reinterpret_cast<const char*>(&h.__gap_tbl[0][0])) &&
                      eqn->m_SumSymbolIdx == h.__sumidx && eqn->m_IntSymbolIdx == h.__intidx &&
                      (eqn->m_UseGlyphVectorAccent & 1) == (h.__useGlyphVector & 1) &&
                      (eqn->m_noUCVariableForWord & 1) == (h.__noUCVarForWord & 1) &&
                      isSameFontTable(&eqn->m_EqFontTbl[0][0], &h.__qxfont_tbl[0][0]);
    const int item = i + kFirstStyleSetItem;
    menu->CheckItem(item, same);
    if (same) {
      lowestMatch = item;
      if (item == current) currentMatched = true;
    }
  }
  return currentMatched ? current : lowestMatch;
}

namespace {

// The tables of the defaults or of the factory, as a header a style set would give.
qxf::QxfStaging SourceHeader(bool factory) {
  qxf::QxfStaging h;
  std::copy(std::begin(factory ? CEqn::m_FactoryEqDefineStyleTbl : CEqn::m_DefaultEqDefineStyleTbl),
            std::end(factory ? CEqn::m_FactoryEqDefineStyleTbl : CEqn::m_DefaultEqDefineStyleTbl), h.__style_tbl);
  std::copy(std::begin(factory ? CEqn::m_FactoryEqDefineSizeTbl : CEqn::m_DefaultEqDefineSizeTbl),
            std::end(factory ? CEqn::m_FactoryEqDefineSizeTbl : CEqn::m_DefaultEqDefineSizeTbl), h.__size_tbl);
  std::copy(std::begin(factory ? CEqn::m_FactoryEqDefineSpaceTbl : CEqn::m_DefaultEqDefineSpaceTbl),
            std::end(factory ? CEqn::m_FactoryEqDefineSpaceTbl : CEqn::m_DefaultEqDefineSpaceTbl), h.__space_tbl);
  std::memcpy(h.__gap_tbl, factory ? CEqn::m_FactoryEqRelationTbl : CEqn::m_DefaultEqRelationTbl, sizeof h.__gap_tbl);
  std::memcpy(h.__qxfont_tbl, factory ? CEqn::m_FactoryEqFontTbl : CEqn::m_DefaultEqFontTbl, sizeof h.__qxfont_tbl);
  h.__DefaultLeftArrowGlyph = factory ? CEqn::m_FactoryLeftArrowGlyph : CEqn::m_DefaultLeftArrowGlyph;
  h.__DefaultRightArrowGlyph = factory ? CEqn::m_FactoryRightArrowGlyph : CEqn::m_DefaultRightArrowGlyph;
  std::memcpy(h.__DefaultLeftArrowGlyphTbl,
              factory ? CEqn::m_FactoryLeftArrowGlyphTbl : CEqn::m_DefaultLeftArrowGlyphTbl,
              sizeof h.__DefaultLeftArrowGlyphTbl);
  std::memcpy(h.__DefaultRightArrowGlyphTbl,
              factory ? CEqn::m_FactoryRightArrowGlyphTbl : CEqn::m_DefaultRightArrowGlyphTbl,
              sizeof h.__DefaultRightArrowGlyphTbl);
  h.__sumidx = factory ? 1 : CEqn::m_DefaultSumSymbolIdx;
  h.__intidx = factory ? 1 : CEqn::m_DefaultIntSymbolIdx;
  h.__useGlyphVector = factory ? 1 : CEqn::m_DefaultUseGlyphVectorAccent;
  h.__noUCVarForWord = factory ? 0 : CEqn::m_Default_noUCVariableForWord;
  return h;
}

}  // namespace

bool CStyleSetManager::setDefaultStyleSet() {
  CEqEdit* eqn = FrontEquation();
  vorne::ThrowIfNil(eqn);
  if (ApplyStyleSetHeader(*eqn, SourceHeader(false), false) && m_Host) m_Host->RedrawFrontEquation();
  return true;
}

bool CStyleSetManager::setFactoryStyleSet() {
  CEqEdit* eqn = FrontEquation();
  vorne::ThrowIfNil(eqn);
  if (ApplyStyleSetHeader(*eqn, SourceHeader(true), false) && m_Host) m_Host->RedrawFrontEquation();
  return true;
}

bool CStyleSetManager::renameStyleSet(const StyleSetSpec& spec, const std::string& newName) {
  std::string folder;
  const std::string oldName = NameOf(spec);
  if (!IsStyleSetName(oldName) || !IsStyleSetName(newName) || !getStyleSetFolder(folder)) return false;
  const std::string target = vorne::JoinPath(folder, newName);
  struct stat info {};
  // Renaming never replaces another file.
  if (::lstat(target.c_str(), &info) == 0) return false;
  return std::rename(vorne::JoinPath(folder, oldName).c_str(), target.c_str()) == 0;
}

bool CStyleSetManager::deleteStyleSet(const StyleSetSpec& spec) {
  std::string folder;
  const std::string name = NameOf(spec);
  if (!IsStyleSetName(name) || !getStyleSetFolder(folder)) return false;
  struct stat info {};
  const std::string path = vorne::JoinPath(folder, name);
  if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}
