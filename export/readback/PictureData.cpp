#include "export/readback/PictureData.h"

#include "export/codec/SixBitText.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace readback {

namespace {

constexpr std::string_view kClip30Marker = "QXCL30##########";
constexpr std::string_view kClip35Marker = "QXCL35##########";
// The clip markers' run of '#': a start or end marker is exactly this long.
constexpr std::size_t kMarkerRun = 10;
// The kind search leaves out the last bytes, where no whole marker and data fit.
constexpr std::size_t kKindSearchTail = 20;
constexpr std::size_t kImageSearchTail = 12;
constexpr std::size_t kWmfSearchTail = 10;
constexpr std::string_view kJpegMarker = "QuorvitexQXF", kGifMarker = "QuorviteQXF", kPngMarker = "tEXtQuorvitex";
constexpr std::string_view kImagePrefix = "Quorvite";
// Where the payload starts after each marker's first byte.
constexpr std::size_t kJpegPayload = 9, kGifPayload = 12, kPngPayload = 14;
constexpr std::string_view kMtef5Marker = "DSMT5", kMtef6Marker = "DSMT6";
constexpr std::string_view kMtef3Marker = "\xB7\x78\x70\x72";
constexpr std::string_view kWmfMarker = "Quorvitex";
constexpr std::size_t kWmfCountBytes = 4;
constexpr std::string_view kMathMLStart = "<math display", kMathMLEnd = "</math>";
constexpr std::size_t kShortestSixBitText = 2;

std::size_t Limit(std::string_view bytes, std::size_t tail) { return bytes.size() > tail ? bytes.size() - tail : 0; }

// The expanded block's text: its padding and a terminating NUL dropped.
std::optional<std::string> ExpandedText(char** expanded) {
  HStHandle owner(expanded);
  if (!expanded) return std::nullopt;
  const long size = get_handle_size(expanded) - kRestoredPaddingBytes;
  if (size < 0) return std::nullopt;
  std::string text(*expanded, static_cast<std::size_t>(size));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::optional<std::string> ExpandSixBit(std::string_view text) {
  // Image data runs to the next NUL, which in a PNG lies past the chunk's
  // checksum: the web form ends at its own end marker.
  if (text.substr(0, kSixBitWebPrefix.size()) == kSixBitWebPrefix) {
    const std::size_t end = text.find(kSixBitWebSuffix, kSixBitWebPrefix.size());
    if (end != std::string_view::npos) text = text.substr(0, end + kSixBitWebSuffix.size());
  }
  if (text.size() < kShortestSixBitText) return std::nullopt;
  return ExpandedText(Convert6bitWeb2QXFData(text.data(), static_cast<long>(text.size())));
}

std::size_t RunOfHashes(std::string_view bytes, std::size_t at) {
  std::size_t end = at;
  while (end < bytes.size() && bytes[end] == '#') ++end;
  return end - at;
}

// The first byte after a start marker (a run of at least ten '#' that ends
// before the bytes do) at or after `from`; npos when there is none.
std::size_t AfterStartMarker(std::string_view bytes, std::size_t from) {
  for (std::size_t at = from; at < bytes.size();) {
    if (bytes[at] != '#') {
      ++at;
      continue;
    }
    const std::size_t run = RunOfHashes(bytes, at);
    if (run >= kMarkerRun && at + run < bytes.size()) return at + run;
    at += run;
  }
  return std::string_view::npos;
}

// The data from `from` up to the next end marker (a run of exactly ten '#'
// followed by another byte); `next` is set after the marker, or to the end
// when the bytes end first (a run still open then is dropped).
std::string_view DataToEndMarker(std::string_view bytes, std::size_t from, std::size_t& next) {
  for (std::size_t at = from; at < bytes.size();) {
    if (bytes[at] != '#') {
      ++at;
      continue;
    }
    const std::size_t run = RunOfHashes(bytes, at);
    if (at + run >= bytes.size()) {
      next = bytes.size();
      return bytes.substr(from, at - from);
    }
    if (run == kMarkerRun) {
      next = at + run;
      return bytes.substr(from, at - from);
    }
    at += run;
  }
  next = bytes.size();
  return bytes.substr(from);
}

std::string_view UpToNul(std::string_view bytes, std::size_t from) {
  if (from >= bytes.size()) return {};
  const std::string_view rest = bytes.substr(from);
  return rest.substr(0, rest.find('\0'));
}

// GIF data sub-blocks from `from`: count bytes and their data up to a zero
// count. Nothing when a block runs past the bytes.
std::optional<std::string> SubBlocks(std::string_view bytes, std::size_t from) {
  std::string data;
  std::size_t at = from;
  while (at < bytes.size()) {
    const auto count = static_cast<unsigned char>(bytes[at++]);
    if (count == 0) return data;
    if (count > bytes.size() - at) return std::nullopt;
    data.append(bytes.substr(at, count));
    at += count;
  }
  return std::nullopt;
}

st_import_param ImportParameters() {
  st_import_param param;
  param.platform = 1;
  param.version = qxf::kCurrentApplicationVersion;
  param.blockNumber = 1;
  return param;
}

std::string EngineError(const char* what) {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  std::string message = what;
  if (error && !error->GetErrorMessage().empty()) message += ": " + error->GetErrorMessage();
  return message;
}

ReadBack Found(std::optional<std::string> text, const char* otherwise) {
  ReadBack result;
  if (text)
    result.text = std::move(text);
  else
    result.error = otherwise;
  return result;
}

}  // namespace

ClipVersion getPICTClipVersion(std::string_view bytes) {
  const std::string_view searched = bytes.substr(0, Limit(bytes, kKindSearchTail));
  const std::size_t at30 = searched.find(kClip30Marker), at35 = searched.find(kClip35Marker);
  if (at30 != std::string_view::npos || at35 != std::string_view::npos) return at30 < at35 ? kClip30 : kClip35;
  std::size_t first = std::string_view::npos;
  ClipVersion kind = kNoClip;
  const std::array<std::pair<std::string_view, ClipVersion>, 5> markers = {
      std::pair{kJpegMarker, kImageData}, std::pair{kGifMarker, kImageData}, std::pair{kPngMarker, kImageData},
      std::pair{kMtef5Marker, kMathType5}, std::pair{kMtef6Marker, kMathType6}};
  for (const auto& [marker, markerKind] : markers) {
    const std::size_t at = searched.find(marker);
    if (at < first) {
      first = at;
      kind = markerKind;
    }
  }
  if (kind != kNoClip) return kind;
  return searched.find(kMtef3Marker) != std::string_view::npos ? kMathType3 : kNoClip;
}

std::optional<std::string> ReadClip30ToHandle(std::string_view bytes) {
  std::string collected;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t start = AfterStartMarker(bytes, at);
    if (start == std::string_view::npos) break;
    collected += DataToEndMarker(bytes, start, at);
  }
  return collected;
}

