#pragma once
// How the clipboard's four-character flavours appear on a desktop clipboard:
// the MIME type a flavour is written under and the types it is read back
// from. The program's own flavours travel under application/x-vorne-* types;
// flavours other programs understand take their standard types.
#include "platform/clip/Scrap.h"

#include <optional>
#include <string>
#include <vector>

namespace vorne {

// The type a flavour is written under.
std::string MimeTypeForFlavor(ScrapFlavorType type);
// The types a flavour is read from, the written one first.
std::vector<std::string> MimeTypesReadForFlavor(ScrapFlavorType type);
// The flavour a type written by MimeTypeForFlavor stands for; nothing for
// a type of no flavour.
std::optional<ScrapFlavorType> FlavorForMimeType(const std::string& mime);
// The flavour data under a type is read as: the written types and the other
// types other programs use for the same data ("text/plain" is text).
std::optional<ScrapFlavorType> FlavorReadFromMimeType(const std::string& mime);
// Flavours whose bytes are text in UTF-8 (other programs read them as plain text).
bool IsTextFlavor(ScrapFlavorType type);

}  // namespace vorne
