#pragma once
// The four export readers of QXF text: one per export target, each keeping a
// copy of its export options. Construct one on the stack, ReadQxf, then hand
// the tree to the target's writer; the reader owns the tree until it dies.
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"

// MathML.
class CMlQxf : public CMlQxfCore {
 public:
  CMlQxf(const st_export_param& param, std::string& comment, std::string& qxfAnnotation, std::string& texAnnotation);
  ~CMlQxf() override;

  // Writes the tree read by ReadQxf as MathML into out (replacing it); false,
  // with out unchanged, when nothing was read or a node writer failed.
  bool OutputMathML(std::string& out);
  // The two passes over the serialised XML.
  std::string ReplaceAmpUnicode(std::string text);
  std::string RemoveRoot(std::string text);

  st_export_param m_stParam;
  std::string m_strComment;
  std::string m_strQxfAnnotation;
  std::string m_strTexAnnotation;
};

// LaTeX.
class CMlQxfLtx : public CMlQxfCore {
 public:
  CMlQxfLtx(const st_export_param_ltx& param, std::string& comment, std::string& qxfAnnotation,
            std::string& texAnnotation);
  ~CMlQxfLtx() override;

  // Writes the tree read by ReadQxf as LaTeX, framed for the mode the caller
  // asked for (4: the body alone), into out (replacing it).
  bool OutputLatex(std::string& out, short mode);

  st_export_param_ltx m_stParam;
  std::string m_strComment;
  std::string m_strQxfAnnotation;
  std::string m_strTexAnnotation;
};

// AsciiMath and the query text.
class CMlQxfAsciiMath : public CMlQxfCore {
 public:
  explicit CMlQxfAsciiMath(const st_export_param_asciimath& param);
  ~CMlQxfAsciiMath() override;

  // Write the tree read by ReadQxf into out (replacing it); always true.
  // Only the AsciiMath text takes the delimiters of the options.
  bool OutputAsciiMath(std::string& out);
  bool OutputWolframAlpha(std::string& out);

  st_export_param_asciimath m_stParam;
};

// Spoken-math text.
class CMlQxfMathSpeech : public CMlQxfCore {
 public:
  explicit CMlQxfMathSpeech(const st_export_param_mathspeech& param);
  ~CMlQxfMathSpeech() override;

  // Writes the tree read by ReadQxf as spoken-math text into out; always true.
  bool OutputMathSpeech(std::string& out);

  st_export_param_mathspeech m_stParam;
};
