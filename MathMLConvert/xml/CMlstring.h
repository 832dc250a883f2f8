#pragma once
// A text taken out of the DOM and held in the engine's 8-bit form.

#include <string>

#include <xercesc/util/XercesDefs.hpp>

class CMlstring {
 public:
  CMlstring() = default;
  explicit CMlstring(const XMLCh* text);

  // A copy of the held text; empty when it holds none.
  std::string Getstring() const { return m_text; }
  bool HoldsText() const { return m_holdsText; }

 private:
  std::string m_text;
  bool m_holdsText = false;
};
