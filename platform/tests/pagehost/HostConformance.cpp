// The host interface's promises, on every host: a command sequence is one
// undo step and undo restores the document exactly; an aborted sequence
// leaves nothing; a document saved, opened and saved again is the same file.
#include "HostConformance.h"

#include "platform/pagehost/sim/SimHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorne::pagehost::test {

namespace {

std::string Utf8Escaped(const std::u32string& text) {
  std::ostringstream out;
  for (char32_t c : text) {
    if (c >= 0x20 && c < 0x7F)
      out << static_cast<char>(c);
    else
      out << "<U+" << std::hex << static_cast<std::uint32_t>(c) << std::dec << ">";
  }
  return out.str();
}

void DescribeItem(const PageHost& host, const ItemRef& item, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "item";
  if (const auto kind = host.KindOf(item)) out << " kind=" << static_cast<int>(*kind);
  if (const auto b = host.Bounds(item))
    out << " bounds=" << b->left << "," << b->top << "," << b->right << "," << b->bottom;
  if (const auto link = host.LinkOf(item))
    out << " link=" << link->path << "|" << link->shortName << "|" << static_cast<int>(link->state);
  if (const auto shift = host.BaselineShift(item)) out << " shift=" << *shift;
  out << "\n";
  for (ItemId child : host.Children(item)) DescribeItem(host, {item.document, child}, depth + 1, out);
}

}  // namespace

std::string DescribeDocument(const PageHost& host, DocumentId document) {
  std::ostringstream out;
  for (ItemId id : host.TopLevelItems(document)) {
    const ItemRef item{document, id};
    DescribeItem(host, item, 0, out);
    if (host.KindOf(item) == ItemKind::kTextFrame) {
      const StoryId story = host.StoryOfFrame(item);
      const std::u32string text = host.StoryText(document, story);
      out << "  story \"" << Utf8Escaped(text) << "\"\n";
      for (std::size_t i = 0; i < text.size(); ++i) {
        const ItemRef anchored = host.AnchoredItem(document, story, static_cast<std::int32_t>(i));
        if (!anchored.IsValid()) continue;
        out << "  anchor at " << i << ":\n";
        DescribeItem(host, anchored, 2, out);
      }
    }
  }
  return out.str();
}

std::string MakeEpsFilesFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  for (const char* name : {"a.eps", "b.eps", "c.eps"}) std::ofstream(pattern + "/" + name) << "%!PS " << name << "\n";
  return pattern;
}

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostConformance : public ::testing::TestWithParam<HarnessFactory> {
 protected:
  void SetUp() override {
    folder = MakeEpsFilesFolder("vorne-pagehost");
    ASSERT_FALSE(folder.empty());
    harness = GetParam().make();
    doc = harness->NewDocument();
    text = harness->AddTextFrame(doc, {10, 10, 200, 100}, U"Hello world\rSecond");
    placed = Host().PlaceFileInFrame(doc, folder + "/a.eps", {20, 120, 80, 160});
    ASSERT_TRUE(text.IsValid());
    ASSERT_TRUE(placed.IsValid());
  }
  void TearDown() override {
    harness.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  PageHost& Host() { return harness->Host(); }
  ItemRef GraphicOf(const ItemRef& frame) { return {frame.document, Host().Children(frame).at(0)}; }

  // A change of every kind the plug-in makes: an equation anchored in the
  // text with a baseline shift, a placed graphic relinked and embedded, text
  // inserted and deleted, a frame moved.
  void ChangeEverything() {
    const StoryId story = Host().StoryOfFrame(text);
    const ItemRef imported = Host().ImportFile(doc, folder + "/b.eps");
    ASSERT_TRUE(imported.IsValid());
    ASSERT_TRUE(Host().AnchorItem({doc, story, 5, 5}, imported));
    ASSERT_TRUE(Host().SetBaselineShift(imported, -2.5));
    ASSERT_TRUE(Host().InsertText({doc, story, 0, 0}, U"Say: "));
    ASSERT_TRUE(Host().DeleteText({doc, story, 12, 14}));
    ASSERT_TRUE(Host().Relink(GraphicOf(placed), folder + "/c.eps"));
    ASSERT_TRUE(Host().EmbedLink(GraphicOf(placed)));
    ASSERT_TRUE(Host().SetBounds(placed, {30, 130, 90, 170}));
  }

  std::unique_ptr<HostHarness> harness;
  std::string folder;
  DocumentId doc = kNoDocument;
  ItemRef text;
  ItemRef placed;
};

TEST_P(HostConformance, ACommandSequenceIsOneUndoStepThatUndoesExactly) {
  const std::string before = DescribeDocument(Host(), doc);
  ASSERT_TRUE(Host().BeginCommandSequence(doc, "Insert Equation"));
  ChangeEverything();
  ASSERT_TRUE(Host().EndCommandSequence());
  const std::string after = DescribeDocument(Host(), doc);
  ASSERT_NE(after, before);
  EXPECT_NE(after.find("anchor at"), std::string::npos);
  EXPECT_EQ(Host().UndoNames(doc), std::vector<std::string>{"Insert Equation"});

  ASSERT_TRUE(Host().Undo(doc));
  EXPECT_EQ(DescribeDocument(Host(), doc), before);
  EXPECT_TRUE(Host().UndoNames(doc).empty());
  ASSERT_TRUE(Host().Redo(doc));
  EXPECT_EQ(DescribeDocument(Host(), doc), after);
}

TEST_P(HostConformance, AnAbortedSequenceLeavesNothing) {
  const std::string before = DescribeDocument(Host(), doc);
  ASSERT_TRUE(Host().BeginCommandSequence(doc, "Insert Equation"));
  ChangeEverything();
  Host().AbortCommandSequence();
  EXPECT_EQ(DescribeDocument(Host(), doc), before);
  EXPECT_TRUE(Host().UndoNames(doc).empty());
  EXPECT_FALSE(Host().Undo(doc));
}

TEST_P(HostConformance, ADocumentSavedOpenedAndSavedAgainIsTheSameFile) {
  ASSERT_TRUE(Host().BeginCommandSequence(doc, "Insert Equation"));
  ChangeEverything();
  ASSERT_TRUE(Host().EndCommandSequence());
  const std::string first = folder + "/first" + Host().DocumentExtension();
  const std::string second = folder + "/second" + Host().DocumentExtension();
  ASSERT_TRUE(harness->SaveAs(doc, first));
  const std::optional<DocumentId> reopened = harness->Open(first);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(DescribeDocument(Host(), *reopened), DescribeDocument(Host(), doc));
  ASSERT_TRUE(harness->SaveAs(*reopened, second));
  EXPECT_EQ(ReadFile(second), ReadFile(first));
  EXPECT_FALSE(ReadFile(first).empty());
}

class SimHarness : public HostHarness {
 public:
  PageHost& Host() override { return m_Host; }
  DocumentId NewDocument() override { return m_Host.NewDocument(); }
  bool SaveAs(DocumentId document, const std::string& path) override { return m_Host.SaveDocumentAs(document, path); }
  std::optional<DocumentId> Open(const std::string& path) override { return m_Host.OpenDocument(path); }
  ItemRef AddTextFrame(DocumentId document, const PageRect& bounds, std::u32string_view text) override {
    return m_Host.AddTextFrame(document, bounds, text);
  }

 private:
  sim::SimHost m_Host;
};

INSTANTIATE_TEST_SUITE_P(Simulated, HostConformance,
                         ::testing::Values(HarnessFactory{"sim", [] { return std::make_unique<SimHarness>(); }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vorne::pagehost::test
