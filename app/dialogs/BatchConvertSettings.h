#pragma once
// What the batch conversion window's controls mean for a run: the read and
// save pop-ups' items as input filters and output kinds, the counter field,
// the checks made on the name pattern before a run, and the log, opened only
// as a regular file and never through a link.
#include "app/batch/BatchConvert.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vorne::dialogs {

// The input filter of a read pop-up item; any other item reads every kind.
batch::BatchConvert::FormatFilter ReadFormatOfItem(std::int32_t item);
// The read pop-up item that shows an input filter.
std::int32_t ReadItemOfFormat(batch::BatchConvert::FormatFilter filter);

// The output of a save pop-up item: the kind, and for items 1 and 4-7 the
// same-format and colour settings; other items leave `colour` as it was.
struct SaveFormat {
  FourCharCode saveType = 0;
  bool sameFormat = false;
};
SaveFormat SaveFormatOfItem(std::int32_t item, bool& colour);

// The integer at the start of the counter field's text; 0 when there is none.
std::int32_t CounterOfText(const std::string& text);

// Why a name pattern cannot be used (empty: it can): it is empty, or holds
// a path separator or "..", which could take the file out of its folder.
std::string NamePatternProblem(const std::string& pattern);

// The log "BatchConvert.log" of a run, appended to: in `locationFolder`
// when it is given and the log can be made there, else in the user-data
// folder. Only a regular file is opened, and never through a link. Null,
// with the reason in `why`, when neither can be had.
std::FILE* OpenBatchLog(const std::string& locationFolder, std::string& path, std::string& why);

inline constexpr const char* kBatchLogName = "BatchConvert.log";

}  // namespace vorne::dialogs
