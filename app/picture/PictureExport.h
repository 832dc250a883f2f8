#pragma once
// An equation's picture written as a PNG, JPEG, TIFF, GIF or PICT file, each
// but TIFF carrying the equation's own text (PNG, JPEG and GIF in its web
// form, PICT in its clip comment).
#include "app/picture/EquationPicture.h"
#include "foundation/CompressedBlock.h"
#include "model/CPref.h"

#include <optional>
#include <string>

namespace picture {

enum class PictureKind { kPng, kJpeg, kTiff, kGif, kPict };

// The kind a file name ends in (.png, .jpg/.jpeg, .tif/.tiff, .gif, .pict/.pic), any case.
std::optional<PictureKind> PictureKindOfName(const std::string& path);

// What a file of the kind is written from: the picture format alone needs
// the comments and the recording.
PictureParts PartsOf(PictureKind kind);

// How the equation text a file of the kind carries is compressed. A PNG's is
// compressed the quick way: PNG is the picture written most, one per
// equation by qxrender and the batch conversion, and the text takes half of
// its compression time. The other kinds keep the bytes they were always
// written with.
BlockCompression WebDataCompressionOf(PictureKind kind);

// The file's bytes; nothing when the encoder fails.
std::optional<std::string> ExportPicture(PictureKind kind, const EquationPicture& picture, const std::string& webData,
                                         const PictureOptions& options);

// The options Save As writes a picture with: the picture entries of the
// import and export options, at the export scale.
PictureOptions SaveAsPictureOptions(const CPref& prefs, std::uint16_t exportRatePercent);

// The options of a picture on white at view rate `rate`: up to 100 % a
// smaller copy scale, above it a finer resolution.
PictureOptions OptionsAtRate(short rate);

// The options qxrender writes with: those of Save As with the factory import
// and export options, but drawn at view rate `rate` as OptionsAtRate draws
// (at 200 % exactly the factory's 144 dots per inch).
PictureOptions FactorySaveAsOptions(short rate);

// The kind's file of the equation text: read, laid out, drawn and encoded.
// Nothing, with `error` set, when the text or the picture fails.
std::optional<std::string> EquationPictureFileBytes(const std::string& text, PictureKind kind,
                                                    const PictureOptions& options, std::string& error);

// Reads the QXF file, makes its picture and writes the kind's file, replaced
// whole, with the program's type and creator codes where the file system
// keeps them. Returns an empty string, or the reason naming the file.
std::string WriteEquationPictureFile(const std::string& inPath, const std::string& outPath, PictureKind kind,
                                     const PictureOptions& options);

}  // namespace picture
