/*
 * Checks and unpacks what a plug-in sends before the editor acts on it. The decoders bound length
 * and character set first, then expand the 6-bit text into a handle and copy its bytes into a
 * string; a null handle becomes an empty optional. Style-set names pass a check of their form
 * before the style-set folder is searched.
 */
#include "app/link/LinkPayloads.h"

#include "editor/CStyleSetManager.h"
#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEditorText.h"
#include "platform/core/Memory.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vorne::pluginlink {

namespace {

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // in lead position, such as 0x80, fits no pattern and gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (int k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> DecodeEquationPayload(const std::string* payload) {
  if (!payload || payload->empty() || payload->size() > kMaxQxf6bitChars || !IsAscii(*payload)) return std::nullopt;
  HStHandle expanded(Convert6bitWeb2QXFData(payload->data(), static_cast<long>(payload->size())));
  if (!expanded.Get()) return std::nullopt;
  const char* bytes = *expanded.Get();
  const std::size_t size = static_cast<std::size_t>(get_handle_size(expanded.Get()));
  // The text ends at the first null byte, or at the handle's size when there is none.
  return std::string(bytes, strnlen(bytes, size));
}

std::optional<std::string> DecodeImagePayload(const std::string* payload) {
  if (!payload || payload->size() <= kShortestImageData || payload->size() > kMaxData6bitChars || !IsAscii(*payload))
    return std::nullopt;
  HStHandle bytes(Decode6bitTo8bit(payload->data(), static_cast<long>(payload->size())));
  if (!bytes.Get()) return std::nullopt;
  // Picture bytes may contain zeros, so the handle's size alone sets the length.
  return std::string(*bytes.Get(), static_cast<std::size_t>(get_handle_size(bytes.Get())));
}

bool EquationReadsWhole(const std::string& qxf) {
  std::unique_ptr<CEqn> opened;
  // The opened equation is thrown away; only an empty return value counts as read whole.
  return qxf::EditorOpenedEquation(qxf, opened, {}, qxf::OpenLayout::kTextExport).empty();
}

bool IsUsableStyleSetName(const std::string& name) {
  if (name == link::kDefaultStyleSetName || name == link::kFactoryStyleSetName) return true;
  if (name.empty() || name.size() > kMaxStyleSetNameBytes || !IsValidUtf8(name) || HasControlCharacter(name))
    return false;
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos || name == ".") return false;
  return IsStyleSetName(name);
}

bool StyleSetExists(const std::string& name) {
  if (!IsUsableStyleSetName(name)) return false;
  if (name == link::kDefaultStyleSetName || name == link::kFactoryStyleSetName) return true;
  // Style-set files are named as the set, with or without their suffix.
  std::string folder;
  return getStyleSetFolder(folder) && (isStyleSetFile(folder, name) || isStyleSetFile(folder, name + ".QXS"));
}

}  // namespace vorne::pluginlink
