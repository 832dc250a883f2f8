// A private home folder for preference tests: QX_HOME points at a fresh
// folder for the test's lifetime, so that nothing touches the real user's
// files; the tests record their alerts with the headless back end.
#pragma once

#include "platform/tests/ScopedHome.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>
