#pragma once
// A run of text: a character run (\C) or a two-byte word run (\W).
#include <string>
#include <utility>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlStrut.h"
#include "foundation/QxfFormatNumbers.h"

class CMlCharacter : public CMlBase {
 public:
  // A reader's text is copied straight into the run, and a text made for it
  // is moved in: a by-value text would be copied and then moved, two copies
  // of the bytes of a short text, for the commonest node a formula makes.
  CMlCharacter(const std::string& text, bool twoByte, int strutKind)
      : m_strText(text), m_bTwoByte(twoByte), m_iStrutKind(strutKind) {
    m_iType = kMlTypeCharacter;
  }
  CMlCharacter(std::string&& text, bool twoByte, int strutKind)
      : m_strText(std::move(text)), m_bTwoByte(twoByte), m_iStrutKind(strutKind) {
    m_iType = kMlTypeCharacter;
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  // Writes the given text (this run, or this run joined with the runs that
  // follow it up to runEnd) with this run's attributes.
  bool GenerateMathMLRun(const std::string& text, const CMlBase* runEnd, CMlXMLDocument& document,
                         CMlXMLElement& parent, bool content, const st_export_param& param);
  // Whether the MathML writer writes this run as a single token element.
  bool WritesOneMathMLToken() const;
  // Where in the run's text the last token it writes to MathML begins (the
  // "c" of "mc"): 0 when it writes one token or cannot be cut.
  std::size_t LastMathMLTokenStart() const;
  // A run of the text style: written as text with its blanks. Asked of
  // every run a row joins, so told where it is asked, without a call.
  bool IsTextStyle() const { return m_Attribute.m_bExist && m_Attribute.m_iStyle == EQSTYLE_TEXT; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  // The reading of a run and its kind for the joining of a row: 2 letters,
  // 1 a number, 0 anything else. The one-argument reading stays empty.
  using CMlBase::GenerateMathSpeech;
  virtual std::string GenerateMathSpeech(const st_export_param_mathspeech& param, int& kind);
  // The text with a backslash before every occurrence of the needle.
  static std::string AddEscape(const std::string& text, const std::string& needle);

  std::string m_strText;
  bool m_bTwoByte;
  std::int32_t m_iStrutKind;
};
