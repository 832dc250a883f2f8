#include "QX_Mac/ShiftBaselineDialog.h"

#include "QX_Mac/DialogFields.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/ResultFolders.h"
#include "QX_Mac/ResultNames.h"
#include "platform/core/Limits.h"
#include "platform/pagehost/HostFiles.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace vorne::qxplugin {

namespace {

using namespace shift_widget;

// "%.7g": seven significant digits.
constexpr int kShownDigits = 7;
constexpr const char* kPointUnit = " pt";

// The selected inline equation and what its EPS says of it.
struct SelectedEquation {
  pagehost::ItemRef item;
  double shift = 0;  // the current baseline shift
  float baseline = 0;
  bool flag = false;
  float height = 0;
  float width = 0;
};

std::optional<SelectedEquation> FindSelectedEquation(PluginContext& context) {
  SelectedEquation eq;
  if (!QXSuiteASB(context).GetSelectedEquationRef(eq.item)) return std::nullopt;
  // Only an equation anchored in text carries a baseline shift.
  const std::optional<double> shift = context.host.BaselineShift(eq.item);
  if (!shift) return std::nullopt;
  eq.shift = *shift;
  const std::optional<std::string> text = CreateEquationEPSStream(context.host, eq.item, limits::kMaxPlugInFileBytes);
  if (!text) return std::nullopt;
  pagehost::PageRect box;
  GetBaselineInfo(std::string_view(*text), box, eq.baseline, eq.flag);
  eq.height = static_cast<float>(std::fabs(box.bottom - box.top));
  eq.width = static_cast<float>(std::fabs(box.right - box.left));
  return eq;
}

// The shift a position gives, when the host can apply it.
std::optional<double> ShiftFor(double position, const SelectedEquation& eq) {
  const double shift = position - eq.height;
  if (!std::isfinite(shift) || std::fabs(shift) > kMaxBaselineShiftPoints) return std::nullopt;
  return shift;
}

std::string ParentFolderOfPath(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::path(path).parent_path(), ignored).string();
}

// Whether the plug-in may write this file: an equation EPS in one of the
// folders it keeps results in. A path taken from a document may name any
// file the user can write.
bool IsWritableResultFile(const PluginContext& context, const std::string& path) {
  if (!IsEquationEpsFile(path)) return false;
  const std::string parent = ParentFolderOfPath(path);
  std::string folder;
  if (GetQuorvitexDataDirectoryPathName(folder) && ParentFolderOfPath(folder + "/x") == parent) return true;
  return GetEqdbDir(context, folder, false) && ParentFolderOfPath(folder + "/x") == parent;
}

}  // namespace

