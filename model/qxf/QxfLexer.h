#pragma once
// The lexical layer of the equation text: the reader's cursor over a window
// of the text, blanks, command names, bracketed groups with their escapes and
// two-byte pairs, and the split of a parameter list into fields.
#include "foundation/HString.h"
#include "model/qxf/QxfReport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qxf {

// The fields of a parameter list, each without its terminator.
using QxfFields = std::vector<std::string>;

class QxfLexer {
 public:
  explicit QxfLexer(QxfReport* report = nullptr) : m_Report(report) {}

  // Starts reading `text` (NUL-terminated); the window is the whole text.
  void Start(const char* text, std::uint32_t length);

  // The cursor: first byte of the window, next unread offset, window length.
  const char* __in = nullptr;
  std::uint32_t __pos = 0;
  std::uint32_t __len = 0;

  // Advances over blanks; the offset reached, or -1 when the window ended.
  long skip_control_char();
  // Reads the next command name ("\" and its letters); false when none.
  bool get_command(HString& name);
  bool get_command(std::string& name);
  // Measures the group opening at the cursor and moves past it; 0 when there
  // is none or it does not close (cursor unmoved), and for an empty group.
  std::uint32_t get_body_size(char open, char close);
  // The same scan, copying the body; reports a malformed text on failure.
  bool get_body(char open, char close, HString& out);
  bool get_body(char open, char close, std::string& out);
  // Splits a body into fields; `out` holds them one after another, each
  // NUL-terminated. Returns the field count.
  static unsigned get_parameter(const HString& body, HString& out);
  static QxfFields SplitFields(std::string_view body);
  static bool is_null_string(const char* s);
  static bool is_null_string(std::string_view s);
  static bool eq_save_is_reserved_symbol(short c);
  // A byte of a command's name after its backslash.
  static bool IsNameByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '&'; }
  // Skips the optional group, parameter list and body after an unknown name.
  void skip_unsupport_command();

  // Reads "(...)" at the cursor into fields; false (and a report) when the
  // list does not open or close.
  bool ReadParameters(QxfFields& fields);
  // Whether the window has ended; the byte at the cursor otherwise.
  bool AtEnd() const { return !__in || __pos >= __len; }
  unsigned char Peek() const { return static_cast<unsigned char>(__in[__pos]); }
  // Moves to the first occurrence of `word` from the cursor on; false (cursor
  // unmoved) when there is none.
  bool SeekTo(std::string_view word);
  bool Contains(std::string_view word) const;

  QxfReport* Report() const { return m_Report; }

  // Narrows the window to a body and puts the outer window back on scope exit.
  class Window {
   public:
    Window(QxfLexer& lexer, std::uint32_t bodyStart, std::uint32_t bodyLength);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

   private:
    QxfLexer& m_Lexer;
    const char* m_In;
    std::uint32_t m_Pos;
    std::uint32_t m_Len;
  };

  // Reads another text for the scope's duration (an item handed over alone)
  // and puts the text that was being read back on scope exit.
  class Source {
   public:
    Source(QxfLexer& lexer, const std::string& text);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

   private:
    QxfLexer& m_Lexer;
    const char* m_In;
    std::uint32_t m_Pos;
    std::uint32_t m_Len;
  };

  // Scans the group at the cursor: the body's offset and length inside the
  // window, the cursor moved past the group and its blanks. False (cursor
  // unmoved) when it does not open or close.
  bool ScanGroup(char open, char close, std::uint32_t& bodyStart, std::uint32_t& bodyLength);

 private:
  QxfReport* m_Report;
};

inline bool IsQxfBlank(unsigned char c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }
inline bool IsTwoByteLead(unsigned char c) { return c >= 0x80; }
inline bool IsTwoByteTrail(unsigned char c) { return c >= 0x40 && c <= 0x7F; }

}  // namespace qxf
