#pragma once
// The shift-baseline dialog: the size and baseline of the selected inline
// equation, how far it sits against the text's baseline, and whether its EPS
// draws its baseline.
#include "platform/pagehost/HostDialogs.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

// "%.7g", without the locale.
std::string FormatPoints(double value);
// A number of points as typed (blanks around it allowed), without the
// locale; nothing for anything else.
std::optional<double> ParsePoints(const std::string& text);

class ShiftBaselineDialogController : public pagehost::DialogController {
 public:
  explicit ShiftBaselineDialogController(PluginContext& context) : m_Context(context) {}
  void InitializeDialogFields(ui::LWindow& dialog) override;
  // The position must be a number, and the shift it gives one the host
  // applies.
  ui::PaneIDT ValidateDialogFields(ui::LWindow& dialog) override;
  void ApplyDialogFields(ui::LWindow& dialog) override;

  // Writes the flag into the EPS the item shows and shows the change; 1 on
  // success (also when the item has no link: nothing to do), 0 on failure,
  // when the file is as it was before.
  std::int16_t SetShiftBaselineFlag(const pagehost::ItemRef& item, std::int16_t show);
  // Writes the EPS the item shows into `file`; false when nothing could be
  // read or written.
  bool ReadEPSFromStreamWriteInFile(const pagehost::ItemRef& item, const std::string& file);
  // 0 when the item (or its only child) shows a file.
  std::int32_t SetPageItemDisplayPerformance(const pagehost::ItemRef& item);

 private:
  // Puts back the bytes a failed Apply had already written.
  void RestoreWrittenFile();

  PluginContext& m_Context;
  std::int16_t m_ShowBaseline = 0;  // the flag when the dialog opened
  struct WrittenFile {
    std::string path;
    std::optional<std::string> before;  // nothing: the file was new
  };
  std::optional<WrittenFile> m_Written;
};

class ShiftBaselineDialogObserver : public pagehost::DialogObserver {
 public:
  explicit ShiftBaselineDialogObserver(PluginContext& context) : m_Context(context) {}
  void AutoAttach(ui::LWindow& dialog) override;
  void AutoDetach(ui::LWindow& dialog) override;
  void Update(ui::LWindow& dialog, ui::PaneIDT widget) override;

 private:
  PluginContext& m_Context;
};

// Opens the dialog; true when it was applied.
bool RunShiftBaselineDialog(PluginContext& context);

}  // namespace vorne::qxplugin
