// SPDX-License-Identifier: MIT
// The window's tests run in one offscreen application whose boxes are fakes.

#include <gtest/gtest.h>

#include <QByteArray>

#include "app/application.h"
#include "tests/gui/fakes.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    tsc::Application application(argc, argv, tsc::test::boxes());
    return RUN_ALL_TESTS();
}
