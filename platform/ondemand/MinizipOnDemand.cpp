// The zip archive library's functions the program calls (to read Word
// documents), forwarded to the library loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <unzip.h>

namespace {
constexpr char kMinizipLibrary[] = VORNE_MINIZIP_SONAME;
}  // namespace

extern "C" {

int unzClose(unzFile file) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzClose);
  return library_function(file);
}

int unzCloseCurrentFile(unzFile file) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzCloseCurrentFile);
  return library_function(file);
}

int unzGetCurrentFileInfo64(unzFile file, unz_file_info64* pfile_info, char* szFileName, uLong fileNameBufferSize,
                            void* extraField, uLong extraFieldBufferSize, char* szComment, uLong commentBufferSize) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzGetCurrentFileInfo64);
  return library_function(file, pfile_info, szFileName, fileNameBufferSize, extraField, extraFieldBufferSize, szComment,
                          commentBufferSize);
}

int unzGetFilePos64(unzFile file, unz64_file_pos* file_pos) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzGetFilePos64);
  return library_function(file, file_pos);
}

int unzGoToFilePos64(unzFile file, const unz64_file_pos* file_pos) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzGoToFilePos64);
  return library_function(file, file_pos);
}

int unzGoToFirstFile(unzFile file) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzGoToFirstFile);
  return library_function(file);
}

int unzGoToNextFile(unzFile file) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzGoToNextFile);
  return library_function(file);
}

unzFile unzOpen64(const void* path) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzOpen64);
  return library_function(path);
}

int unzOpenCurrentFile(unzFile file) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzOpenCurrentFile);
  return library_function(file);
}

int unzReadCurrentFile(unzFile file, voidp buf, unsigned len) {
  VORNE_ON_DEMAND_FUNCTION(kMinizipLibrary, unzReadCurrentFile);
  return library_function(file, buf, len);
}

}  // extern "C"
