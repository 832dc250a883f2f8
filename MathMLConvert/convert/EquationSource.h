#pragma once
// Where an export reads its equation from: a QXF text, or the equation the
// editor holds open. Each export function is written once over both.
#include <string>

#include "MathMLConvert/qxfreader/CMlQxfCore.h"

inline bool ReadSource(CMlQxfCore& reader, const std::string& qxf) { return reader.ReadQxf(qxf); }
inline bool ReadSource(CMlQxfCore& reader, CEqn& eqn) { return reader.ReadEditorEquation(eqn); }
