#pragma once
// The style set a batch run applies to every equation: chosen once, before
// the first file, so that the log's style line says what is applied and a
// named set that cannot be had refuses the run before anything is converted.
#include "app/batch/BatchConvert.h"

#include <string>
#include <vector>

class CEqEdit;

namespace batch {

struct BatchStyleSet {
  BatchConvert::StyleChoice choice = BatchConvert::StyleChoice::kNone;
  std::string name;                   // the named set's name as the run was given it
  std::string text;                   // the named set's file, read once for the whole run
  bool usable = true;                 // false: a named set that cannot be had; nothing is applied
  std::string reason;                 // why it cannot be had
  std::vector<std::string> searched;  // the folders a named set was looked for in
  bool resetStyles = false;

  // The run's choice. A named set is the file of that name in the style-set
  // folder, with or without its ".QXS" ending, or the file a path names.
  static BatchStyleSet Resolve(const BatchConvert::ConvertParam& param);
  // The log's style line, ending in a line feed.
  std::string LogLine() const;
  // Why a run with this set is refused, naming the set and the folders
  // searched; empty when the run may go.
  std::string Refusal() const;
  // Restyles the equation (every node back to the default style first when
  // the run asks); false when the set could not be applied to it.
  bool ApplyTo(CEqEdit& eqn) const;
};

}  // namespace batch
