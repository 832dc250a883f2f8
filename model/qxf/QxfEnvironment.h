#pragma once
// What the equation text writer and reader take from outside the equation:
// the clock, the front document window, the header options, the colour
// window's selection test and the version-alert preferences. Tests install
// fixed values so that written text is reproducible.
#include "platform/core/GraphicsTypes.h"

#include <functional>
#include <utility>
#include <string>

// Set by the exporters that embed a short header in MathML or TeX output.
extern thread_local int gUseQXFannoCompact;

namespace qxf {

struct QxfDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct QxfEnvironment {
  // Local date and time of writing; the system clock unless replaced.
  std::function<QxfDateTime()> clock;
  // The frontmost document window: its title (program bytes, at most 255)
  // and its bounds in global screen coordinates.
  bool hasFrontWindow = false;
  std::string frontWindowTitle;
  vorne::Rect frontWindowBounds;
  // "Use Compact QXF format": the short keywords of the setting block.
  bool shortKeywords = false;
  // The current item of the main toolbar's style-set menu.
  std::string styleSetName;
  // The colour window's test whether colour `index` is used in the selection;
  // without a colour window every colour is written.
  std::function<bool(unsigned index)> colorUsedInSelection;
  // Version alerts of the information block.
  bool alertDifferentFormat = true;
  bool showNewerFormatAlert = true;
  bool showOlderFormatAlert = true;
  // Set by the math-clip insertion around its load.
  bool fromClipsWindow = false;
};

// The environment the writers and readers use on this thread. Each thread has
// its own, so conversions on several threads never change one another's.
QxfEnvironment& CurrentEnvironment();
QxfDateTime SystemLocalTime();

// Installs an environment for a scope and puts the previous one back.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const QxfEnvironment& env);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  QxfEnvironment m_Previous;
  int m_PreviousCompact;
};

// `work` made to run in `environment` on whichever thread calls it, so work
// handed to other threads writes as the thread that handed it would.
template <class Work>
auto WithEnvironment(QxfEnvironment environment, Work work) {
  return [environment = std::move(environment), work = std::move(work)](auto&&... args) {
    const ScopedEnvironment scoped(environment);
    return work(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace qxf
