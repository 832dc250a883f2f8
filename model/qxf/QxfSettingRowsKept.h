#pragma once
// The style, size, spacing, gap, root, font-slot and arrowhead rows of a
// setting block as this thread last wrote them. Every equation of a run of
// conversions carries the same rows (several thousand bytes of formatted
// numbers), so they are formatted once and written again while everything
// they are made of is the same.
#include <string>
#include <string_view>

#include "foundation/HString.h"
#include "model/CEqn.h"

namespace qxf {

// Everything the rows are written from: the equation's tables and
// arrowheads, the keyword form and style-set name of the environment, and
// the font service's answer for each style row's font.
std::string SettingRowsKey(const CEqn& eqn);
// The same key appended to `key`.
void AppendSettingRowsKey(const CEqn& eqn, std::string& key);

// Appends the rows kept for this key; false (nothing appended) when this
// thread wrote them for another key or not at all.
bool CatKeptSettingRows(HString& out, const std::string& key);
// Keeps the rows just written for this key.
void KeepSettingRows(std::string key, std::string_view rows);

}  // namespace qxf
