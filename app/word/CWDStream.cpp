#include "app/word/CWDStream.h"

#include <cstring>

void CWDStream::Seek(long offset, int origin) {
  if (origin == 0)
    m_position = offset;
  else if (origin == 1)
    m_position += offset;
  else if (origin == 2)
    m_position = static_cast<long>(m_length) - offset;
}

unsigned long CWDStream::BytesLeft() const {
  if (m_position < 0 || static_cast<unsigned long>(m_position) >= m_length) return 0;
  return m_length - static_cast<unsigned long>(m_position);
}

unsigned long CWDStream::Read(void* dst, unsigned long n) {
  const unsigned long count = n < BytesLeft() ? n : BytesLeft();
  if (count > 0) std::memcpy(dst, m_start + m_position, count);
  m_position += static_cast<long>(count);
  return count;
}

unsigned long CWDStream::GetValue(unsigned long bytes) {
  if (BytesLeft() < bytes) throw Overrun();
  unsigned long value = 0;
  for (unsigned long i = 0; i < bytes; ++i)
    value |= static_cast<unsigned long>(static_cast<unsigned char>(m_start[m_position + static_cast<long>(i)]))
             << (8 * i);
  m_position += static_cast<long>(bytes);
  return value;
}

CWDStream& CWDStream::GetUChar(unsigned char& value) {
  value = static_cast<unsigned char>(GetValue(1));
  return *this;
}

CWDStream& CWDStream::GetUShort(unsigned short& value) {
  value = static_cast<unsigned short>(GetValue(2));
  return *this;
}

CWDStream& CWDStream::GetULong(unsigned long& value) {
  value = GetValue(4);
  return *this;
}

void CWDStream::Skip(unsigned long n) {
  if (n > 0 && BytesLeft() < n) throw Overrun();
  m_position += static_cast<long>(n);
}
