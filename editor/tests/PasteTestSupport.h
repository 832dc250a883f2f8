// Shared set-up of the paste and macro tests: the clipboard filled by
// flavour, and editors opened from a whole equation text.
#pragma once

#include "editor/ClipboardFlavors.h"
#include "editor/tests/EditorTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vorne::test {

// The clipboard holding exactly the given flavours.
inline void SetClipboard(const std::vector<std::pair<vorne::ScrapFlavorType, std::string>>& flavors) {
  // Clearing first keeps flavours of an earlier call from mixing with the new ones; an empty list
  // therefore gives an empty clipboard.
  vorne::ClearCurrentScrap();
  vorne::ScrapRef scrap = nullptr;
  vorne::GetCurrentScrap(&scrap);
  for (const auto& [type, bytes] : flavors)
    vorne::PutScrapFlavor(scrap, type, 0, static_cast<long>(bytes.size()), bytes.data());
}

// A missing flavour gives nullopt, which differs from a flavour that is present with no bytes.
inline std::optional<std::string> ClipboardFlavor(vorne::ScrapFlavorType type) {
  vorne::ScrapRef scrap = nullptr;
  vorne::GetCurrentScrap(&scrap);
  long size = 0;
  if (vorne::GetScrapFlavorSize(scrap, type, &size) != 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  vorne::GetScrapFlavorData(scrap, type, &size, bytes.data());
  return bytes;
}

inline std::string EquationText(const std::string& content) {
  return "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}";
}

// Every example equation's file and text.
inline std::vector<std::pair<std::string, std::string>> ExampleTexts() {
  std::vector<std::pair<std::string, std::string>> examples;
  // The iteration order of a directory is unspecified, so the list is sorted by file name below to
  // keep runs comparable.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".qxf") continue;
    // Binary mode keeps line ends as they are in the file.
    std::ifstream file(entry.path(), std::ios::binary);
    examples.emplace_back(entry.path().filename().string(),
                          std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
  }
  std::sort(examples.begin(), examples.end());
  return examples;
}

// The clipboard is emptied before and after each test, so no test pastes what another one left.
class PasteTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    vorne::ClearCurrentScrap();
  }
  void TearDown() override {
    vorne::ClearCurrentScrap();
    EditorTest::TearDown();
  }

  // An editor shown by a view, holding a whole equation text with its settings.
  CEqEdit& OpenWhole(const std::string& text) {
    // The view holds plain pointers to the pane and the editor, so it goes before either is
    // replaced. This matters when one test opens several equations in turn.
    view_.reset();
    editor_ = std::make_unique<CEqEdit>();
    CEqEdit* editor = editor_.get();
    editor->m_ViewRate = editor->m_CalcViewRate = 100;
    qxf::QxfLoaded loaded = qxf::eq_load(*editor, text.c_str(), EQSIZE_FULL);
    EXPECT_NE(loaded.root, nullptr);
    // The loaded style settings are copied into the editor before the content is set, and drawing
    // follows once the view has its work area.
    qxf::eq_load_style_copy(*editor, loaded.staged);
    editor->SetContent(loaded.root, 1);
    pane_ = std::make_unique<CairoCanvas>(kPaneWidth, kPaneHeight);
    view_ = std::make_unique<CEqView>(pane_.get(), editor);
    view_->eq_set_work_rect(kPaneWidth, kPaneHeight);
    editor->ed_hide_caret();
    view_->eq_draw_equation(1);
    editor->ed_show_caret();
    return *editor;
  }

  std::int32_t UndoCount() { return Editor().m_ActionMgr.m_UndoCount; }
};

}  // namespace vorne::test
