/*
 * Checks images drawn in the coordinates of their bounds, and areas captured from the front window
 * and put back at another corner. A null m_World means that there is no image, which decides
 * whether PutImage draws or only invalidates. Tests on the fixture have a front window; the others
 * install none.
 */
#include "foundation/HOffscreen.h"

#include "platform/core/FrameworkException.h"
#include "platform/gfx/WindowPorts.h"

#include <gtest/gtest.h>

namespace {

using vorne::MakeRect;

// Makes a 200 by 100 canvas the front window for one test and then puts back the earlier port, so
// that the canvas is not left installed after it is destroyed.
class HOffscreenWindow : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = vorne::SetFrontWindowPort(&window_); }
  void TearDown() override { vorne::SetFrontWindowPort(previous_); }
  vorne::CairoCanvas window_{200, 100};
  vorne::Canvas* previous_ = nullptr;
};

TEST(HOffscreen, CreateMakesAnErasedImageOfTheBounds) {
  HOffScreen off;
  EXPECT_TRUE(off.IsEmpty());
  vorne::Rect r = MakeRect(10, 20, 50, 60);
  off.SetBound(r);
  HOffScreen other;
  other.SetBound(10, 20, 50, 60);
  EXPECT_EQ(off.m_Bound, other.m_Bound);
  off.CreateOffScreen();
  ASSERT_FALSE(off.IsEmpty());
  EXPECT_EQ(off.m_World->Width(), 40);
  EXPECT_EQ(off.m_World->Height(), 40);
  {
    vorne::PortScope scope(nullptr);
    off.SetPort();
    vorne::CurrentPort().PaintRect(MakeRect(10, 20, 12, 22));  // in the bounds' coordinates
  }
  // The bounds' corner (10, 20) is pixel (0, 0), so the 2 by 2 square ends before (3, 3).
  EXPECT_EQ(off.m_World->GetPixel(0, 0), vorne::kBlackColor);
  EXPECT_EQ(off.m_World->GetPixel(3, 3), vorne::kWhiteColor);
}

TEST(HOffscreen, EmptyBoundsMakeNoImage) {
  HOffScreen off;
  // The right edge 5 lies left of the left edge 10.
  off.SetBound(10, 10, 5, 20);
  off.CreateOffScreen();
  EXPECT_TRUE(off.IsEmpty());
}

TEST(HOffscreen, NoWindowIsTheFrameworksNilPointer) {
  HCOffScreen saved;
  try {
    saved.GetImage(MakeRect(0, 0, 10, 10));
    FAIL();
  } catch (const vorne::FrameworkException& e) {
    EXPECT_EQ(e.code(), vorne::kErrNilPointer);
  }
  EXPECT_THROW(saved.PutImage(0, 0), vorne::FrameworkException);
}

TEST_F(HOffscreenWindow, PutImageCopiesTheCapturedAreaToTheNewCorner) {
  window_.PaintRect(MakeRect(10, 20, 12, 22));
  HCOffScreen saved;
  ASSERT_EQ(saved.GetImage(MakeRect(10, 20, 110, 60)), 1);
  EXPECT_EQ(saved.m_World->Width(), 100);
  EXPECT_EQ(saved.m_World->Height(), 40);
  EXPECT_EQ(saved.PutImage(50, 5), 1);
  // The black square was at the captured corner, so it now covers 50 to 51 across and 5 to 6 down.
  EXPECT_EQ(window_.GetPixel(50, 5), vorne::kBlackColor);
  EXPECT_EQ(window_.GetPixel(51, 6), vorne::kBlackColor);
  EXPECT_EQ(window_.GetPixel(52, 7), vorne::kWhiteColor);
  EXPECT_TRUE(window_.UpdateRegion().Empty());
}

TEST_F(HOffscreenWindow, PutImageWithoutCaptureInvalidatesInstead) {
  HCOffScreen saved;
  // With only the rectangle set there are no pixels to draw; its size, 40 by 100, is invalidated
  // at (3, 4), giving 43 and 104.
  saved.m_Rect = MakeRect(10, 20, 50, 120);
  EXPECT_EQ(saved.PutImage(3, 4), 1);
  EXPECT_EQ(window_.UpdateRegion(), vorne::Region(MakeRect(3, 4, 43, 104)));
  EXPECT_EQ(saved.GetImage(MakeRect(0, 0, 0, 10)), 0);  // nothing to capture
  EXPECT_EQ(saved.m_World, nullptr);
}

}  // namespace
