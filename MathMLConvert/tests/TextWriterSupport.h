#pragma once
// Hand-built trees for the AsciiMath and query-text writer tests: leaves with
// the faces the QXF reader gives them, and a node placed in a row of a root
// so that every parent link is real.
#include <initializer_list>
#include <memory>
#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

namespace text_writer_test {

inline CMlCharacter* CharacterRun(const std::string& text, int face, int style = -1, bool explicitStyle = true) {
  auto* run = new CMlCharacter(text, false, 0);
  CMlAttribute attribute = PresentAttribute();
  attribute.m_bExist = explicitStyle;
  attribute.m_iFace = face;
  attribute.m_iStyle = style;
  run->SetAttribute(attribute);
  return run;
}
// Letters as the reader leaves variables: italic.
inline CMlCharacter* Var(const std::string& text) { return CharacterRun(text, kMlFaceItalic); }
// Digits, signs and function names: upright.
inline CMlCharacter* Up(const std::string& text) { return CharacterRun(text, 0); }

inline void Fill(CMlTemplate* box, std::initializer_list<CMlBase*> children) {
  for (CMlBase* child : children) box->AddChild(child);
}

// A root holding one row that holds the node.
struct Placed {
  std::unique_ptr<CMlTopEquation> root = std::make_unique<CMlTopEquation>();
  CMlBase* node = nullptr;
  explicit Placed(CMlBase* n) : node(n) { root->AddNewBox()->AddChild(n); }
};

inline void ResetRecords() {
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
}

// The recorded warnings as "message: detail" joined by " | ", with the
// common message of the constructs shortened to its detail.
inline std::string WarningList() {
  std::string list;
  for (const CMlWarningRecord& record : CMlSingleton<CMlWarning>::GetInstance()->Records()) {
    if (!list.empty()) list += " | ";
    if (std::string(record.message) == kMlWarnEquationNotConverted)
      list += record.detail;
    else
      list += std::string(record.message) + ": " + record.detail;
  }
  return list;
}

}  // namespace text_writer_test
