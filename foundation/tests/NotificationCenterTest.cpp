/*
 * Checks the shared centre, which lists observers with their names in order of registration until
 * destroy drops it and the next request makes an empty one.
 */
#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(NotificationCenter, RegistersCopiesInOrderUntilDestroyed) {
  CNotificationCenter::destroy();  // nothing to destroy: harmless
  CNotificationCenter* centre = CNotificationCenter::getDefaultCenter();
  EXPECT_EQ(CNotificationCenter::getDefaultCenter(), centre);

  CObserver toolbar, other;
  char name[] = "UpdateStyleSetList";
  centre->addObserver(&toolbar, name);
  // The same pair again makes a second entry.
  centre->addObserver(&toolbar, name);
  // Overwriting the caller's buffer shows that the centre kept its own copy.
  std::strcpy(name, "changed");
  centre->addObserver(&other, "Other");
  // A null name adds no entry, so the count stays 3.
  centre->addObserver(&other, nullptr);
  ASSERT_EQ(centre->count(), 3u);
  EXPECT_STREQ(centre->nameAt(0), "UpdateStyleSetList");
  EXPECT_STREQ(centre->nameAt(1), "UpdateStyleSetList");
  EXPECT_EQ(centre->observerAt(1), &toolbar);
  EXPECT_EQ(centre->observerAt(2), &other);
  toolbar.listener("x", nullptr, nullptr);

  CNotificationCenter::destroy();
  CNotificationCenter* fresh = CNotificationCenter::getDefaultCenter();
  EXPECT_EQ(fresh->count(), 0u);
  CNotificationCenter::destroy();
}

}  // namespace
