// SPDX-License-Identifier: MIT
// The figure tests draw in one offscreen application, as the command line does.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
