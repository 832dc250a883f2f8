#pragma once
// The equation's own data carried in PNG and JPEG images (the web form of its
// compressed text); readback/PictureData reads it back.
#include <optional>
#include <string>
#include <string_view>

namespace eps {

// Inserts a "tEXt" chunk with the keyword "Quorvitex" and the data in front
// of the PNG's closing IEND chunk. False, and the PNG unchanged, when it does
// not end with an IEND chunk or the data would not fit a chunk.
bool InsertQxfToPNG(std::string& png, const std::string& webData);

// Turns the JPEG's end into a comment segment "Quorvitex" + data + NUL and a
// new end of image. False, and the JPEG unchanged, for data shorter than 100
// bytes, data longer than one segment holds, or bytes that do not end with an
// end-of-image marker.
bool InsertQxfToJpeg(std::string& jpeg, const std::string& webData);

}  // namespace eps
