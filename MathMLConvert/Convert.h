#pragma once
// The conversion engine's entry points. Each converts one text between QXF
// and one outside format by way of the intermediate tree and returns true on
// success; why it failed is in CMlSingleton<CMlError>, what it converted
// imperfectly in CMlSingleton<CMlWarning>. Results replace the contents of the
// output string; callers use them only after true.
#include <string>

#include "MathMLConvert/ConvertParams.h"

class CEqn;

bool ExportToMathML(const std::string& qxf, std::string& out, const st_export_param& param, std::string& comment,
                    std::string& qxfAnnotation, std::string& texAnnotation);
bool ImportFromMathML(const std::string& text, std::string& qxf, const st_import_param& param);

bool ExportToLatex(const std::string& qxf, std::string& out, const st_export_param_ltx& param, std::string& comment,
                   std::string& qxfAnnotation, std::string& texAnnotation);
bool ImportFromLatex(const std::string& text, std::string& qxf, const st_import_param& param, bool& rewrapped,
                     std::string& rewrappedText);
bool GetNumOfMathInLatex(const std::string& text, const st_import_param& param, unsigned short& count, bool flag);
// A guess whether pasted or opened text is LaTeX.
bool IsLatexString(std::string text);
// Whether the math segment the import reads (the parameters' segment number)
// is display math: "$$", "\[", a display environment.
bool IsLatexDisplayMath(const std::string& text, const st_import_param& param);

bool ImportFromMathType(const char* bytes, int length, std::string& qxf, const st_import_param& param);

bool ExportToAsciiMath(const std::string& qxf, std::string& out, const st_export_param_asciimath& param);
bool ImportFromAsciiMath(const std::string& text, std::string& qxf, const st_import_param& param);
bool ExportToWolframAlpha(const std::string& qxf, std::string& out, const st_export_param_asciimath& param);
// The address at which the query service answers the equation; url is set
// only when the query text is not empty. False when the conversion fails.
bool ExportToWolframAlphaUTL(const std::string& qxf, std::string& url, const st_export_param_asciimath& param);

bool ExportToMathSpeech(const std::string& qxf, std::string& out, const st_export_param_mathspeech& param);
bool ImportFromMathSpeech(const std::string& text, std::string& qxf, const st_import_param& param);

// The exports of an equation the editor holds open: the same results as the
// exports of the text the editor saves of it, read from its nodes instead.
bool ExportToMathML(CEqn& eqn, std::string& out, const st_export_param& param, std::string& comment,
                    std::string& qxfAnnotation, std::string& texAnnotation);
bool ExportToLatex(CEqn& eqn, std::string& out, const st_export_param_ltx& param, std::string& comment,
                   std::string& qxfAnnotation, std::string& texAnnotation);
bool ExportToAsciiMath(CEqn& eqn, std::string& out, const st_export_param_asciimath& param);
bool ExportToWolframAlpha(CEqn& eqn, std::string& out, const st_export_param_asciimath& param);
bool ExportToMathSpeech(CEqn& eqn, std::string& out, const st_export_param_mathspeech& param);
