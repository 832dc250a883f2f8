/*
 * Carries data from the pane where a drag starts to the pane it is dropped on. StartDrag lists the
 * item as running while the back end tracks it, and ResolveDragToken finds it again by its random
 * token. A target reads the data through DropData, which filters flavors and sizes, while the Drop
 * functions pass each stage to the pane's LDropArea. Data makers, readers and drop handlers run
 * inside Guarded, so an exception in one of them turns into a refusal.
 */
#include "platform/ui/Drag.h"

#include "platform/core/Limits.h"
#include "platform/ui/Pane.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <exception>
#include <random>

namespace vorne::ui {

namespace {

// Long enough that no other program guesses a live drag's name.
constexpr std::size_t kTokenBytes = 16;

// Takes one value from the device for each byte and keeps its low eight bits.
FlavorBytes NewToken() {
  std::random_device device;
  FlavorBytes token(kTokenBytes);
  for (std::uint8_t& byte : token) byte = static_cast<std::uint8_t>(device());
  return token;
}

// The drags this process runs now, innermost last (a drop handler may start
// another drag while one runs).
std::vector<const DragItem*>& RunningDrags() {
  static std::vector<const DragItem*> drags;
  return drags;
}

bool WithinLimit(const FlavorBytes& bytes) { return bytes.size() <= limits::kMaxScrapFlavorBytes; }

// A drop handler's failure ends the drop; it never reaches the toolkit.
template <typename Call>
auto Guarded(const char* what, Call call, decltype(call()) failed) -> decltype(call()) {
  try {
    return call();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorne: %s failed: %s\n", what, e.what());
  } catch (...) {
    std::fprintf(stderr, "vorne: %s failed\n", what);
  }
  // Both handlers come down to here, so the caller gets the value it named for failure.
  return failed;
}

}  // namespace

DragImage DragImageOf(const CairoCanvas& picture, const Rect& area) {
  DragImage image;
  cairo_surface_t* surface = picture.Surface();
  if (!surface) return image;
  // Pending drawing has to reach the surface's memory before its pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  // Cuts the area to the picture: left -5 and right 20 on a picture 10 pixels wide become 0 and
  // 10. An area wholly outside leaves the image empty.
  const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
  const int right = std::min<int>(area.right, width), bottom = std::min<int>(area.bottom, height);
  if (right <= left || bottom <= top) return image;
  image.width = right - left;
  image.height = bottom - top;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // The stride is the distance between rows in bytes and can exceed width times 4; the copy is
  // packed without such gaps.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // In a format without alpha, such as RGB24, the top byte means nothing, so it is set to opaque;
  // ARGB32 pixels keep their own alpha.
  const std::uint32_t opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 ? 0u : 0xFF000000u;
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(top + y) * stride) + left;
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) out[x] = row[x] | opaque;
  }
  return image;
}

// DropData::HasFlavor hides these types when the drag comes from outside this program.
bool IsProgramOwnFlavor(DragFlavor type) {
  return type == kFlavorEquationDrag || type == kFlavorButton || type == kFlavorClip || type == kFlavorColor;
}

// The flavors sit behind a pointer, which lets the const FlavorData store what it has made.
DragItem::DragItem() : m_Flavors(std::make_shared<std::vector<std::pair<DragFlavor, Flavor>>>()), m_Token(NewToken()) {}

void DragItem::AddFlavor(DragFlavor type, FlavorBytes bytes) {
  Flavor flavor;
  flavor.bytes = std::move(bytes);
  flavor.made = true;
  // Adding a type again replaces its data but leaves its place in m_Order, so no type is listed
  // twice.
  for (auto& [t, f] : *m_Flavors)
    if (t == type) {
      f = std::move(flavor);
      return;
    }
  m_Flavors->emplace_back(type, std::move(flavor));
  m_Order.push_back(type);
}

void DragItem::AddPromisedFlavor(DragFlavor type, FlavorMaker make) {
  Flavor flavor;
  // Only the maker is kept; FlavorData runs it when the data is first asked for.
  flavor.make = std::move(make);
  for (auto& [t, f] : *m_Flavors)
    if (t == type) {
      f = std::move(flavor);
      return;
    }
  m_Flavors->emplace_back(type, std::move(flavor));
  m_Order.push_back(type);
}

bool DragItem::HasFlavor(DragFlavor type) const {
  return std::find(m_Order.begin(), m_Order.end(), type) != m_Order.end();
}

