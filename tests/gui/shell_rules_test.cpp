// SPDX-License-Identifier: MIT
#include <string>

#include <gtest/gtest.h>

#include <QLocale>

#include "app/executable_names.h"
#include "app/locale_number_format.h"
#include "model/number_format.h"

namespace tsc {
namespace {

TEST(ApplicationTitle, FileNameBeforeItsFirstDotWithOnlyTheFirstCharacterKept)
{
    const std::string deepDirectory = "/" + std::string(250, 'd');
    const struct {
        std::string path;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/tscsim", "tscsim"},
        {"/opt/TSCSIM.EXE", "Tscsim"},  // capitals: only the first stays
        {"/home/u/My.Prog.bin", "My"},  // up to the first dot
        {"/a.b/c/tool", "tool"},        // dots of the folders do not count
        {"/x/.hidden", ""},
        {"/x/ぐらふ.exe", "ぐらふ"},
        {"/x/ÉTUDE", "Étude"},
        {"tscsim", "tscsim"},                // no folder at all
        {deepDirectory + "/tscsim", "tsc"},  // the path is cut to 255 bytes first
        {deepDirectory + "d/あ", ""},        // the cut never splits a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationTitle(QByteArray::fromStdString(c.path)), QString::fromUtf8(c.title)) << c.path;
}

TEST(MathReportCaption, FileNameWithExtensionFromThePathCutTo127Bytes)
{
    const std::string longDirectory = "/" + std::string(120, 'd');
    const struct {
        std::string path;
        const char* caption;
    } cases[] = {
        {"/usr/bin/tscsim", "tscsim"},
        {"/opt/TSCSIM.EXE", "TSCSIM.EXE"},
        {"tscsim", "tscsim"},
        {longDirectory + "/tscsim", "tscsi"},  // 128 bytes: the last one is cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(mathReportCaption(QByteArray::fromStdString(c.path)), QString::fromUtf8(c.caption)) << c.path;
}

TEST(LocaleSeparator, OneSingleByteCharacterElseAFullStop)
{
    EXPECT_EQ(separatorOfLocale(QLocale::c()), '.');
    EXPECT_EQ(separatorOfLocale(QLocale(QLocale::German, QLocale::Germany)), ',');
    EXPECT_EQ(separatorOfLocale(QLocale(QLocale::Japanese, QLocale::Japan)), '.');
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);  // U+066B, two bytes
    ASSERT_NE(arabic.decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(separatorOfLocale(arabic), '.');
}

TEST(LocaleSeparator, ThousandsAreTheLocalesOneByteGroupingSymbolOrASpaceOrAFallback)
{
    const struct {
        QLocale locale;
        char separator;
    } cases[] = {
        {QLocale::c(), ','},
        {QLocale(QLocale::Japanese, QLocale::Japan), ','},
        {QLocale(QLocale::German, QLocale::Germany), '.'},
        {QLocale(QLocale::French, QLocale::France), ' '},  // a narrow no-break space
        {QLocale(QLocale::Arabic, QLocale::Egypt), ','},   // U+066C
    };
    for (const auto& c : cases)
        EXPECT_EQ(thousandsSeparatorOfLocale(c.locale, separatorOfLocale(c.locale)), c.separator)
            << c.locale.name().toStdString();
    // The fallback never repeats the decimal separator.
    EXPECT_EQ(fallbackThousandsSeparator('.'), ',');
    EXPECT_EQ(fallbackThousandsSeparator(','), '.');
}

}  // namespace
}  // namespace tsc
