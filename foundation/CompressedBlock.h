#pragma once
// The compressed block every stored or exchanged compressed byte string
// uses: 1F 8B, the input length + 10 (32-bit little-endian), a raw deflate
// stream, and the CRC-32 of the input (32-bit little-endian). It looks like
// the start of a gzip member but is not one.

// How a new block's stream is compressed. Both are raw deflate and read back
// alike; they differ only in the bytes they write.
enum class BlockCompression {
  // zlib's at level 6: the bytes every stored and exchanged block has always
  // had, kept so that files written again come out the same.
  kStandard,
  // libdeflate's fastest level: several times quicker, blocks about a tenth
  // larger, for writers whose files may change their compressed bytes.
  kQuick,
};

// A new block holding the compressed form of `n` bytes at `data`; null when
// memory is refused. The caller owns the block.
char** zip(const void* data, long n, BlockCompression compression = BlockCompression::kStandard);

// A new block of (declared length) bytes: the restored bytes followed by ten
// zero bytes. Null for a bad signature, a declared length beyond the limit,
// a corrupt stream, a CRC mismatch or a length mismatch.
char** unzip(const void* block, long length);

inline constexpr long kCompressedHeaderBytes = 6;
inline constexpr long kCompressedTrailerBytes = 4;
inline constexpr long kRestoredPaddingBytes = 10;
