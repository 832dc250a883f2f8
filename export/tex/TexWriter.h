// The state of one plain TeX export and its writers: boxes and multiboxes,
// node kinds, templates, characters, function names and attribute groups.
#pragma once

#include <cstdint>
#include <string>

#include "model/CEq.h"

class CEqn;

namespace vorne::tex {

// Attribute bits of a node that the writer expresses as commands or groups.
constexpr uint32_t kAttributeMask = EQF_SIZE | EQF_STYLE | EQF_CLASS | EQF_FONT | EQF_FONTSIZE | EQF_FACE | EQF_ATTR;
// Attributes that need a group of their own around what they apply to.
constexpr uint32_t kGroupedAttributes = EQF_SIZE | EQF_CLASS | EQF_FONT | EQF_FONTSIZE | EQF_FACE | EQF_ATTR;

// Accents written on one character at most; bounds the walk of a damaged chain.
constexpr int kAccentChainLimit = 4 * kAccentKindCount;

// A node's size, with integral signs in the large sizes counted in the integral rows.
int32_t EffectiveSize(const CEq* node);

class TexWriter {
 public:
  TexWriter(CEqn* eqn, bool minimumPlainTeX) : m_Eqn(eqn), m_MinimumPlainTeX(minimumPlainTeX) {}

  // The whole formula between "$$" delimiters.
  std::string eq_to_tex(CEq* root);

  // Boxes and multiboxes (top: treated as having no parent).
  void tex_save_box(CEq* slot);
  void tex_save_type_box(CEq* box, bool top, bool braces);
  void tex_save_type_alignbox(CEq* box, bool top, bool braces);
  void tex_save_eq(CEq* node);
  void tex_save_eq_kind(CEq* node);

  // Templates.
  void tex_save_template(CEq* node);
  void tex_save_fence(CEq* node);
  void tex_save_mid(CEq* node);
  void tex_save_root(CEq* node);
  void tex_save_matrix(CEq* node);
  void tex_save_integral(CEq* sign);
  void tex_save_type_integral(CEq* sign);
  void tex_save_operator_name(CEq* op);

  // Node kinds.
  void tex_save_type_space(CEq* node);
  void tex_save_phantom(CEq* node);
  void tex_save_type_accent(CEq* accent);
  void tex_save_accent_lbrace(CEq* character, CEq* first);
  void tex_save_accent_rbrace(CEq* character, CEq* first);

  // Characters and function names.
  void tex_save_type_char(CEq* node);
  void tex_save_english(CEq* node);
  void tex_save_twobyte(CEq* node);
  void tex_save_unicode(CEq* node);
  void tex_save_symbol(CEq* node);
  CEq* tex_save_function(CEq* first, CEq* last);
  bool eq_is_function_command(CEq* first, long* row);
  bool eq_is_function_symbol(CEq* first, long* index);

  // Attribute groups and commands.
  CEq* tex_save_style(CEq* first, CEq* last, uint32_t inForce, uint32_t boxFlags, int32_t size, int32_t part);
  static uint32_t eq_get_max_length_flag(CEq* first, CEq* last, uint32_t free);
  void tex_save_box_size(int32_t size);
  void tex_save_part(int32_t part);
  void tex_save_fontname(CEq* node);
  void tex_save_fontsize(CEq* node);
  void tex_save_fontface(CEq* node);

  void Append(const char* text) { m_Text += text; }
  void Append(char c) { m_Text += c; }
  bool EndsWithLetter() const;

 private:
  void WriteAttributePrefix(CEq* box, CEq* parent, bool braces);
  bool BoxNeedsBraces(CEq* box, CEq* parent, bool braces) const;
  void WriteChildren(CEq* box, uint32_t attributes);
  CEq* WriteRun(CEq* first, CEq* last, uint32_t inForce);

  CEqn* m_Eqn;
  bool m_MinimumPlainTeX;
  std::string m_Text;
};

}  // namespace vorne::tex
