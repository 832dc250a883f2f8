#pragma once
// The setting lists of the last setting block the MathML export read on this
// thread. The texts one editor saves share their setting block (several
// thousand bytes of style, size, spacing and font rows), so a run of
// conversions reads the block once and later texts with the very same block
// take the lists already read. The MathML export only reads the lists, so
// the texts share them.
#include <memory>
#include <string_view>

#include "MathMLConvert/core/CMlPreference.h"

// The lists read earlier on this thread from exactly this block under the
// same reading rules (keyword form, creator platform), or null.
std::shared_ptr<CMlPreference> KeptSettingLists(std::string_view settings, bool shortKeywords, int platform);
// Keeps the lists read from the block for the next text of this thread.
void KeepSettingLists(std::string_view settings, bool shortKeywords, int platform,
                      std::shared_ptr<CMlPreference> lists);
