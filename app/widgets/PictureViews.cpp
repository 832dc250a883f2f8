/*
 * Draws pictures stretched over the whole pane after erasing it. One view keeps the picture it is
 * handed; the other keeps only a base number and an index and looks the picture up at every draw,
 * so a new index needs just a refresh.
 */
#include "app/widgets/PictureViews.h"

#include "app/widgets/ProgramPictures.h"
#include "platform/gfx/CairoCanvas.h"

namespace vorne::widgets {

namespace {

void DrawFilling(CairoCanvas& image, const PngImage* picture) {
  const Rect whole = image.PortRect();
  image.EraseRect(whole);
  if (picture) picture->DrawScaled(image, whole);
}

}  // namespace

void HPictureRsrcView::SetPictureHandle(std::unique_ptr<PngImage> picture) {
  // Handing the view its own picture again must not free it.
  if (picture && picture.get() == m_Picture.get()) {
    // Two owners hold one object here. Moving would delete it and leave the view a dangling
    // pointer, so the argument gives up its claim.
    static_cast<void>(picture.release());
    return;
  }
  m_Picture = std::move(picture);
}

void HPictureRsrcView::DrawImage(CairoCanvas& image) { DrawFilling(image, m_Picture.get()); }

HPictureView::HPictureView(const ui::PaneDescription& description) : LPane(description) {
  if (!description.classData.empty()) m_BaseId = static_cast<std::int16_t>(description.classData.front());
  m_Draws = m_BaseId != 0;
}

void HPictureView::SetViewIndex(std::int16_t index) {
  m_ViewIndex = index;
  Refresh();
}

std::optional<int> HPictureView::ShownPicture() const {
  if (!m_Draws) return std::nullopt;
  // Readable means that the file really loads, so a shown picture is read here and again in
  // DrawImage.
  return ChooseIndexedPicture(m_BaseId, m_ViewIndex,
                              [](int number) { return ProgramPictures::Read(number) != nullptr; });
}

void HPictureView::DrawImage(CairoCanvas& image) {
  const std::optional<int> number = ShownPicture();
  const std::unique_ptr<PngImage> picture = number ? ProgramPictures::Read(*number) : nullptr;
  DrawFilling(image, picture.get());
}

}  // namespace vorne::widgets
