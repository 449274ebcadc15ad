#include <gtest/gtest.h>

#include <QWidget>

#include "fakes.h"
#include "file_dialog.h"

namespace tsc::test {
namespace {

TEST(FileDialog, RemembersTheLastAcceptedNameAndOffersIt)
{
    QWidget window;
    TFakeFilePicker picker;
    TFileDialog dialog(TFileDialogKind::Save, picker, &window);
    EXPECT_TRUE(dialog.FileName().isEmpty());
    EXPECT_TRUE(dialog.Files().isEmpty());

    picker.Answers = {QStringLiteral("/data/run1"), std::nullopt, QStringLiteral("/data/run2")};
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/data/run1"));
    EXPECT_EQ(dialog.Files(), QStringList{QStringLiteral("/data/run1")});

    EXPECT_FALSE(dialog.Execute());  // cancelled: the name stays, the list is emptied
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/data/run1"));
    EXPECT_TRUE(dialog.Files().isEmpty());

    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/data/run2"));

    ASSERT_EQ(picker.Requests.size(), 3u);
    EXPECT_EQ(picker.Requests[0].Prefilled, QString());
    EXPECT_EQ(picker.Requests[1].Prefilled, QStringLiteral("/data/run1"));
    EXPECT_EQ(picker.Requests[2].Prefilled, QStringLiteral("/data/run1"));
    for (const TPickRequest& request : picker.Requests)
        EXPECT_EQ(request.Kind, TFileDialogKind::Save);
}

}  // namespace
}  // namespace tsc::test
