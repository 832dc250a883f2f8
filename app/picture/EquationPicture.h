#pragma once
// The picture of a whole equation, as copying, dragging, saving and the
// picture exports use it: drawn without guides at the picture's view rate,
// with the bounding-box margins around it, on white or the equation's
// background colour, carrying the three picture comments. The drawing is
// recorded as its bitmap.
#include "app/picture/PictureComments.h"
#include "export/raster/PictFile.h"
#include "export/raster/RasterImage.h"
#include "model/CEqn.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace picture {

// The options a picture is made with.
struct PictureOptions {
  std::uint16_t resolutionDpi = 72;      // "Image resolution info"
  bool useBitmapPict = true;             // "Use Bitmap PICT"
  bool whiteBackground = true;           // "White Background"
  bool useMinimumBoundingBox = false;    // "Use Minimum Bounding Box"
  std::int16_t baselineShiftTenths = 0;  // "Shift default baseline in PICT"
  std::uint16_t copyRatePercent = 100;   // the copy scale preference
  bool dragging = false;                 // the mouse button is down
};

// The screen's resolution: a picture at this many dots per inch is drawn at view rate 100.
inline constexpr std::uint16_t kScreenDpi = 72;

// The resolution factor s and the copy factor r of the options.
double ResolutionFactor(const PictureOptions& options);
double CopyFactor(const PictureOptions& options);

struct EquationPicture {
  vorne::Rect frame;
  std::uint16_t resolutionDpi = kScreenDpi;
  std::vector<raster::PictureComment> comments;
  raster::RasterImage pixels;  // the picture drawn on white, frame-sized
  std::string bytes;           // the picture in the PICT format
};

// What a picture is made of. The bitmap files encode its pixels alone; the
// picture format and the clipboard need the comments and the recording too,
// which cost a save and a compression of the equation's text.
enum class PictureParts { kWhole, kPixelsOnly };

// What becomes of the equation once it is drawn. An equation thrown away
// after its picture needs no third layout to put its view rate and aids back.
enum class AfterPicture { kRestoreEquation, kLeaveAsDrawn };

// The picture of `eqn` (laid out), whose clip comment holds `qxf` or, when
// it is null, the equation's whole text. With kPixelsOnly the comments and
// the recording are left empty. The equation's view rate, display aids and
// layout are restored before returning. Nothing, with `error` set, when no
// picture can be made. With kLeaveAsDrawn the equation keeps the picture's
// rate, hidden aids and layout instead.
std::optional<EquationPicture> eq_make_pictureForCAndP(CEqn& eqn, const std::string* qxf, const PictureOptions& options,
                                                       std::string& error, PictureParts parts = PictureParts::kWhole,
                                                       AfterPicture after = AfterPicture::kRestoreEquation);

}  // namespace picture
