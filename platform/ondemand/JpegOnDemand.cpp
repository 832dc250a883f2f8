// The JPEG library's functions the program calls, forwarded to the library
// loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace {
constexpr char kJpegLibrary[] = VORNE_JPEG_SONAME;
}  // namespace

extern "C" {

void jpeg_CreateCompress(j_compress_ptr cinfo, int version, size_t structsize) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_CreateCompress);
  library_function(cinfo, version, structsize);
}

void jpeg_destroy_compress(j_compress_ptr cinfo) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_destroy_compress);
  library_function(cinfo);
}

void jpeg_finish_compress(j_compress_ptr cinfo) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_finish_compress);
  library_function(cinfo);
}

void jpeg_mem_dest(j_compress_ptr cinfo, unsigned char** outbuffer, unsigned long* outsize) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_mem_dest);
  library_function(cinfo, outbuffer, outsize);
}

void jpeg_set_defaults(j_compress_ptr cinfo) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_set_defaults);
  library_function(cinfo);
}

void jpeg_set_quality(j_compress_ptr cinfo, int quality, boolean force_baseline) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_set_quality);
  library_function(cinfo, quality, force_baseline);
}

void jpeg_start_compress(j_compress_ptr cinfo, boolean write_all_tables) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_start_compress);
  library_function(cinfo, write_all_tables);
}

struct jpeg_error_mgr* jpeg_std_error(struct jpeg_error_mgr* err) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_std_error);
  return library_function(err);
}

JDIMENSION jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION num_lines) {
  VORNE_ON_DEMAND_FUNCTION(kJpegLibrary, jpeg_write_scanlines);
  return library_function(cinfo, scanlines, num_lines);
}

}  // extern "C"