std::optional<std::string> ReadClip35ToHandle(std::string_view bytes) {
  const std::size_t start = AfterStartMarker(bytes, 0);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t next = 0;
  return ExpandSixBit(DataToEndMarker(bytes, start, next));
}

std::optional<std::string> ReadQXF6bitToHandle(std::string_view bytes) {
  const std::size_t limit = Limit(bytes, kImageSearchTail);
  for (std::size_t at = bytes.find(kImagePrefix); at != std::string_view::npos && at < limit;
       at = bytes.find(kImagePrefix, at + 1)) {
    if (bytes.substr(at, kJpegMarker.size()) == kJpegMarker) return ExpandSixBit(UpToNul(bytes, at + kJpegPayload));
    if (bytes.substr(at, kGifMarker.size()) == kGifMarker) {
      // Data sub-blocks, or the older single run after one size byte.
      if (std::optional<std::string> data = SubBlocks(bytes, at + kGifMarker.size()))
        if (std::optional<std::string> text = ExpandSixBit(*data)) return text;
      return ExpandSixBit(UpToNul(bytes, at + kGifPayload));
    }
    const std::size_t png = at >= 4 ? at - 4 : std::string_view::npos;
    if (png != std::string_view::npos && bytes.substr(png, kPngMarker.size()) == kPngMarker)
      return ExpandSixBit(UpToNul(bytes, png + kPngPayload));
  }
  return std::nullopt;
}

