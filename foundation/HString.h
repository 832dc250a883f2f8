#pragma once
// The equation engine's string: a zero-terminated byte text in a movable
// block, its length kept beside it. Formatted copy and append go through one
// scratch buffer shared by every string of the process (main thread only).
#include <cstdarg>
#include <cstdint>

class HString {
 public:
  // No block and no scratch buffer: every equation node holds a string in
  // its font record, mostly never written, and the formatting calls make
  // the scratch buffer themselves.
  HString() = default;
  HString(const HString& other);
  // Copies the text literally; it is never read as a format.
  HString(const char* text);
  HString(const unsigned char* pascalText);
  // Not virtual: nothing derives from a string, and a table pointer in every
  // string would cost every node's font record eight bytes. Inline, as most
  // strings end without a block: nothing to give back.
  ~HString() {
    if (m_Text) DisposeText();
  }

  int copy(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int cat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int copy(const unsigned char* pascalText);
  int cat(const unsigned char* pascalText);
  int copy(char c);
  int cat(char c);
  int ncopy(const char* source, long n);
  int ncat(const char* source, long n);
  int copy(const HString& other);
  int cat(const HString& other);
  int del(long first, long end);

  void empty();
  char** detach();
  int attach(char** block);
  // `*this = from` for a `from` about to be dropped: into an empty string a
  // block that holds just its text and terminator (as attaching expects) is
  // handed over instead of copied; anything else is copied.
  void take(HString&& from);
  bool is_empty() const { return !m_Text || m_Length == 0; }
  char characterAtIndex(long i) const;

  void lock();
  void unlock();
  char* get_ptr() const;

  bool to_pascal(unsigned char* out) const;
  int to_c(char* out) const;
  std::int16_t compare(const char* text) const;
  std::int16_t compare(const HString& other) const;

  HString& operator=(const char* text);
  HString& operator=(const unsigned char* pascalText);
  HString& operator=(const HString& other);

  bool operator==(const HString& other) const { return compare(other) == 0; }
  bool operator!=(const HString& other) const { return compare(other) != 0; }
  bool operator==(const char* text) const { return compare(text) == 0; }
  bool operator!=(const char* text) const { return compare(text) != 0; }
  bool operator>(const HString& other) const { return compare(other) > 0; }
  bool operator<(const HString& other) const { return compare(other) < 0; }

  long length() const { return m_Length; }
  // The text's bytes (null without a block); valid until the next change.
  const char* text() const { return m_Text ? *m_Text : nullptr; }

 private:
  void DisposeText();
  int vformat(bool append, const char* format, va_list args);
  int replaceOrAppend(bool append, const char* bytes, long n);
  int replaceOrAppend(bool append, const HString& other);

  char** m_Text = nullptr;
  std::int32_t m_Length = 0;
  std::int16_t m_Locked = 0;
};
