// Telling equation items apart from other page items, and finding the
// equations inside frames and stories.
#include "LayoutFixture.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"

#include <sys/stat.h>

namespace vorne::qxplugin::test {
namespace {

using EquationItems = LayoutTest;

TEST_F(EquationItems, KindsInlineStateAndAnchorOfEveryItem) {
  struct Case {
    const char* name;
    pagehost::ItemRef item;
    ItemType type;
    std::int16_t isInline;
    std::int32_t position;  // -1: no anchor
  };
  const Case cases[] = {
      {"free equation", freeEq, kItemEquation, 0, -1},
      {"inline equation", inlineEq, kItemEquation, 1, kInlineAt},
      {"text frame", textFrame, kItemTextFrame, 0, -1},
      {"frame with two children", twoChildren, kItemOther, 0, -1},
      {"oversized equation", oversized, kItemOther, 0, -1},
      {"picture", pictureFrame, kItemOther, 0, -1},
      {"a graphic itself", GraphicOf(freeEq), kItemOther, 0, -1},
      {"no item", {}, kItemOther, 0, -1},
      {"deleted item", {doc, 999}, kItemOther, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetItemType(host, c.item), c.type);
    EXPECT_EQ(IsInlineEquation(host, c.item), c.isInline);
    pagehost::StoryId s = -7;
    std::int32_t at = -7;
    EXPECT_EQ(GetTextInfoOfInlineEquation(host, c.item, s, at), c.position >= 0 ? 1 : 0);
    EXPECT_EQ(at, c.position >= 0 ? c.position : -7);
    EXPECT_EQ(s, c.position >= 0 ? story : -7);
  }
}

TEST_F(EquationItems, StreamsAndLinksOfItemsWithOneChild) {
  EXPECT_EQ(CreateEquationEPSStream(host, freeEq, EquationStreamBound()), ReadBytes(eq1));
  EXPECT_EQ(HasEquationEPSStream(host, inlineEq), 1);
  EXPECT_EQ(HasEquationEPSStream(host, twoChildren), 0);
  EXPECT_EQ(HasEquationEPSStream(host, oversized), 0);  // beyond the bound: never read
  EXPECT_EQ(CreateGraphicObjStream(host, pictureFrame, EquationStreamBound()), ReadBytes(picture));
  EXPECT_EQ(GetEquationLinkUtil(host, freeEq), GraphicOf(freeEq));
  EXPECT_EQ(GetEquationLinkUtil(host, twoChildren), pagehost::ItemRef{});
  EXPECT_EQ(GetEquationLinkUtil(host, textFrame), pagehost::ItemRef{});
}

TEST_F(EquationItems, ALinkToAPipeIsNoEquationAndIsNotWaitedFor) {
  const std::string fifo = folder + "/pipe.eps";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pagehost::ItemRef piped = host.PlaceFileInFrame(doc, fifo, {0, 0, 10, 10});
  ASSERT_TRUE(piped.IsValid());
  EXPECT_EQ(GetItemType(host, piped), kItemOther);
  EXPECT_EQ(HasEquationEPSStream(host, piped), 0);
}

TEST_F(EquationItems, EveryEquationIsFoundOnce) {
  std::vector<pagehost::ItemRef> found;
  EXPECT_EQ(QXInlineUtils::GetInlinesFromSplineItem(host, textFrame, found), 0);
  EXPECT_EQ(QXInlineUtils::GetInlinesFromSplineItem(host, textFrame, found), 0);  // reached twice
  EXPECT_EQ(found, std::vector<pagehost::ItemRef>{inlineEq});
  for (const pagehost::ItemRef& item : {freeEq, inlineEq, twoChildren, oversized, pictureFrame})
    QXInlineUtils::GetInlinesFromSplineItem(host, item, found);
  EXPECT_EQ(found, (std::vector<pagehost::ItemRef>{inlineEq, freeEq}));
  EXPECT_EQ(QXInlineUtils::GetInlinesFromSplineItem(host, {}, found), 1);
  EXPECT_EQ(QXInlineUtils::getInlinesFromTextFrame(host, freeEq, found), 1);  // no story

  float baseline = -1;
  EXPECT_EQ(QXInlineUtils::GetBaselineInfoFromEmbedded(host, inlineEq, baseline), 0);
  pagehost::PageRect box;
  float expected = 0;
  bool flag = false;
  GetBaselineInfo(std::string_view(ReadBytes(eq2)), box, expected, flag);
  EXPECT_EQ(baseline, expected);
  EXPECT_GT(baseline, 0);
  EXPECT_EQ(QXInlineUtils::GetBaselineInfoFromEmbedded(host, twoChildren, baseline), 1);
}

TEST_F(EquationItems, AnInlineEquationIsCopiedToAFileOfItsOwn) {
  const std::string copy = folder + "/copy.eps";
  EXPECT_EQ(QXInlineUtils::WriteInlineToFile(host, copy, GraphicOf(inlineEq)), 0);
  EXPECT_EQ(ReadBytes(copy), ReadBytes(eq2));
  EXPECT_EQ(QXInlineUtils::WriteInlineToFile(host, folder + "/none.eps", inlineEq), 1);  // the frame has no link
}

}  // namespace
}  // namespace vorne::qxplugin::test