std::string FormatPoints(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kShownDigits);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParsePoints(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

void ShiftBaselineDialogController::InitializeDialogFields(ui::LWindow& dialog) {
  const std::optional<SelectedEquation> eq = FindSelectedEquation(m_Context);
  if (!eq) return;
  SetText(dialog, kPosition, FormatPoints(eq->height + eq->shift));
  SetText(dialog, kBaselineText, FormatPoints(eq->baseline) + kPointUnit);
  SetText(dialog, kHeightText, FormatPoints(eq->height) + kPointUnit);
  SetText(dialog, kWidthText, FormatPoints(eq->width) + kPointUnit);
  SetFlag(dialog, kShowBaseline, eq->flag);
  m_ShowBaseline = eq->flag ? 1 : 0;
}

ui::PaneIDT ShiftBaselineDialogController::ValidateDialogFields(ui::LWindow& dialog) {
  const std::optional<SelectedEquation> eq = FindSelectedEquation(m_Context);
  if (!eq) return pagehost::kNoInvalidWidgets;  // nothing will be applied
  const std::optional<double> position = ParsePoints(TextOf(dialog, kPosition));
  if (position && ShiftFor(*position, *eq)) return pagehost::kNoInvalidWidgets;
  showMessage(m_Context.host, kKeyPositionNotNumber);
  return kPosition;
}

void ShiftBaselineDialogController::ApplyDialogFields(ui::LWindow& dialog) {
  const std::optional<double> position = ParsePoints(TextOf(dialog, kPosition));
  const std::optional<SelectedEquation> eq = FindSelectedEquation(m_Context);
  if (!position || !eq) return;
  const std::optional<double> shift = ShiftFor(*position, *eq);
  if (!shift) return;
  pagehost::PageHost& host = m_Context.host;
  if (!host.BeginCommandSequence(eq->item.document, host.Translate(kKeyShiftBaselineCmd))) return;
  m_Written.reset();
  const std::int16_t show = IsOn(dialog, kShowBaseline) ? 1 : 0;
  const bool flagDone = show == m_ShowBaseline || SetShiftBaselineFlag(eq->item, show) == 1;
  if (flagDone && host.SetBaselineShift(eq->item, *shift)) {
    host.EndCommandSequence();
    return;
  }
  host.AbortCommandSequence();
  RestoreWrittenFile();
}

void ShiftBaselineDialogController::RestoreWrittenFile() {
  if (!m_Written) return;
  if (m_Written->before)
    saveEPSFile(m_Written->path, *m_Written->before);
  else
    std::filesystem::remove(m_Written->path);
  m_Written.reset();
}

bool ShiftBaselineDialogController::ReadEPSFromStreamWriteInFile(const pagehost::ItemRef& item,
                                                                 const std::string& file) {
  const std::optional<std::string> text = CreateEquationEPSStream(m_Context.host, item, limits::kMaxPlugInFileBytes);
  return text && saveEPSFile(file, *text);
}

std::int32_t ShiftBaselineDialogController::SetPageItemDisplayPerformance(const pagehost::ItemRef& item) {
  // Placed EPS files are always drawn from their own data here, so an item
  // that shows a file needs no change of display quality.
  const bool shows = GetEquationLinkUtil(m_Context.host, item).IsValid() || m_Context.host.LinkOf(item).has_value();
  return shows ? 0 : 1;
}

std::int16_t ShiftBaselineDialogController::SetShiftBaselineFlag(const pagehost::ItemRef& item, std::int16_t show) {
  pagehost::PageHost& host = m_Context.host;
  const pagehost::ItemRef graphic = GetEquationLinkUtil(host, item);
  if (!graphic.IsValid()) return 1;
  const std::optional<pagehost::LinkInfo> link = host.LinkOf(graphic);
  if (!link) return 1;
  std::string file = link->path;
  if (!IsWritableResultFile(m_Context, file)) {
    const std::optional<std::string> made = MakeResultFilePath(m_Context);
    if (!made) return 0;
    file = *made;
  }
  const std::optional<std::string> before = ReadEPS(file, limits::kMaxPlugInFileBytes);
  if (!ReadEPSFromStreamWriteInFile(item, file)) return 0;
  m_Written = WrittenFile{file, before};
  const auto fail = [this] {
    RestoreWrittenFile();
    return std::int16_t{0};
  };
  if (link->state == pagehost::LinkState::kEmbedded) {
    if (!host.UnembedLink(graphic, file)) return fail();
  } else if (file != link->path && !host.Relink(graphic, file)) {
    return fail();
  }
  const std::int16_t result = SetBaselineFlag(m_Context, item, file, show);
  if (result != 1 || ProcessEmbedLink(m_Context, item) != 0) return fail();
  if (show == 1 && SetPageItemDisplayPerformance(item) != 0) return fail();
  return result;
}

void ShiftBaselineDialogObserver::AutoAttach(ui::LWindow& dialog) { AttachTo(dialog, kReset); }

void ShiftBaselineDialogObserver::AutoDetach(ui::LWindow& dialog) { DetachFrom(dialog, kReset); }

void ShiftBaselineDialogObserver::Update(ui::LWindow& dialog, ui::PaneIDT widget) {
  if (widget != kReset) return;
  const std::optional<SelectedEquation> eq = FindSelectedEquation(m_Context);
  if (!eq) return;
  SetText(dialog, kPosition, FormatPoints(eq->baseline));
  SetFlag(dialog, kShowBaseline, 0);
}

bool RunShiftBaselineDialog(PluginContext& context) {
  ShiftBaselineDialogController controller(context);
  ShiftBaselineDialogObserver observer(context);
  return context.host.RunDialog(kShiftBaselineDialogId, controller, &observer);
}

}  // namespace vorne::qxplugin
