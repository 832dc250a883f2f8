#pragma once
// The three layout changes that end a request: an equation replaced by a
// new EPS, an inline equation replaced by text, a new inline equation
// inserted at a text position. Each is one undoable command sequence under
// its own name; a step that fails aborts the sequence, so the document is
// exactly as it was before.
#include "QX_Mac/ThreadManager.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

inline constexpr const char* kReplaceEquationStep = "Replace Equation";
inline constexpr const char* kReplaceEquationWithTextStep = "Replace Equation With Text";
inline constexpr const char* kInsertInlineEquationStep = "Insert Inline Equation";
// The character mark a new inline equation leaves on the text range it was
// inserted over.
inline constexpr std::int32_t kInlineEquationTextMark = 3;

// 1 when the request's item was replaced by the file, 0 otherwise.
std::int16_t ReplaceEquation(PluginContext& context, const std::string& file, const pagehost::IdleTask* thread);
// 1 when the request's inline item was replaced by the text, or when its
// item stands on the page (left as it is); 0 otherwise.
std::int16_t ReplaceEquationWithText(PluginContext& context, const std::u32string& text,
                                     const pagehost::IdleTask* thread);
// 0 when the EPS was inserted at the start of `target` (`item` receives the
// new equation), 1 otherwise.
std::int16_t InsertInlineEquation(PluginContext& context, const pagehost::TextRange* target, const std::string& path,
                                  EquationInfo& item);
inline constexpr const char* kRestoreTextStep = "Restore Text";
// Puts `text` back in place of the inline placeholder `item` (a text
// conversion that brought no equation) and selects it; 1 on success.
std::int16_t RestoreTextOfPlaceholder(PluginContext& context, const EquationInfo& item, const std::u32string& text);
// Selects the range of the story; 0 on success.
std::int16_t SelectText(PluginContext& context, const pagehost::TextRange& range);

}  // namespace vorne::qxplugin
