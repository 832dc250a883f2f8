#pragma once
// A template's text as its parts: "\T" + template group + "(" + kind + the
// further fields + "){" + its members' texts + "}". Writing the text and building the template
// directly both take these parts, so the two roads cannot drift apart.
#include <string>
#include <vector>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/qxf/QxfAttributeGroup.h"
#include "model/qxf/QxfMatrixParts.h"

class CMlAccent;
class CMlBase;
class CMlBox;
class CMlFence;
class CMlFraction;
class CMlIntegral;
class CMlLongArrow;
class CMlMatrix;
class CMlMultiScript;
class CMlRoot;
class CMlScript;
class CMlSum;
class CMlUnderOver;

// A box's text, or (no box) a leaf item: command + group + "(" + fields + ")",
// the stretchy item "\V", the large operator "\L", the integral sign "\I" or
// the accent "\A".
struct QxfTemplateMember {
  CMlBox* box = nullptr;
  QxfAttributeGroup group;
  std::string fields;
  const char* command = "\\V";
};

struct QxfTemplateParts {
  int kind = 0;
  std::string moreFields;                  // written after the kind, separators included
  std::vector<QxfTemplateMember> members;  // in the order written
};

// A matrix's text as its parts: "\T" + template group + "(" + fields +
// "){" + its rules + per column "\R(first,second){" + the column's cells'
// texts, top to bottom, + "}" + "}".
struct QxfMatrixParts {
  std::string fields;                      // the kind first
  std::vector<qxf::MatrixRule> rules;      // in the order written
  std::vector<qxf::MatrixColumn> columns;  // left to right
};

QxfMatrixParts MatrixParts(const CMlMatrix& matrix, const st_import_param& param);
QxfTemplateParts FractionTemplateParts(const CMlFraction& fraction, const st_import_param& param);
QxfTemplateParts ScriptTemplateParts(const CMlScript& script);
QxfTemplateParts SumTemplateParts(const CMlSum& sum, const st_import_param& param);
// No parts for an accent written as a bare accent command around its items.
bool AccentTemplateParts(const CMlAccent& accent, const st_import_param& param, QxfTemplateParts& parts);
QxfTemplateParts LongArrowTemplateParts(const CMlLongArrow& arrow, const st_import_param& param);
QxfTemplateParts IntegralTemplateParts(const CMlIntegral& integral, const st_import_param& param);
QxfTemplateParts RootTemplateParts(const CMlRoot& root, const st_import_param& param);
QxfTemplateParts UnderOverTemplateParts(const CMlUnderOver& node, const st_import_param& param);
// A multiscript writes no template of its own: a script template per column
// left of the base, the base box's items, then one per column right of it.
void MultiScriptColumnParts(const CMlMultiScript& node, std::vector<QxfTemplateParts>& left,
                            std::vector<QxfTemplateParts>& right);
// No parts for a fence kind that writes nothing.
bool FenceTemplateParts(const CMlFence& fence, const st_import_param& param, QxfTemplateParts& parts);
// Appends the text the parts of `node`'s template make.
void AppendQxfTemplate(std::string& out, const CMlBase& node, const QxfTemplateParts& parts,
                       const st_import_param& param);
