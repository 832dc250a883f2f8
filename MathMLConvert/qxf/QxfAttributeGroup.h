#pragma once
// A node's attribute group "[...]" as values: whether the group is written at
// all, and its items as the reader takes them. The text is made from these
// values, and the import that builds the editor's nodes directly hands the
// same values to the reader, so the two roads cannot drift apart.
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "model/qxf/QxfAttributes.h"

class CMlBase;
class CMlAttribute;

struct QxfAttributeGroup {
  bool written = false;
  qxf::AttributeItems items;  // the font size item as read from fontSizeText
  std::string fontSizeText;   // the font size item as written; empty when blank
};

// The group of the node's own attribute, or of a record handed in (the sides
// of a fence), in the attribute mode given.
QxfAttributeGroup QxfNodeAttributeGroup(const CMlBase& node, const st_import_param& param, int mode, bool withSize);
// Whether the node's own group in that mode is written at all, told without
// making it: most leaves write none, and the direct import asks for each.
bool QxfNodeAttributeGroupWritten(const CMlBase& node, const st_import_param& param, int mode);
QxfAttributeGroup QxfRecordAttributeGroup(const st_import_param& param, const CMlAttribute& record, int mode,
                                          bool withSize);
// The group of a template command: the template mode on a Mac target, else
// none.
QxfAttributeGroup QxfTemplateAttributeGroup(const CMlBase& node, const st_import_param& param);
// "[...]", or empty for a group not written.
std::string QxfAttributeGroupText(const QxfAttributeGroup& group);
