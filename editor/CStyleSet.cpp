/*
 * Moves style sets between an equation, files in the style set folder and the defaults shared by
 * all equations. Construction takes a copy of the document's tables, while saving serializes the
 * document itself and writes the text to a named file. Making a set the default parses its text
 * against the front equation, writes the class-wide tables, applies the set to that equation and
 * redraws it. Listing, reading and applying a set are passed on to helpers and the manager.
 */
#include "editor/CStyleSet.h"

#include "editor/CEqEdit.h"
#include "editor/StyleSetApply.h"
#include "editor/StyleSetHost.h"
#include "foundation/HString.h"
#include "model/CEqPref.h"
#include "model/DefaultTablesEdits.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"
#include "platform/ui/Beep.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

// The members are copies, so later edits to the equation do not reach them. With a null equation
// m_Document stays null and saveStyleSetOfDocument refuses to run.
CStyleSet::CStyleSet(CEqEdit* eqn, CStyleSetManager* manager) : m_Document(eqn), m_Manager(manager) {
  if (!eqn) return;
  std::copy(std::begin(eqn->m_EqDefineSizeTbl), std::end(eqn->m_EqDefineSizeTbl), m_Sizes);
  std::copy(std::begin(eqn->m_EqDefineSpaceTbl), std::end(eqn->m_EqDefineSpaceTbl), m_Spacing);
  std::copy(std::begin(eqn->m_EqDefineStyleTbl), std::end(eqn->m_EqDefineStyleTbl), m_Styles);
  std::memcpy(m_Gap, eqn->m_EqRelationTbl, sizeof m_Gap);
  std::memcpy(m_Fonts, eqn->m_EqFontTbl, sizeof m_Fonts);
  m_SumSymbolIdx = eqn->m_SumSymbolIdx;
  m_IntSymbolIdx = eqn->m_IntSymbolIdx;
  m_UseGlyphVectorAccent = eqn->m_UseGlyphVectorAccent;
  m_noUCVariableForWord = eqn->m_noUCVariableForWord;
}

int CStyleSet::getStyleSetList(StyleSetSpec* list, int capacity) {
  // A negative result is turned into 0, so callers can use the count directly as a loop bound.
  int count = ListStyleSets(list, capacity);
  return count < 0 ? 0 : count;
}

bool CStyleSet::loadSelectedStyleSet(const StyleSetSpec& spec, std::string& text) const {
  return ReadStyleSetFile(spec, text);
}

bool CStyleSet::setStyleSet(const std::string& text) { return m_Manager && m_Manager->setStyleSetWithContent(text); }

bool CStyleSet::saveStyleSetOfDocument(const std::string& name) {
  // The name is checked before it becomes part of a path.
  if (!m_Document || !IsStyleSetName(name)) {
    vorne::SysBeep();
    return false;
  }
  HString information, settings;
  qxf::QxfWriter writer(*m_Document);
  writer.eq_save_setting(settings, qxf::kColorSaveAll);
  writer.eq_save_information(information);
  std::string folder;
  if (!getStyleSetFolder(folder)) return false;
  const std::string path = vorne::JoinPath(folder, name);
  // An existing file of that name is replaced; a link is removed first, so
  // that the write never reaches a file outside the folder.
  struct stat info {};
  // lstat describes a link itself, where stat would follow it, and unlink likewise removes the
  // link and not its target. A directory of that name is refused.
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) {
      vorne::SysBeep();
      return false;
    }
  }
  // The information part comes first in the file, although the settings were produced before it.
  std::string text(information.text() ? information.text() : "", information.length());
  text.append(settings.text() ? settings.text() : "", settings.length());
  // A non-empty result from the replacement counts as failure.
  if (!vorne::ReplaceFileContents(path, text).empty()) {
    vorne::SysBeep();
    return false;
  }
  vorne::WriteFinderInfo(path, kStyleSetFileType, kProgramCreator);
  return true;
}

// Needs a manager, its host and a front equation, and works on that equation, not on m_Document.
// The text is parsed before any default is touched, so a set that fails to load changes none of
// them.
bool CStyleSet::makeDefault(const std::string& text) {
  CEqEdit* eqn = m_Manager && m_Manager->Host() ? m_Manager->Host()->FrontEquation() : nullptr;
  std::optional<qxf::QxfStaging> header = eqn ? LoadStyleSetHeader(*eqn, text) : std::nullopt;
  if (!header) return false;
  qxf::QxfStaging& h = *header;
  // Lives until the function returns, so its scope spans every write to the defaults below.
  const DefaultTablesEdit edit;
  std::copy(std::begin(h.__size_tbl), std::end(h.__size_tbl), CEqn::m_DefaultEqDefineSizeTbl);
  std::copy(std::begin(h.__style_tbl), std::end(h.__style_tbl), CEqn::m_DefaultEqDefineStyleTbl);
  std::copy(std::begin(h.__space_tbl), std::end(h.__space_tbl), CEqn::m_DefaultEqDefineSpaceTbl);
  std::memcpy(CEqn::m_DefaultEqRelationTbl, h.__gap_tbl, sizeof CEqn::m_DefaultEqRelationTbl);
  // The front equation is set from the tables just written: noted before it is.
  eq_note_default_tables_edited();
  // The gap table is passed as one flat run of chars starting at its first element.
  eqn->EDefine_StyleSet(h.__size_tbl, h.__space_tbl, h.__style_tbl, reinterpret_cast<char*>(&h.__gap_tbl[0][0]));
  std::memcpy(CEqn::m_DefaultEqFontTbl, h.__qxfont_tbl, sizeof CEqn::m_DefaultEqFontTbl);
  CEqn::m_DefaultLeftArrowGlyph = h.__DefaultLeftArrowGlyph;
  std::memcpy(CEqn::m_DefaultLeftArrowGlyphTbl, h.__DefaultLeftArrowGlyphTbl, sizeof CEqn::m_DefaultLeftArrowGlyphTbl);
  // The header is a local that is gone on return, so the shared glyph must point at the class-wide
  // point table, not at the header's. The right arrow below is handled the same way.
  CEqn::m_DefaultLeftArrowGlyph.m_Points = CEqn::m_DefaultLeftArrowGlyphTbl;
  CEqn::m_DefaultRightArrowGlyph = h.__DefaultRightArrowGlyph;
  std::memcpy(CEqn::m_DefaultRightArrowGlyphTbl, h.__DefaultRightArrowGlyphTbl,
              sizeof CEqn::m_DefaultRightArrowGlyphTbl);
  CEqn::m_DefaultRightArrowGlyph.m_Points = CEqn::m_DefaultRightArrowGlyphTbl;
  CEqn::m_DefaultSumSymbolIdx = h.__sumidx;
  CEqn::m_DefaultIntSymbolIdx = h.__intidx;
  // Just the lowest bit is kept: 3 is stored as 1, and 2 as 0.
  CEqn::m_DefaultUseGlyphVectorAccent = static_cast<std::int16_t>(h.__useGlyphVector & 1);
  CEqn::m_Default_noUCVariableForWord = static_cast<std::int16_t>(h.__noUCVarForWord & 1);
  m_Manager->Host()->RedrawFrontEquation();
  return true;
}
