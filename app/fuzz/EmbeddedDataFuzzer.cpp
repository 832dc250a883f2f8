// Feeds arbitrary bytes to every reader of embedded equation data (EPS and
// PDF data blocks, PICT clips, PNG, JPEG and GIF image data, WMF pictures,
// MathType data and its MathML, SVG comments), to the kind sniffing and to
// the 6-bit decoder: each must find valid data or refuse, never crash, hang
// or read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/files/EquationFromFile.h"
#include "export/codec/SixBitText.h"
#include "export/readback/EpsDataBlock.h"
#include "export/readback/PictureData.h"
#include "foundation/HMemory.h"
#include "platform/fs/FinderInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)eps::EquationTextFromEpsOrPdf(bytes);
  (void)readback::getPICTClipVersion(bytes);
  (void)readback::ReadClip30ToHandle(bytes);
  (void)readback::ReadClip35ToHandle(bytes);
  (void)readback::ReadQXF6bitToHandle(bytes);
  (void)readback::ConvertPICTClipToQXFM(bytes, readback::MathTypeChoice{true});
  (void)readback::loadWMF(bytes);
  // Every kind the file readers know, with the kind the bytes show first.
  (void)files::ReadEquationFromBytes(vorne::SniffFileType(bytes.substr(0, vorne::kSniffBytes)), bytes);
  for (const char* kind : {"EPSF", "PDF ", "svg ", "PICT", "PNGf", "JPEG", "GIFf", "TIFF", "WMF "})
    (void)files::ReadEquationFromBytes(vorne::FourCharCodeFromText(kind), bytes);
  const std::string text(bytes);
  std::string decoded(text.size() + 1, '\0');
  make8BitData(text.data(), reinterpret_cast<unsigned char*>(decoded.data()), static_cast<long>(text.size()));
  if (char** h = Decode6bitTo8bit(text.data(), static_cast<long>(text.size()))) dispose_handle(h);
  return 0;
}
