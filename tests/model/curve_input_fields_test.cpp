// SPDX-License-Identifier: MIT
#include "model/curve_input_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/exceptions.h"
#include "tests/model/curve_recorder.h"

namespace tsc {
namespace {

// Checks the table that ties each curve input to a key and a member of CurveInputs. One test
// compares the default inputs with numbers written out separately, another shows that no key or
// member is used twice, and the last edits single texts to see which failure surfaces and that the
// chosen separator is honoured.
TEST(CurveInputFields, DefaultTextsReadAsTheDefaultInputs)
{
    const CurveInputs read = defaultCurveInputs();
    const CurveInputs expected = testing::defaultInputs();
    for (const CurveInputField& field : kCurveInputFields)
        EXPECT_EQ(testing::bits(read.*field.value), testing::bits(expected.*field.value)) << field.key;
}

TEST(CurveInputFields, EachInputHasItsOwnKeyAndMember)
{
    std::set<std::string> keys;
    for (const CurveInputField& field : kCurveInputFields)
        keys.insert(field.key);
    EXPECT_EQ(keys.size(), kCurveInputCount);
    // Members are compared pair by pair because pointers to members have no ordering, so they
    // cannot go into a set as the keys do.
    for (std::size_t i = 0; i < kCurveInputCount; ++i)
        for (std::size_t j = i + 1; j < kCurveInputCount; ++j)
            EXPECT_NE(kCurveInputFields[i].value, kCurveInputFields[j].value) << i << ", " << j;
    EXPECT_EQ(curveInputField(CurveInput::HeatingRate).value, &CurveInputs::heatingRate);
}

// Field order: the first text that is not a number is the one reported.
TEST(CurveInputFields, ReadingStopsAtTheFirstTextThatIsNotANumber)
{
    CurveInputTexts texts = defaultCurveInputTexts();
    texts[static_cast<std::size_t>(CurveInput::EscapeFrequency)] = "x";
    texts[static_cast<std::size_t>(CurveInput::Area)] = "y";
    try {
        readCurveInputs(texts, NumberFormat{});
        // Reached only when nothing was thrown; without it a reader that accepts both bad texts
        // would pass unnoticed.
        ADD_FAILURE() << "read";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message, "'x' は浮動小数点数ではありません");
    }
    texts = defaultCurveInputTexts();
    // A comma text parses only if the NumberFormat passed in reaches the parser.
    texts[static_cast<std::size_t>(CurveInput::ActivationEnergy)] = "0,5";
    EXPECT_EQ(readCurveInputs(texts, NumberFormat{','}).activationEnergy, 0.5);
}

}  // namespace
}  // namespace tsc
