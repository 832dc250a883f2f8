#pragma once
// A little-endian reader over a block of memory it does not own. A value
// read past the end throws and leaves the position where it was.
#include <stdexcept>

class CWDStream {
 public:
  // What a read of a value past the end of the block throws.
  struct Overrun : std::exception {
    const char* what() const noexcept override { return "read past the end of a block"; }
  };

  CWDStream(char* data, unsigned long length) : m_start(data), m_length(length), m_position(0) {}

  // Origin 0 from the start, 1 from the position, 2 back from the end; the
  // position is not clamped (reads beyond the block find nothing left).
  void Seek(long offset, int origin);
  long Tell() const { return m_position; }
  unsigned long Read(void* dst, unsigned long n);
  // Steps over n bytes; throws, not moving, when fewer are left.
  void Skip(unsigned long n);
  unsigned long Length() const { return m_length; }
  CWDStream& GetUChar(unsigned char& value);
  CWDStream& GetUShort(unsigned short& value);
  CWDStream& GetULong(unsigned long& value);

 private:
  unsigned long BytesLeft() const;
  unsigned long GetValue(unsigned long bytes);

  char* m_start;
  unsigned long m_length;
  long m_position;  // from the start; may lie outside the block after a Seek
};
