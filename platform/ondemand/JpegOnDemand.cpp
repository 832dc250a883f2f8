// The JPEG library's functions the program calls, forwarded to the library
// loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace {
// Passed to dlopen on the first call of each function below. The library found under this name
// must have the same interface version as the jpeglib.h used for the build, because the two share
// the layout of the compress struct.
constexpr char kJpegLibrary[] = VORNE_JPEG_SONAME;
}  // namespace

extern "C" {

// Programs normally write jpeg_create_compress, which jpeglib.h defines as a macro that calls this
// function with the header's version number and struct size. So this is the name that has to be
// forwarded. Both values pass through unchanged, and the loaded library compares them with its own
// and reports an error on a mismatch.
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_CreateCompress, (j_compress_ptr cinfo, int version, size_t structsize),
                        (cinfo, version, structsize))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_destroy_compress, (j_compress_ptr cinfo), (cinfo))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_finish_compress, (j_compress_ptr cinfo), (cinfo))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_mem_dest,
                        (j_compress_ptr cinfo, unsigned char** outbuffer, unsigned long* outsize),
                        (cinfo, outbuffer, outsize))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_set_defaults, (j_compress_ptr cinfo), (cinfo))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_set_quality,
                        (j_compress_ptr cinfo, int quality, boolean force_baseline), (cinfo, quality, force_baseline))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, void, jpeg_start_compress, (j_compress_ptr cinfo, boolean write_all_tables),
                        (cinfo, write_all_tables))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, struct jpeg_error_mgr*, jpeg_std_error, (struct jpeg_error_mgr * err), (err))
VORNE_FORWARD_ON_DEMAND(kJpegLibrary, JDIMENSION, jpeg_write_scanlines,
                        (j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION num_lines),
                        (cinfo, scanlines, num_lines))

}  // extern "C"
