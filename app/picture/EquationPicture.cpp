#include "app/picture/EquationPicture.h"

#include "app/picture/PictureSizeLimit.h"
#include "app/view/CEqView.h"
#include "foundation/HString.h"
#include "foundation/HUnit.h"
#include "model/ViewRateScope.h"
#include "model/qxf/QxfWriter.h"
#include "platform/gfx/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace picture {

namespace {

// Above this copy scale a bitmap picture keeps its pixel count by lowering its resolution.
constexpr std::uint16_t kBitmapCopyRateLimit = 301;
constexpr double kBitmapResolutionPercent = 300;
// A copy is drawn at most eight times its view size.
constexpr double kMaxCopyFactor = 8;
constexpr double kFullViewRate = 100;
constexpr std::int32_t kMaxEquationPictureSide = std::numeric_limits<std::int16_t>::max();

// The display aids a picture switches off and gives back.
struct DisplayAids {
  explicit DisplayAids(const CEqn& e)
      : control(e.m_ShowControl),
        emptyBox(e.m_ShowEmptyBox),
        masterBaseline(e.m_ShowMasterBaseline),
        baseline(e.m_ShowBaseline),
        bounds(e.m_ShowBounds),
        frames(e.m_ShowFrames),
        masterCenterLine(e.m_ShowMasterCenterLine),
        centerLine(e.m_ShowCenterLine),
        boldLargeSymbol(e.m_ShowBoldLargeSymbol),
        maxWidthLine(e.m_ShowMaxWidthLine),
        nudgedParts(e.m_ShowNudgedParts),
        nestLevel(e.m_ShowNestLevel) {}
  void RestoreTo(CEqn& e) const {
    e.m_ShowControl = control;
    e.m_ShowEmptyBox = emptyBox;
    e.m_ShowMasterBaseline = masterBaseline;
    e.m_ShowBaseline = baseline;
    e.m_ShowBounds = bounds;
    e.m_ShowFrames = frames;
    e.m_ShowMasterCenterLine = masterCenterLine;
    e.m_ShowCenterLine = centerLine;
    e.m_ShowBoldLargeSymbol = boldLargeSymbol;
    e.m_ShowMaxWidthLine = maxWidthLine;
    e.m_ShowNudgedParts = nudgedParts;
    e.m_ShowNestLevel = nestLevel;
  }
  std::uint8_t control, emptyBox, masterBaseline, baseline, bounds, frames, masterCenterLine, centerLine,
      boldLargeSymbol, maxWidthLine, nudgedParts, nestLevel;
};

// Puts the equation's view rate, aids, work area and layout back on every exit.
class EquationRestore {
 public:
  explicit EquationRestore(CEqn& eqn) : eqn_(eqn), rate_(eqn), aids_(eqn), draw_(eqn.m_Draw) {}
  ~EquationRestore() {
    aids_.RestoreTo(eqn_);
    eqn_.m_Draw = draw_;
  }
  EquationRestore(const EquationRestore&) = delete;
  EquationRestore& operator=(const EquationRestore&) = delete;

 private:
  CEqn& eqn_;
  // Put back last, after the aids and the drawer, when its layout is made again.
  ViewRateKeeper rate_;
  DisplayAids aids_;
  CEqDraw* draw_;
};

std::int32_t Width(const HRect& r) { return r.right - r.left; }
std::int32_t Height(const HRect& r) { return r.bottom - r.top; }

}  // namespace

double ResolutionFactor(const PictureOptions& options) {
  if (options.resolutionDpi < kScreenDpi) return 1;
  if (options.useBitmapPict && options.copyRatePercent >= kBitmapCopyRateLimit)
    return options.resolutionDpi * kBitmapResolutionPercent / kScreenDpi / options.copyRatePercent;
  return static_cast<double>(options.resolutionDpi) / kScreenDpi;
}

double CopyFactor(const PictureOptions& options) {
  if (options.dragging) return 1;
  return std::min(options.copyRatePercent / kFullViewRate, kMaxCopyFactor);
}

