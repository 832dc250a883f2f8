#pragma once
// One paste of outside bytes: the first byte picks the clipboard flavour and
// where the caret stands, the rest is the flavour's data. Whatever the bytes,
// the paste keeps the editor's invariants, and when it pastes, undo gives
// back the text there was. Shared by the fuzz target and the tests.
#include "editor/ClipboardFlavors.h"
#include "editor/fuzz/RandomEdits.h"

#include <string>

namespace paste_run {

// clang-format off
inline constexpr vorne::ScrapFlavorType kFlavors[] = {
    clip_flavor::kText,  clip_flavor::kUtf8Text, clip_flavor::kUrlText, clip_flavor::kEquationText,
    clip_flavor::kPict,  clip_flavor::kPng,      clip_flavor::kEmbeddedObject, clip_flavor::kPdf,
};
// clang-format on

// An empty text when all held; otherwise what broke.
inline std::string Run(const std::string& equation, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  auto* ed = new CEqEdit();
  CEq* root = qxf::eq_load(*ed, equation.c_str(), EQSIZE_FULL).root;
  std::string error;
  if (root && ed->SetContent(root, 1)) {
    std::vector<CEq*> boxes;
    random_edits::CollectBoxes(ed->m_Root, boxes);
    const std::uint8_t choice = data[0];
    if (!boxes.empty()) {
      ed->m_CurBox = boxes[(choice >> 3) % boxes.size()];
      ed->m_CurNode = nullptr;
      ed->m_BlockOn = 0;
      ed->ed_refresh_after_change();
    }
    vorne::ClearCurrentScrap();
    vorne::ScrapRef scrap = nullptr;
    vorne::GetCurrentScrap(&scrap);
    vorne::PutScrapFlavor(scrap, kFlavors[choice % std::size(kFlavors)], 0, static_cast<long>(size - 1), data + 1);
    const std::string before = random_edits::ContentOf(*ed);
    const bool pasted = ed->EPaste();
    error = random_edits::BrokenInvariant(*ed);
    if (error.empty() && !pasted && random_edits::ContentOf(*ed) != before) error = "a failed paste changed the text";
    if (error.empty() && pasted) {
      if (!ed->m_ActionMgr.Undo() || random_edits::ContentOf(*ed) != before)
        error = "undo did not give the text back";
      else if (!ed->m_ActionMgr.Redo())
        error = "redo refused";
      else
        error = random_edits::BrokenInvariant(*ed);
    }
    vorne::ClearCurrentScrap();
  }
  delete ed;
  return error;
}

}  // namespace paste_run
