#pragma once
// The header of the editor's equation for the MathML reader. The editor's
// writer makes the information and setting blocks of everything the
// equation's tables hold; in a run of conversions that is the same for every
// equation, and the MathML reader only reads the lists the setting block
// gives. So the lists read for one equation serve every later equation of
// this thread whose tables are the same, without writing the header and
// scanning it again.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "MathMLConvert/core/CMlInformation.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/tree/CMlAttribute.h"

class CEqn;

// The style rows' attributes and the equation's own that the reader builds
// from the lists, and the sizes of the two script levels it reads from
// them; filled by the first equation read with them.
struct EditorStyleAttributes {
  bool built = false;
  std::array<CMlAttribute, kOrdinaryStyleCount> styles;
  CMlAttribute root;
  // Set once both sizes were read without an error.
  bool scriptSizesRead = false;
  double scriptSize = 0;
  double scriptScriptSize = 0;
  std::string scriptUnit;
  std::string scriptScriptUnit;
};

// What reading the header gave.
struct EditorHeaderRead {
  std::shared_ptr<CMlPreference> lists;
  CMlInformation information;
  std::int16_t platform = 0;
  std::int16_t version = 0;
  std::shared_ptr<EditorStyleAttributes> styles = std::make_shared<EditorStyleAttributes>();
};

// Everything the two blocks are written from that the reader looks at: the
// rows' tables (with the keyword form and style-set name), the colour table,
// the closing values and whether the compact form leaves the rows out.
std::string EditorHeaderKey(CEqn& eqn);

// What this thread read of the header whose key the equation's tables make,
// while it is among the few headers this thread met most recently; null
// otherwise. The kept keys are compared with the tables in place.
const EditorHeaderRead* KeptEditorHeader(CEqn& eqn);
void KeepEditorHeader(std::string key, EditorHeaderRead read);
