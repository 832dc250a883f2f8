/*
 * Recovers equation text embedded in a file as comment lines between two markers. One function
 * gathers the lines into a single payload, the other decodes that payload and cuts off the
 * padding.
 */
#include "export/readback/EpsDataBlock.h"

#include "export/codec/SixBitText.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"

namespace eps {

namespace {

constexpr std::string_view kBegin = "%%QXFDataBegin";
constexpr std::string_view kEnd = "%%QXFDataEnd";
// Only so many characters of a line are read.
constexpr std::size_t kLineLimit = 256;
// A block shorter than this cannot hold a compressed text.
constexpr std::size_t kShortestBlock = 10;

bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::string> getQXDataFromQXEPS(std::string_view text) {
  std::size_t at = 0;
  bool inside = false;
  std::string payload;
  while (at <= text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsLineBreakByte(text[end])) ++end;
    const std::string_view line = text.substr(at, std::min(end - at, kLineLimit));
    if (!inside) {
      inside = line.substr(0, kBegin.size()) == kBegin;
    } else {
      if (line.substr(0, kEnd.size()) == kEnd) break;
      // Strips the comment prefix, so "% abc" adds "abc". The empty line seen between the two
      // bytes of a CR LF pair adds nothing.
      const std::size_t first = line.find_first_not_of(" %");
      if (first != std::string_view::npos) payload += line.substr(first);
    }
    if (end >= text.size()) break;
    at = end + 1;
  }
  // Only a missing begin marker gives nothing; without an end marker the payload runs to the end
  // of the text.
  if (!inside) return std::nullopt;
  return payload;
}

std::optional<std::string> EquationTextFromEpsOrPdf(std::string_view text) {
  std::optional<std::string> block = getQXDataFromQXEPS(text);
  if (!block || block->size() < kShortestBlock) return std::nullopt;
  HStHandle expanded(Convert6bitWeb2QXFData(block->data(), static_cast<long>(block->size())));
  if (!expanded.Get()) return std::nullopt;
  // The restored size counts padding, which must not reach the caller.
  const long size = get_handle_size(expanded.Get()) - kRestoredPaddingBytes;
  if (size < 0) return std::nullopt;
  return std::string(*expanded.Get(), static_cast<std::size_t>(size));
}

}  // namespace eps
