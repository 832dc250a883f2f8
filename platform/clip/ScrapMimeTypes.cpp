#include "platform/clip/ScrapMimeTypes.h"

#include <cctype>
#include <cstdio>

namespace vorne {

namespace {

struct FlavorType {
  ScrapFlavorType flavor;
  const char* written;
  const char* alsoRead;  // another type other programs use for it, or null
};

constexpr const char kTextType[] = "text/plain;charset=utf-8";
// A flavour of the program's without a name of its own: its code follows as
// eight hex digits (MIME types ignore case, flavours do not).
constexpr const char kOwnCodePrefix[] = "application/x-vorne-flavor-";

// clang-format off
const FlavorType kFlavorTypes[] = {
    {FourCharCodeFromText("QXFM"), "application/x-vorne-qxfm", nullptr},
    {FourCharCodeFromText("urln"), "application/x-vorne-urln", nullptr},
    {FourCharCodeFromText("EMBO"), "application/x-vorne-embo", nullptr},
    {FourCharCodeFromText("PICT"), "application/x-vorne-pict", nullptr},
    {FourCharCodeFromText("rtfd"), "application/x-vorne-rtfd", nullptr},
    {FourCharCodeFromText("qxap"), "application/x-vorne-qxap", nullptr},
    {FourCharCodeFromText("qxbt"), "application/x-vorne-qxbt", nullptr},
    {FourCharCodeFromText("qxcp"), "application/x-vorne-qxcp", nullptr},
    {FourCharCodeFromText("clri"), "application/x-vorne-clri", nullptr},
    {FourCharCodeFromText("hfs "), "text/uri-list", nullptr},
    {FourCharCodeFromText("xclr"), "application/x-color", nullptr},
    {FourCharCodeFromText("QXLP"), "application/mathml+xml", "application/mathml-presentation+xml"},
    {FourCharCodeFromText("TEXT"), kTextType, "text/plain"},
    {FourCharCodeFromText("utf8"), kTextType, "text/plain"},
    {FourCharCodeFromText("PNGf"), "image/png", nullptr},
    {FourCharCodeFromText("svg "), "image/svg+xml", nullptr},
    {FourCharCodeFromText("JPEG"), "image/jpeg", nullptr},
    {FourCharCodeFromText("PDF "), "application/pdf", nullptr},
};
// clang-format on

const FlavorType* Find(ScrapFlavorType type) {
  for (const FlavorType& entry : kFlavorTypes)
    if (entry.flavor == type) return &entry;
  return nullptr;
}

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string MimeTypeForFlavor(ScrapFlavorType type) {
  if (const FlavorType* entry = Find(type)) return entry->written;
  char code[9];
  std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(type));
  return std::string(kOwnCodePrefix) + code;
}

std::vector<std::string> MimeTypesReadForFlavor(ScrapFlavorType type) {
  std::vector<std::string> types{MimeTypeForFlavor(type)};
  if (const FlavorType* entry = Find(type); entry && entry->alsoRead) types.emplace_back(entry->alsoRead);
  return types;
}

std::optional<ScrapFlavorType> FlavorForMimeType(const std::string& mime) {
  const std::string type = Lower(mime);
  for (const FlavorType& entry : kFlavorTypes)
    if (type == entry.written) return entry.flavor;
  const std::string codePrefix = kOwnCodePrefix;
  if (type.size() != codePrefix.size() + 8 || type.compare(0, codePrefix.size(), codePrefix) != 0) return std::nullopt;
  ScrapFlavorType code = 0;
  for (std::size_t i = codePrefix.size(); i < type.size(); ++i) {
    const char c = type[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    code =
        code << 4 | static_cast<ScrapFlavorType>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
  }
  return code;
}

std::optional<ScrapFlavorType> FlavorReadFromMimeType(const std::string& mime) {
  if (std::optional<ScrapFlavorType> written = FlavorForMimeType(mime)) return written;
  const std::string type = Lower(mime);
  for (const FlavorType& entry : kFlavorTypes)
    if (entry.alsoRead && type == entry.alsoRead) return entry.flavor;
  return std::nullopt;
}

bool IsTextFlavor(ScrapFlavorType type) {
  const FlavorType* entry = Find(type);
  return entry && entry->written == std::string(kTextType);
}

}  // namespace vorne
