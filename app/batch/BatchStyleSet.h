#pragma once
// The style set a batch run applies to every equation: chosen once, before
// the first file, so that the log's style line says what is applied and a
// named set that cannot be had is reported instead of claimed.
#include "app/batch/BatchConvert.h"

#include <string>

class CEqEdit;

namespace batch {

struct BatchStyleSet {
  BatchConvert::StyleChoice choice = BatchConvert::StyleChoice::kNone;
  std::string name;    // the named set's name
  std::string text;    // the named set's file, read once for the whole run
  bool usable = true;  // false: a named set that cannot be had; nothing is applied
  std::string reason;  // why it cannot be had
  bool resetStyles = false;

  // The run's choice; a named set is looked up in the style-set folder now.
  static BatchStyleSet Resolve(const BatchConvert::ConvertParam& param);
  // The log's style line, ending in a line feed.
  std::string LogLine() const;
  // Restyles the equation (every node back to the default style first when
  // the run asks); false when the set could not be applied to it.
  bool ApplyTo(CEqEdit& eqn) const;
};

}  // namespace batch
