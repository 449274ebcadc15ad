// SPDX-License-Identifier: MIT
#include "messages/full_stop.h"

#include <gtest/gtest.h>

namespace tsc {
namespace {

// Shows that withFullStop looks at how a message ends: a dot is added after characters above '.',
// such as letters, digits and '/', while an empty message stays empty.
TEST(FullStop, AppendsOnlyAfterCharactersAboveTheDot)
{
    const struct {
        std::string message, shown;
    } cases[] = {
        {"", ""},
        {"abc", "abc."},
        {"end.", "end."},
        {"(x)", "(x)"},
        {"why?", "why?."},  // '?' is 0x3F
        {"dash-", "dash-"},
        {"slash/", "slash/."},
        {"digit9", "digit9."},
        {"space ", "space "},
        {"bang!", "bang!"},
        {"tab\t", "tab\t"},
        {"終わり。", "終わり。."},
        {"0 による浮動小数点数除算", "0 による浮動小数点数除算."},
        {"'' は浮動小数点数ではありません", "'' は浮動小数点数ではありません."},
    };
    // The Japanese texts end in a UTF-8 byte of 0x80 or more, which a comparison of signed chars
    // would place below '.'.
    for (const auto& c : cases)
        EXPECT_EQ(withFullStop(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace tsc