std::optional<FlavorBytes> DragItem::FlavorData(DragFlavor type) const {
  for (auto& [t, f] : *m_Flavors) {
    if (t != type) continue;
    if (!f.made) {
      // Marked before the maker runs, so a maker that fails is not tried again and one that asks
      // for its own flavor does not recurse.
      f.made = true;
      if (f.make) f.bytes = Guarded("making drag data", f.make, std::optional<FlavorBytes>{});
      // Releases whatever the maker had captured.
      f.make = nullptr;
    }
    if (!f.bytes || !WithinLimit(*f.bytes)) return std::nullopt;
    return f.bytes;
  }
  return std::nullopt;
}

DragEnd StartDrag(LPane& source, DragItem& item) {
  item.m_Source = &source;
  std::vector<const DragItem*>& running = RunningDrags();
  // Listed before tracking begins, so a drop that arrives during the drag can resolve the token.
  running.push_back(&item);
  const DragEnd end = Guarded(
      "the drag", [&] { return CurrentUiBackEnd().TrackDrag(source, item); }, DragEnd::kRefused);
  // Reached even when tracking throws, because Guarded has caught the exception; otherwise the
  // list would keep a pointer to an item that may be gone.
  running.erase(std::find(running.begin(), running.end(), &item));
  return end;
}

// Only running drags are searched, so the token of a finished one gives null.
const DragItem* ResolveDragToken(const FlavorBytes& token) {
  for (const DragItem* item : RunningDrags())
    if (item->Token() == token) return item;
  return nullptr;
}

DropData::DropData(std::vector<DragFlavor> offered, Reader read, bool fromThisProgram)
    : m_Offered(std::move(offered)), m_Read(std::move(read)), m_FromThisProgram(fromThisProgram) {}

// The reader holds the item by reference, so the item must outlive the DropData made from it.
DropData DropData::OfItem(const DragItem& item) {
  DropData data(
      item.Flavors(), [&item](DragFlavor type) { return item.FlavorData(type); }, true);
  data.m_Item = &item;
  return data;
}

bool DropData::HasFlavor(DragFlavor type) const {
  if (IsProgramOwnFlavor(type) && !m_FromThisProgram) return false;
  return std::find(m_Offered.begin(), m_Offered.end(), type) != m_Offered.end();
}

std::optional<FlavorBytes> DropData::FlavorData(DragFlavor type) const {
  // Going through HasFlavor keeps types that are hidden or were not offered from reaching the
  // reader.
  if (!HasFlavor(type) || !m_Read) return std::nullopt;
  std::optional<FlavorBytes> bytes = Guarded(
      "reading a drop", [&] { return m_Read(type); }, std::nullopt);
  // Checked here as well, since data from another program has not passed through
  // DragItem::FlavorData.
  if (!bytes || !WithinLimit(*bytes)) return std::nullopt;
  return bytes;
}

bool DropEnter(LPane& pane, const DropData& data) {
  auto* area = dynamic_cast<LDropArea*>(&pane);
  if (!area) return false;
  return Guarded(
      "a drop",
      [&] {
        // An area that refuses the item is never entered, so it has nothing to undo.
        if (!area->ItemIsAcceptable(data)) return false;
        area->EnterDropArea(data);
        return true;
      },
      false);
}

void DropMove(LPane& pane, const DropData& data, Point local) {
  // The comma expression gives the void call a value, which Guarded needs to return.
  if (auto* area = dynamic_cast<LDropArea*>(&pane))
    Guarded(
        "a drop", [&] { return (area->InsideDropArea(data, local), true); }, false);
}

void DropLeave(LPane& pane) {
  if (auto* area = dynamic_cast<LDropArea*>(&pane))
    Guarded(
        "a drop", [&] { return (area->LeaveDropArea(), true); }, false);
}

bool DropReceive(LPane& pane, const DropData& data, const DropPlace& place) {
  auto* area = dynamic_cast<LDropArea*>(&pane);
  if (!area) return false;
  DropPlace at = place;
  const DragItem* item = data.Item();
  LWindow* window = pane.GetWindow();
  // Worked out here, replacing whatever the caller put in. It is true only for an item of this
  // process whose source pane lies in the same window as this one; a pane without a window gives
  // false.
  at.insideSenderWindow = window && item && item->Source() && item->Source()->GetWindow() == window;
  // Acceptance is asked again, as the answer may have changed since the drag entered.
  const bool done = Guarded(
      "a drop", [&] { return area->ItemIsAcceptable(data) && area->ReceiveDragItem(data, at); }, false);
  // The area is left whether it took the item, refused it or threw, so it can clear what it showed
  // on entry.
  DropLeave(pane);
  return done;
}

// A whole drop in one call: enter, move, then receive, which also leaves. A refusal on entry ends
// it with no further calls.
bool DropOnto(LPane& pane, const DropData& data, const DropPlace& place) {
  if (!DropEnter(pane, data)) return false;
  DropMove(pane, data, place.where);
  return DropReceive(pane, data, place);
}

}  // namespace vorne::ui
