#pragma once
// A libdeflate compressor of one level kept by each thread: setting one up
// costs more than a small equation's block or picture takes to compress, and
// a compressor keeps nothing from one input to the next.
#include <libdeflate.h>

namespace vorne {

class KeptDeflateCompressor {
 public:
  explicit KeptDeflateCompressor(int level) : compressor_(libdeflate_alloc_compressor(level)) {}
  ~KeptDeflateCompressor() { libdeflate_free_compressor(compressor_); }
  KeptDeflateCompressor(const KeptDeflateCompressor&) = delete;
  KeptDeflateCompressor& operator=(const KeptDeflateCompressor&) = delete;

  // Null when no compressor could be made.
  libdeflate_compressor* Get() const { return compressor_; }

 private:
  libdeflate_compressor* compressor_;
};

// This thread's compressor of `Level`; null when none could be made.
template <int Level>
libdeflate_compressor* ThreadDeflateCompressor() {
  thread_local KeptDeflateCompressor kept(Level);
  return kept.Get();
}

}  // namespace vorne
