#pragma once
// One entry of a zip archive, and a zlib stream, inflated within the shared
// decompression limit: an entry that declares or inflates to more is refused.
#include <string>

class CWDUnzip {
 public:
  // The entry named exactly entryName (case-sensitive), appended to out.
  static bool GetUnzippedString(const std::string& zipPath, const std::string& entryName, std::string& out);
  // The entry in a new array handed to the caller (freed with delete[],
  // also when the result is false).
  static bool GetUnzippedData(const std::string& zipPath, const std::string& entryName, char*& data,
                              unsigned long& size);
  // 0 when the whole stream fits into out (outLength then holds the count
  // made), -1 otherwise.
  static int Uncompress(const char* in, char* out, unsigned long inLength, unsigned long& outLength);
};
