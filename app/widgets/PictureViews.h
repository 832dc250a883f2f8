#pragma once
// Views that show pictures, drawn scaled into their frame: one picture
// handed to the view (which owns it), or one of a numbered series of the
// program's pictures chosen by an index.
#include "platform/gfx/PngImage.h"
#include "platform/ui/Pane.h"

#include <memory>

namespace vorne::widgets {

class HPictureRsrcView : public ui::LPane {
 public:
  explicit HPictureRsrcView(const ui::PaneDescription& description) : LPane(description) {}

  // Takes the picture (the previous one goes, unless it is the same); the
  // view is not redrawn.
  void SetPictureHandle(std::unique_ptr<PngImage> picture);
  const PngImage* Picture() const { return m_Picture.get(); }

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;

 private:
  std::unique_ptr<PngImage> m_Picture;
};

// The description's first class number is the base picture number (0: the
// view draws nothing).
class HPictureView : public ui::LPane {
 public:
  explicit HPictureView(const ui::PaneDescription& description);

  std::int16_t BaseID() const { return m_BaseId; }
  std::int16_t ViewIndex() const { return m_ViewIndex; }
  void SetViewIndex(std::int16_t index);
  // The picture number drawn now, none when nothing is drawn.
  std::optional<int> ShownPicture() const;

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;

 private:
  std::int16_t m_BaseId = 0;
  bool m_Draws = false;
  std::int16_t m_ViewIndex = 0;
};

}  // namespace vorne::widgets
