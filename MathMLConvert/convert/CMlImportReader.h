#pragma once
// What every import reader (MathML, LaTeX, MTEF, AsciiMath, spoken math)
// shares: its copy of the import options, the version information and
// preferences of the QXF text it writes, and the tree it builds. A reader
// derives from this, calls PrepareImport before reading, builds its tree
// under m_pTopEquation (whose attribute it makes present, filled from its
// defaults) and writes the result with OutputQxfText.
#include <cstdint>
#include <memory>
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/core/CMlInformation.h"
#include "MathMLConvert/core/CMlNodeBudget.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "platform/core/Limits.h"

struct ImportedEquation;  // MathMLConvert/convert/ImportedEquation.h

class CMlImportReader {
 public:
  explicit CMlImportReader(const st_import_param& param);
  virtual ~CMlImportReader();
  CMlImportReader(const CMlImportReader&) = delete;
  CMlImportReader& operator=(const CMlImportReader&) = delete;

  CMlTopEquation* GetTopEquation() const { return m_pTopEquation.get(); }

 protected:
  // Sets the version of the information record from the options, loads the
  // target's default preferences, picks the font for Japanese and Korean
  // text of the given locale name, and points the process-wide values at this
  // conversion (preferences, highest symbol id, error colour red). False, with
  // error 7 under functionName, when the target version is not supported.
  bool PrepareImport(const std::string& functionName, const std::string& localeName = "");
  // qxf = information block + setting block + content block. Without a tree
  // nothing is written: qxf stays as it was, emptyErrorCode (when not 0) is
  // recorded under functionName, and the result is false. A tree holding a
  // table larger than an equation's table fails the same way, with the
  // reader's error code (emptyErrorCode) and the table's size in the words.
  bool OutputQxfText(std::string& qxf, int emptyErrorCode, const std::string& functionName);
  // The equation the editor opens of that text, built without writing it
  // (see ImportedEquation.h); the same failures when there is no tree.
  bool OutputQxfText(ImportedEquation& equation, int emptyErrorCode, const std::string& functionName);
  // The attribute of text in one style row of the preferences: present, in
  // the given default size and colour, with the row's face and font; an
  // absent attribute when the preferences have no such row.
  CMlAttribute StyleAttribute(int styleIndex, double size, const std::string& unit, std::uint32_t colour) const;

  // Every node the reader makes is counted from its start, so that a text
  // that would give a larger equation than the editor opens is refused
  // while it is read, in memory bounded by the limit. The editor's own node
  // limit serves: an equation has at least as many nodes in the editor as in
  // the tree it was imported through (a run of letters is one node here and
  // one a letter there; a template's stretchy items and lines are nodes there
  // too), so an import past the limit could never be opened.
  CMlNodeBudgetScope m_nodeBudget{vorne::limits::kMaxEquationNodes};
  st_import_param m_param;
  CMlInformation m_information;
  CMlPreference m_preference;
  std::unique_ptr<CMlTopEquation> m_pTopEquation;
  std::string m_strLocaleFont;
};
