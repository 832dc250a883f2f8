#pragma once
// Shared steps of the constructs that set scripts or limits beside a base:
// integrals, large operators and scripts.
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

class CMlBase;

namespace vorne::mathml {

// The base keeps the script level; the two script boxes, in the order given,
// go one level down.
void SetScriptedFontSizes(CMlBase* base, CMlBase* firstScript, CMlBase* secondScript, int& level, const double& size2,
                          const std::string& unit2, const double& size3, const std::string& unit3);

// How an operator template sets its limits, by its place in its group of
// five templates from `firstOfGroup`: none, sub, sub and super, under, under
// and over.
struct LimitsForm {
  const char* element;  // the script element, or null for the operator alone
  bool upper;           // whether the upper limit is written
};
// Null for a template outside the group.
const LimitsForm* LimitsFormOf(int templateNumber, int firstOfGroup);

// Writes the operator token (by its entity) with its limits into the row.
bool WriteOperatorWithLimits(const std::string& entity, const LimitsForm& form, CMlBase* lower, CMlBase* upper,
                             CMlXMLDocument& document, CMlXMLElement& row, const st_export_param& param);

}  // namespace vorne::mathml