std::optional<EquationPicture> eq_make_pictureForCAndP(CEqn& eqn, const std::string* qxf, const PictureOptions& options,
                                                       std::string& error, PictureParts parts, AfterPicture after) {
  if (!eqn.m_Root) {
    error = "there is no equation to picture";
    return std::nullopt;
  }
  std::string text;
  if (parts == PictureParts::kPixelsOnly) {
    // No clip comment carries the text.
  } else if (qxf) {
    text = *qxf;
  } else {
    HString whole;
    qxf::eq_save_all(eqn, whole);
    text.assign(whole.text(), static_cast<std::size_t>(whole.length()));
  }

  const double s = ResolutionFactor(options), r = CopyFactor(options);
  const auto viewRate = static_cast<std::int16_t>(kFullViewRate * s * r);
  if (viewRate <= 0) {
    error = "the picture's scale is too small";
    return std::nullopt;
  }
  std::optional<EquationRestore> restore;
  if (after == AfterPicture::kRestoreEquation) restore.emplace(eqn);
  eqn.eq_hide_display_aids();
  eqn.m_CalcViewRate = viewRate;
  eqn.eq_set_view_rate(viewRate);

  HRect frame, bounds;
  eqn.eq_get_all_frame(frame, bounds);
  // The drawing starts at x = 0 and is as wide as the frame and the ink together.
  const std::int32_t shiftX = -frame.left;
  const std::int32_t unionWidth = std::max(frame.right, bounds.right) - std::min(frame.left, bounds.left);
  HRect drawing{0, frame.top, unionWidth, frame.bottom};
  HRect ink{bounds.left + shiftX, bounds.top, bounds.right + shiftX, bounds.bottom};
  long baselineY = drawing.top + eqn.m_Root->m_Baseline;

  const double marginScale = s * r;
  const auto left = static_cast<std::int32_t>(eqn.getBoundingBoxLeftMargin(kUnitPoint) * marginScale);
  const auto top = static_cast<std::int32_t>(eqn.getBoundingBoxTopMargin(kUnitPoint) * marginScale);
  const auto right = static_cast<std::int32_t>(std::lround(eqn.getBoundingBoxRightMargin(kUnitPoint) * marginScale));
  const auto bottom = static_cast<std::int32_t>(std::lround(eqn.getBoundingBoxBottomMargin(kUnitPoint) * marginScale));
  const HRect pictureFrame = options.useMinimumBoundingBox
                                 ? HRect{ink.left, ink.top, ink.right + right + left, ink.bottom + bottom + top}
                                 : HRect{0, drawing.top, drawing.right + right + left, drawing.bottom + bottom + top};
  baselineY += top;
  const std::int32_t width = Width(pictureFrame), height = Height(pictureFrame);
  if (width <= 0 || height <= 0 || width > kMaxEquationPictureSide || height > kMaxEquationPictureSide ||
      pictureFrame.left < -kMaxEquationPictureSide || pictureFrame.top < -kMaxEquationPictureSide ||
      pictureFrame.right > kMaxEquationPictureSide || pictureFrame.bottom > kMaxEquationPictureSide) {
    error = width <= 0 || height <= 0 ? std::string("the equation has nothing to draw")
                                      : "the equation is too large for a picture (" + std::to_string(width) + " by " +
                                            std::to_string(height) + " pixels; a side may have at most " +
                                            std::to_string(kMaxEquationPictureSide) + ")";
    return std::nullopt;
  }
  if (std::int64_t{width} * height > vorne::limits::kMaxPicturePixels) {
    error = PictureTooLarge(width, height);
    return std::nullopt;
  }

  vorne::CairoCanvas image(width, height);
  if (!image.Valid()) {
    error = "no image of that size can be made";
    return std::nullopt;
  }
  {
    CEqView view(&image, &eqn);
    eqn.m_WorkRect = HRect{0, 0, width, height};
    // The root's frame lands at the drawing's place, moved in by the left and top margins.
    const HRect& root = eqn.m_Root->m_Frame;
    const std::int32_t rootX = root.left + shiftX + left - pictureFrame.left;
    const std::int32_t rootY = root.top + top - pictureFrame.top;
    view.m_ScrollX = view.m_DrawnScrollX = root.left - rootX;
    view.m_ScrollY = view.m_DrawnScrollY = root.top - rootY;
    // One whole drawing: nothing is updated later, so it goes straight into the image.
    view.m_DirectDraw = true;
    view.m_DrawsSelection = false;
    view.eq_draw_equation(1);
  }

  EquationPicture picture;
  picture.frame =
      vorne::Rect{static_cast<std::int16_t>(pictureFrame.top), static_cast<std::int16_t>(pictureFrame.left),
                  static_cast<std::int16_t>(pictureFrame.bottom), static_cast<std::int16_t>(pictureFrame.right)};
  picture.resolutionDpi = static_cast<std::uint16_t>(kScreenDpi * s);
  picture.pixels = raster::RasterOf(image);
  if (parts == PictureParts::kPixelsOnly) {
    if (!picture.pixels.Empty()) return picture;
    error = "the picture cannot be recorded";
    return std::nullopt;
  }
  const CommentGeometry geometry{pictureFrame, baselineY, static_cast<long>(s), options.baselineShiftTenths};
  picture.comments = MakeQuorvitexPicComment(geometry, text);
  std::optional<std::string> bytes =
      raster::MakePictureBytes(picture.frame, picture.resolutionDpi, picture.comments, picture.pixels);
  if (!bytes) {
    error = "the picture cannot be recorded";
    return std::nullopt;
  }
  picture.bytes = std::move(*bytes);
  return picture;
}

}  // namespace picture
