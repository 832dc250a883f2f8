// The zip archive library's functions the program calls (to read Word
// documents), forwarded to the library loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <unzip.h>

namespace {
// Used by dlopen when one of these functions is first called, so a program that never opens an
// archive runs even where this library is not installed.
constexpr char kMinizipLibrary[] = VORNE_MINIZIP_SONAME;
}  // namespace

extern "C" {

// A file handle comes from unzOpen64 in the loaded library, so the calls that take it must reach
// that same library, which one shared name ensures. Return values pass through untouched: the int
// functions report errors as codes, and unzReadCurrentFile gives the number of bytes read, 0 at
// the end of the entry or a negative error. An entry must be opened with unzOpenCurrentFile before
// it is read.
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzClose, (unzFile file), (file))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzCloseCurrentFile, (unzFile file), (file))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzGetCurrentFileInfo64,
                        (unzFile file, unz_file_info64* pfile_info, char* szFileName, uLong fileNameBufferSize,
                         void* extraField, uLong extraFieldBufferSize, char* szComment, uLong commentBufferSize),
                        (file, pfile_info, szFileName, fileNameBufferSize, extraField, extraFieldBufferSize, szComment,
                         commentBufferSize))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzGetFilePos64, (unzFile file, unz64_file_pos* file_pos),
                        (file, file_pos))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzGoToFilePos64, (unzFile file, const unz64_file_pos* file_pos),
                        (file, file_pos))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzGoToFirstFile, (unzFile file), (file))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzGoToNextFile, (unzFile file), (file))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, unzFile, unzOpen64, (const void* path), (path))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzOpenCurrentFile, (unzFile file), (file))
VORNE_FORWARD_ON_DEMAND(kMinizipLibrary, int, unzReadCurrentFile, (unzFile file, voidp buf, unsigned len),
                        (file, buf, len))

}  // extern "C"
