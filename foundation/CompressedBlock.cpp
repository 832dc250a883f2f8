#include "foundation/CompressedBlock.h"

#include "foundation/ThreadDeflateCompressor.h"

#include "platform/core/ByteOrder.h"
#include "platform/core/Limits.h"
#include "platform/core/Memory.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr unsigned char kSignature0 = 0x1F;
constexpr unsigned char kSignature1 = 0x8B;
constexpr int kLevel = 6;
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemLevel = 8;

// One compressor per thread, reset between blocks instead of made anew: its
// quarter megabyte of tables cost more to allocate and clear than a small
// equation text costs to compress. A reset stream writes the same bytes as a
// new one.
class ThreadDeflater {
 public:
  ThreadDeflater() {
    ready_ = deflateInit2(&stream_, kLevel, Z_DEFLATED, kRawDeflateWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~ThreadDeflater() {
    if (ready_) deflateEnd(&stream_);
  }
  ThreadDeflater(const ThreadDeflater&) = delete;
  ThreadDeflater& operator=(const ThreadDeflater&) = delete;

  // The stream ready for a new block; null when zlib could not set it up.
  z_stream* Fresh() {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return nullptr;
    return &stream_;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

z_stream* FreshDeflateStream() {
  thread_local ThreadDeflater deflater;
  return deflater.Fresh();
}

// The quick kind's level: libdeflate's fastest. On equation text it does
// under half of level 6's work and writes blocks about a tenth larger; levels
// 2 to 5 are hardly quicker than 6 and little smaller than 1.
constexpr int kQuickLevel = 1;

libdeflate_compressor* QuickCompressor() { return vorne::ThreadDeflateCompressor<kQuickLevel>(); }

// The raw deflate stream of `n` bytes written into `out` (room for `room`
// bytes, at least the compressor's bound); its length, or -1 on failure.
long StandardDeflate(z_stream& stream, const void* data, long n, unsigned char* out, long room) {
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  stream.avail_in = static_cast<uInt>(n);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(room);
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return -1;
  return static_cast<long>(stream.total_out);
}

long QuickDeflate(libdeflate_compressor* compressor, const void* data, long n, unsigned char* out, long room) {
  const std::size_t written =
      libdeflate_deflate_compress(compressor, data, static_cast<std::size_t>(n), out, static_cast<std::size_t>(room));
  return written == 0 ? -1 : static_cast<long>(written);
}

}  // namespace

char** zip(const void* data, long n, BlockCompression compression) {
  if (n < 0 || (n > 0 && !data) || static_cast<unsigned long>(n) > 0xFFFFFFFFul - kRestoredPaddingBytes) return nullptr;
  z_stream* standard = nullptr;
  libdeflate_compressor* quick = nullptr;
  long bound = 0;
  if (compression == BlockCompression::kQuick) {
    quick = QuickCompressor();
    if (!quick) return nullptr;
    bound = static_cast<long>(libdeflate_deflate_compress_bound(quick, static_cast<std::size_t>(n)));
  } else {
    standard = FreshDeflateStream();
    if (!standard) return nullptr;
    bound = static_cast<long>(deflateBound(standard, static_cast<uLong>(n)));
  }
  // Room for the worst case up front, so the stream never has to be resumed.
  long capacity = kCompressedHeaderBytes + bound + kCompressedTrailerBytes;
  if (capacity < n + kRestoredPaddingBytes) capacity = n + kRestoredPaddingBytes;
  vorne::Handle out = vorne::NewHandleClear(capacity);
  if (!out) return nullptr;
  vorne::HLock(out);
  auto* bytes = reinterpret_cast<unsigned char*>(*out);
  bytes[0] = kSignature0;
  bytes[1] = kSignature1;
  vorne::WriteLE32(bytes + 2, static_cast<std::uint32_t>(n + kRestoredPaddingBytes));

  unsigned char* const stream = bytes + kCompressedHeaderBytes;
  const long room = capacity - kCompressedHeaderBytes - kCompressedTrailerBytes;
  const long streamBytes =
      quick ? QuickDeflate(quick, data, n, stream, room) : StandardDeflate(*standard, data, n, stream, room);
  if (streamBytes < 0) {
    vorne::DisposeHandle(out);
    return nullptr;
  }
  const long written = kCompressedHeaderBytes + streamBytes;
  // libdeflate's CRC-32 is zlib's, several times quicker on a whole equation text.
  const std::uint32_t crc = libdeflate_crc32(0, data, static_cast<std::size_t>(n));
  vorne::WriteLE32(bytes + written, static_cast<std::uint32_t>(crc));
  vorne::HUnlock(out);
  vorne::SetHandleSize(out, written + kCompressedTrailerBytes);  // shrinking never fails
  return out;
}

char** unzip(const void* block, long length) {
  auto* in = static_cast<const unsigned char*>(block);
  if (!in || length < kCompressedHeaderBytes + kCompressedTrailerBytes) return nullptr;
  if (in[0] != kSignature0 || in[1] != kSignature1) return nullptr;
  std::uint32_t declared = vorne::ReadLE32(in + 2);
  if (declared < kRestoredPaddingBytes || declared - kRestoredPaddingBytes > vorne::limits::kMaxDecompressedBytes)
    return nullptr;
  long expected = static_cast<long>(declared) - kRestoredPaddingBytes;

  vorne::Handle out = vorne::NewHandleClear(declared);
  if (!out) return nullptr;
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) {
    vorne::DisposeHandle(out);
    return nullptr;
  }
  vorne::HLock(out);
  stream.next_in = const_cast<Bytef*>(in + kCompressedHeaderBytes);
  stream.avail_in = static_cast<uInt>(length - kCompressedHeaderBytes);
  stream.next_out = reinterpret_cast<Bytef*>(*out);
  // Only the declared number of bytes may come out; a longer stream is a
  // length mismatch and is refused without writing past the block.
  stream.avail_out = static_cast<uInt>(expected);
  int status = inflate(&stream, Z_FINISH);
  long produced = static_cast<long>(stream.total_out);
  long consumed = static_cast<long>(stream.total_in);
  inflateEnd(&stream);
  vorne::HUnlock(out);

  bool ok = status == Z_STREAM_END && produced == expected &&
            kCompressedHeaderBytes + consumed + kCompressedTrailerBytes <= length;
  if (ok) {
    std::uint32_t stored = vorne::ReadLE32(in + kCompressedHeaderBytes + consumed);
    const std::uint32_t crc = libdeflate_crc32(0, *out, static_cast<std::size_t>(produced));
    ok = stored == static_cast<std::uint32_t>(crc);
  }
  if (!ok) {
    vorne::DisposeHandle(out);
    return nullptr;
  }
  return out;
}
