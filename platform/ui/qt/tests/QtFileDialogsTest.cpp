// The save dialog shown by Qt: the custom area's kind pop-up tells the
// program, which answers with the name to show, and the confirmed name and
// area come back.
#include "platform/ui/qt/QtFileDialogs.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

using namespace vorne::ui;

namespace {

int gDialogArgc = 1;
char gDialogArg0[] = "vorne_ui_qt_tests";
char* gDialogArgv[] = {gDialogArg0, nullptr};

// A folder of the test's own: a file of the same name left in the shared
// temporary folder would make the dialog ask whether to replace it, and no
// one would answer.
std::string PrivateDialogFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorne-filedialog-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string());
  }();
  return folder;
}

class Client : public PutFileClient {
 public:
  void Start(PutFileArea& area, std::string& folder, std::string& name) override {
    area.kinds = {"QXF", "", "PNG"};
    area.kindItem = 1;
    area.nameFormat = "{DOCNAME}";
    area.counter = "1";
    folder = PrivateDialogFolder();
    name = "eq.qxf";
  }
  std::string Changed(const PutFileArea& area, PutFileControl control, const std::string& shown) override {
    changes.push_back(control);
    lastItem = area.kindItem;
    return area.kindItem == 3 ? "eq.png" : shown;
  }
  void OptionsClicked() override {}
  void Accept(const PutFileArea& area) override { acceptedItem = area.kindItem; }

  std::vector<PutFileControl> changes;
  int lastItem = 0;
  int acceptedItem = 0;
};

}  // namespace

TEST(QtFileDialogs, TheKindPopUpRenamesTheFileAndTheChoiceComesBack) {
  QtUiBackEnd backEnd(gDialogArgc, gDialogArgv);
  Client client;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QComboBox* kinds = dialog->findChildren<QComboBox*>().back();
    kinds->setCurrentIndex(2);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept, reached through the public one
  });
  QtFileDialogs dialogs;
  const PutFileReply reply = dialogs.RunPutFile({"test", "Save As", "Save"}, client);
  ASSERT_TRUE(reply.accepted);
  EXPECT_EQ(reply.name, "eq.png");
  EXPECT_EQ(reply.folder, PrivateDialogFolder());
  std::filesystem::remove_all(PrivateDialogFolder());
  ASSERT_FALSE(client.changes.empty());
  EXPECT_EQ(client.changes.front(), PutFileControl::kKind);
  EXPECT_EQ(client.acceptedItem, 3);
}
