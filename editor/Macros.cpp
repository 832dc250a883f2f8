// Macros: a piece of an equation kept for reuse as its equation text, a
// picture that shows it and carries the same text in a picture comment, and
// a name made from the front window's title.
#include "editor/CEqEdit.h"
#include "editor/EquationPictureMaker.h"
#include "editor/MathClipFiles.h"
#include "editor/SelectionText.h"
#include "export/codec/SixBitText.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "model/EqTree.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Picture comments that carry the macro's text and its baseline.
constexpr std::int16_t kMacroCommentKind = 100;
constexpr std::string_view kClipCommentStart = "QXCL35##########";
constexpr std::string_view kClipCommentEnd = "##########";
// A picture comment's length field is a signed 16-bit number.
constexpr std::size_t kLongestPictureComment = 32767;
// The baseline comment: four signature bytes, two zero bytes, the baseline
// value (16 bits, least significant byte first), six zero bytes.
constexpr std::uint8_t kBaselineSignature[] = {0x72, 0x70, 0x78, 0xB7};
constexpr std::size_t kBaselineCommentBytes = 14;
constexpr std::size_t kBaselineValueAt = 6;
// The baseline is recorded in eighths of a layout unit of the frame.
constexpr std::int32_t kBaselineDivisor = 8;

// The clip comment of `text`; nothing when it cannot be compressed or does
// not fit one picture comment.
std::optional<raster::PictureComment> ClipComment(const std::string& text) {
  HStHandle zipped(zip(text.data(), static_cast<long>(text.size())));
  if (!zipped.Get()) return std::nullopt;
  const std::string_view block(*zipped.Get(), static_cast<std::size_t>(get_handle_size(zipped.Get())));
  const std::string encoded = SixBitPlainText(block);
  if (kClipCommentStart.size() + encoded.size() + kClipCommentEnd.size() > kLongestPictureComment) return std::nullopt;
  raster::PictureComment comment;
  comment.kind = kMacroCommentKind;
  comment.data.assign(kClipCommentStart.begin(), kClipCommentStart.end());
  comment.data.insert(comment.data.end(), encoded.begin(), encoded.end());
  comment.data.insert(comment.data.end(), kClipCommentEnd.begin(), kClipCommentEnd.end());
  return comment;
}

raster::PictureComment BaselineComment(const HRect& frame, const HRect& bounds, std::int32_t baseline) {
  raster::PictureComment comment;
  comment.kind = kMacroCommentKind;
  comment.data.assign(kBaselineCommentBytes, 0);
  std::copy(std::begin(kBaselineSignature), std::end(kBaselineSignature), comment.data.begin());
  // Integer division rounds toward zero.
  const auto value = static_cast<std::int16_t>((bounds.bottom - (frame.top + baseline)) / kBaselineDivisor);
  const auto bits = static_cast<std::uint16_t>(value);
  comment.data[kBaselineValueAt] = static_cast<std::uint8_t>(bits & 0xFF);
  comment.data[kBaselineValueAt + 1] = static_cast<std::uint8_t>(bits >> 8);
  return comment;
}

}  // namespace

std::optional<std::string> CEqEdit::ed_eqn_to_pict(CEq* node, const std::string* data) {
  EquationPictureMaker* maker = ed_picture_maker();
  if (!node || !maker) return std::nullopt;
  HRect frame, bounds;
  eq_get_frame_nudge(node, frame, bounds);
  std::vector<raster::PictureComment> comments;
  if (data) {
    std::optional<raster::PictureComment> clip = ClipComment(*data);
    // A macro whose text does not fit its picture is refused: the picture
    // alone must give the equation back.
    if (!clip) return std::nullopt;
    comments.push_back(std::move(*clip));
  }
  comments.push_back(BaselineComment(frame, bounds, node->m_Baseline));
  return maker->NodePicture(*this, node, bounds, comments);
}

bool CEqEdit::ed_make_macro(std::string& data, std::string& picture, short rate) {
  data.clear();
  picture.clear();
  if (!m_BlockOn) return false;
  std::optional<std::string> text = ed_selection_text(*this);
  if (!text) return false;
  CEq* tree = qxf::eq_load(*this, text->c_str(), EQSIZE_FULL).root;
  if (!tree) return false;
  const std::int16_t viewRate = m_ViewRate, calcViewRate = m_CalcViewRate;
  m_ViewRate = m_CalcViewRate = rate;
  eq_calc_all(tree);
  std::optional<std::string> made = ed_eqn_to_pict(tree, &*text);
  m_ViewRate = viewRate;
  m_CalcViewRate = calcViewRate;
  eq_dispose_all(tree);
  if (!made) return false;
  data = std::move(*text);
  picture = std::move(*made);
  return true;
}

bool CEqEdit::do_add_macro(short rate) {
  std::string data, picture;
  if (!ed_make_macro(data, picture, rate)) return false;
  const qxf::QxfEnvironment& environment = qxf::CurrentEnvironment();
  if (!environment.hasFrontWindow) return false;
  // The smallest number that no macro has as the suffix of this title.
  auto taken = [](const std::string& name) {
    for (long i = 0; i < m_EqMacroHotKey.Count(); ++i)
      if (m_EqMacroHotKey.Get(i)->name == name) return true;
    return false;
  };
  std::string name;
  for (long number = 1;; ++number) {
    const std::string suffix = "-" + std::to_string(number);
    // A long title gives way to the suffix, so that every number makes a new
    // name that also survives the clip file's 31 bytes.
    name = ClipNameForFile(
               ClipNameForFile(environment.frontWindowTitle).substr(0, clipfile::kLongestName - suffix.size())) +
           suffix;
    if (!taken(name)) break;
  }
  m_EqMacroHotKey.Append(MacroEntry{HOTKEY{}, std::move(data), std::move(picture), std::move(name)});
  return true;
}