ReadBack ReadMathTypeMathMLToHandle(std::string_view bytes) {
  std::size_t start = bytes.find(kMathMLStart);
  while (start != std::string_view::npos && bytes.find(kMathMLEnd, start) == std::string_view::npos)
    start = bytes.find(kMathMLStart, start + 1);
  if (start == std::string_view::npos) return ReadBack{std::nullopt, "no MathType MathML found"};
  const std::size_t end = bytes.find(kMathMLEnd, start) + kMathMLEnd.size();
  if (end - start > vorne::limits::kMaxXmlInputBytes) return ReadBack{std::nullopt, "the MathType MathML is too large"};
  std::string mathml;
  for (char c : bytes.substr(start, end - start))
    if (c != '\0' && c != '\xFF') mathml.push_back(c);
  std::string qxf;
  if (!ImportFromMathML(mathml, qxf, ImportParameters()))
    return ReadBack{std::nullopt, EngineError("the MathType MathML cannot be read")};
  return ReadBack{std::move(qxf), {}};
}

ReadBack loadMathTypePICT(std::string_view bytes) {
  if (bytes.size() > vorne::limits::kMaxQxfTextBytes) return ReadBack{std::nullopt, "the MathType data is too large"};
  std::string qxf;
  if (!ImportFromMathType(bytes.data(), static_cast<int>(bytes.size()), qxf, ImportParameters()))
    return ReadBack{std::nullopt, EngineError("the MathType data cannot be read")};
  return ReadBack{std::move(qxf), {}};
}

ReadBack ConvertPICTClipToQXFM(std::string_view bytes, MathTypeChoice choice) {
  switch (getPICTClipVersion(bytes)) {
    case kClip30: return Found(ReadClip30ToHandle(bytes), "the clip's equation text cannot be read");
    case kClip35: return Found(ReadClip35ToHandle(bytes), "the clip's equation data is damaged");
    case kImageData: return Found(ReadQXF6bitToHandle(bytes), "the image's equation data is damaged");
    case kMathType3: return ReadBack{std::nullopt, "MathType 3 equations cannot be read"};
    case kMathType5: return loadMathTypePICT(bytes);
    case kMathType6: {
      ReadBack first = choice.mathMLOverMtef ? ReadMathTypeMathMLToHandle(bytes) : loadMathTypePICT(bytes);
      if (first.text) return first;
      return choice.mathMLOverMtef ? loadMathTypePICT(bytes) : ReadMathTypeMathMLToHandle(bytes);
    }
    case kNoClip: break;
  }
  return ReadBack{std::nullopt, "the picture carries no equation data"};
}

ReadBack loadWMF(std::string_view bytes) {
  const std::size_t limit = Limit(bytes, kWmfSearchTail);
  for (std::size_t at = bytes.find(kWmfMarker); at != std::string_view::npos && at < limit;
       at = bytes.find(kWmfMarker, at + 1)) {
    const std::size_t countAt = at + kWmfMarker.size();
    if (countAt + kWmfCountBytes > bytes.size()) break;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < kWmfCountBytes; ++i)
      count |= std::uint32_t{static_cast<unsigned char>(bytes[countAt + i])} << (8 * i);
    const std::size_t dataAt = countAt + kWmfCountBytes;
    if (count > bytes.size() - dataAt) continue;
    if (std::optional<std::string> text = ExpandedText(unzip(bytes.data() + dataAt, static_cast<long>(count))))
      return ReadBack{std::move(text), {}};
  }
  return loadMathTypePICT(bytes);
}

}  // namespace readback
