// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QWidget>

#include "tests/gui/fakes.h"
#include "ui/file_dialog.h"

namespace tsc::test {
namespace {

// One dialog object is executed three times against queued answers: a name, a cancel, another
// name. Its own fileName() is checked after each run, and the requests the picker recorded show at
// the end what each run offered the user.
TEST(FileDialog, RemembersTheLastAcceptedNameAndOffersIt)
{
    QWidget window;
    FakeFilePicker picker;
    FileDialog dialog(FileDialogKind::Save, picker, &window);
    EXPECT_TRUE(dialog.fileName().isEmpty());

    picker.answers = {QStringLiteral("/data/run1"), std::nullopt, QStringLiteral("/data/run2")};
    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/data/run1"));

    EXPECT_FALSE(dialog.execute());  // cancelled: the name stays
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/data/run1"));

    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/data/run2"));

    ASSERT_EQ(picker.requests.size(), 3u);
    EXPECT_EQ(picker.requests[0].prefilled, QString());
    EXPECT_EQ(picker.requests[1].prefilled, QStringLiteral("/data/run1"));
    // Still run1: the cancel in the second run did not replace the name.
    EXPECT_EQ(picker.requests[2].prefilled, QStringLiteral("/data/run1"));
    for (const PickRequest& request : picker.requests)
        EXPECT_EQ(request.kind, FileDialogKind::Save);
}

}  // namespace
}  // namespace tsc::test
