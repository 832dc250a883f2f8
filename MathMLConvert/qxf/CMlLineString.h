#pragma once
// Builds a block of lines, each ended by the separator given at construction.
#include <string>

class CMlLineString {
 public:
  explicit CMlLineString(std::string separator) : m_strSeparator(std::move(separator)) {}
  virtual ~CMlLineString() = default;

  void AddLine(const std::string& text) {
    m_strText += text;
    m_strText += m_strSeparator;
  }
  // keyword(value)
  void AddItemLine(const std::string& keyword, const std::string& value) {
    m_strText += keyword;
    m_strText += '(';
    m_strText += value;
    m_strText += ')';
    m_strText += m_strSeparator;
  }
  std::string GetString() const { return m_strText; }

 private:
  std::string m_strSeparator;
  std::string m_strText;
};

// The conversion engine ends its lines in a line feed.
inline constexpr const char* kQxfLineEnd = "\n";
