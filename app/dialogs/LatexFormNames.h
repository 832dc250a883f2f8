#pragma once
// The names of the forms of LaTeX the program writes, as every menu and
// dialog that offers them says them: one word for one form wherever it shows.
namespace vorne::dialogs {

inline constexpr const char* kLatexFormName = "LaTeX";
inline constexpr const char* kAmsLatexFormName = "AMS LaTeX";
inline constexpr const char* kMediaWikiFormName = "MediaWiki";
// The formula's body without any math-mode delimiters.
inline constexpr const char* kMathOnlyFormName = "Math Only";
// The body between [math] and [/math], as wiki and forum pages take it.
inline constexpr const char* kBracketedMathFormName = "Bracketed [math]";

}  // namespace vorne::dialogs
