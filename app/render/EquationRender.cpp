#include "app/render/EquationRender.h"

#include "app/picture/PictureSizeLimit.h"
#include "app/view/CEqView.h"
#include "model/CEqPref.h"
#include "model/EqTree.h"
#include "model/NodeBudget.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/FileReplace.h"
#include "platform/core/Memory.h"
#include "platform/core/Limits.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>

namespace vorne {

void PrepareEquationTables() {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
}

namespace {

constexpr const char* kOutOfMemory = "not enough memory to lay out and draw the equation";

RenderedEquation DrawEquationText(const std::string& text, short rate) {
  RenderedEquation out;
  if (rate < kMinRenderRate || rate > kMaxRenderRate) {
    out.error = "the view rate must lie between 25 and 3200";
    return out;
  }
  if (text.size() > limits::kMaxEquationTextBytes) {
    out.error = "the equation text is too large";
    return out;
  }
  auto eqn = std::make_unique<CEqn>();
  eqn->m_ViewRate = rate;
  eqn->m_CalcViewRate = rate;
  qxf::QxfReport report;
  qxf::QxfLoaded loaded;
  CEq* root = nullptr;
  {
    // Counted while the tree grows: layout and drawing need about 1.5 KB a
    // node, so a huge text is refused before it costs that.
    NodeBudgetScope budget(limits::kMaxEquationNodes);
    loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
    root = loaded.root;
    if (budget.Exceeded()) {
      if (root) eq_dispose_all(root);
      out.error = "the equation has more than " + std::to_string(limits::kMaxEquationNodes) + " nodes";
      return out;
    }
  }
  if (!root) {
    out.error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                    : "not a valid equation text";
    return out;
  }
  // A picture of what was left after the reader dropped content would be
  // passed off as the equation.
  if (const std::size_t dropped = qxf::ContentAlerts(*eqn, text, report); dropped != 0) {
    eq_dispose_all(root);
    out.error = "the equation text holds content that cannot be read (" + std::to_string(dropped) +
                " part(s) unknown, damaged or nested too deeply)";
    return out;
  }
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->eq_hide_display_aids();
  eqn->m_ViewRate = rate;
  eqn->m_CalcViewRate = rate;
  eqn->SetContent(root, 1);
  const HRect& f = eqn->m_Root->m_Frame;
  const long width = std::labs(f.right - f.left), height = std::labs(f.bottom - f.top);
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    out.error = "the equation has no drawable size";
    return out;
  }
  if (std::int64_t{width} * height > limits::kMaxPicturePixels) {
    out.error = picture::PictureTooLarge(width, height);
    return out;
  }
  auto image = std::make_unique<CairoCanvas>(static_cast<int>(width), static_cast<int>(height));
  if (!image->Valid()) {
    out.error = "no image of that size can be made";
    return out;
  }
  {
    CEqView view(image.get(), eqn.get());
    // One whole drawing, never updated: it goes straight into the image,
    // without the offscreen pair that incremental redraws need.
    eqn->m_WorkRect = HRect{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    view.m_DirectDraw = true;
    view.m_ScrollX = f.left;
    view.m_ScrollY = f.top;
    view.m_DrawnScrollX = f.left;
    view.m_DrawnScrollY = f.top;
    view.eq_draw_equation(1);
  }
  out.image = std::move(image);
  return out;
}

}  // namespace

RenderedEquation RenderEquationText(const std::string& text, short rate) {
  // Layout and drawing go on past a refused allocation with a part missing;
  // a picture made so is not the equation, so any refusal fails the render.
  const unsigned long refusedBefore = RefusedAllocationCount();
  RenderedEquation out;
  try {
    out = DrawEquationText(text, rate);
  } catch (const std::bad_alloc&) {
    out = RenderedEquation{};
  } catch (unsigned int) {  // the foundation's refusal
    out = RenderedEquation{};
  }
  if (RefusedAllocationCount() != refusedBefore || (!out.image && out.error.empty())) {
    out.image.reset();
    out.error = kOutOfMemory;
  }
  return out;
}

std::string RenderEquationFile(const std::string& inPath, const std::string& outPath, short rate) {
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return inPath + ": cannot be read";
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits::kMaxEquationTextBytes) return inPath + ": the equation text is too large";
  }
  if (in.bad()) return inPath + ": cannot be read";
  RenderedEquation r = RenderEquationText(text, rate);
  if (!r.image) return inPath + ": " + r.error;
  std::string png;
  if (!r.image->EncodePng(png)) return outPath + ": the image cannot be encoded";
  if (const std::string reason = ReplaceFileContents(outPath, png); !reason.empty())
    return outPath + ": the image cannot be written: " + reason;
  return {};
}

}  // namespace vorne
