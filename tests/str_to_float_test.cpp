/*
 * Checks how field text becomes a number at two levels: ReadFieldValue, which gives a double, and
 * StrToFloat, which gives a long double. One table of texts runs first under the full stop and
 * then, rewritten, under the comma, with ExpectRead judging each case by its value or its
 * exception. The StrToFloat tests add texts thousands of digits long and the floating-point state
 * around a call. Separator and control word are shared state, so a test that changes one puts it
 * back.
 */
#include "str_to_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "decimal_separator.h"
#include "exceptions.h"
#include "fpu.h"
#include "separator_guard.h"

namespace tsc {
namespace {

using tsc::testing::SeparatorGuard;

// Value is a normal return, Overflow stands for EOverflow and Rejected for EConvertError.
enum class Outcome { Value, Overflow, Rejected };

struct ReadCase {
    std::string text;
    Outcome outcome;
    // Compared only when outcome is Value; the other two kinds leave it at 0.
    double value = 0;
};

ReadCase Reads(std::string text, double value) { return {std::move(text), Outcome::Value, value}; }
ReadCase Overflows(std::string text) { return {std::move(text), Outcome::Overflow}; }
ReadCase Rejected(std::string text) { return {std::move(text), Outcome::Rejected}; }

std::string NotANumber(const std::string& text)
{
    return "'" + text + "' は浮動小数点数ではありません";
}

// Bit patterns, so that negative zero differs from zero.
void ExpectRead(const ReadCase& c)
{
    SCOPED_TRACE("text '" + c.text + "', separator " + DecimalSeparator());
    try {
        const double value = ReadFieldValue(c.text);
        ASSERT_EQ(c.outcome, Outcome::Value) << "read as " << value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value))
            << "read as " << value << ", expected " << c.value;
    } catch (const EConvertError& e) {
        ASSERT_EQ(c.outcome, Outcome::Rejected);
        EXPECT_EQ(e.Message, NotANumber(c.text));
    } catch (const EOverflow&) {
        EXPECT_EQ(c.outcome, Outcome::Overflow);
    }
}

const double kMinSubnormal = std::numeric_limits<double>::denorm_min();
const double kMax = std::numeric_limits<double>::max();

// Two limits are probed. 1E500 fits the extended range but not a double, so it overflows, while
// 1E4999 exceeds even the extended range, about 1.19E4932, and is rejected. Near kMax, a last
// digit of 7 rounds to kMax and 9 rounds past it.
const ReadCase kReadCases[] = {
    Reads("200", 200),
    Reads("0.8", 0.8),
    Reads("1e8", 1e8),
    Reads("1E+8", 1e8),
    Reads(" 2 ", 2),
    Reads("+50", 50),
    Reads("  -12.5E-3  ", -0.0125),
    Reads(".5", 0.5),
    Reads("5.", 5),
    Reads(".", 0.0),
    Reads("-.", -0.0),
    Reads("-0", -0.0),
    Reads("00012", 12),
    Reads("1e", 1),
    Reads("1e+", 1),
    Reads("1e-", 1),
    Reads("1.5e+3", 1500),
    // Rounded twice, first to extended, then to double: one unit above 2.455e-06.
    Reads("0.000002455", std::nextafter(2.455e-06, 1.0)),
    Reads("1e-400", 0.0),
    Reads("4.9e-324", kMinSubnormal),
    Reads("1.7976931348623157e308", kMax),
    Reads("1E000000001", 10),
    Overflows("1.7976931348623159e308"),
    Overflows("1E500"),
    Overflows("1E0500"),
    Overflows("1E999"),
    Rejected("1E4999"),  // beyond the extended range
    Rejected("1E5000"),  // the digit after the one that reached 500 is left over
    Rejected(""),
    Rejected("   "),
    Rejected("1,5"),
    Rejected("1.2.3"),
    Rejected("1 000"),
    Rejected("12abc"),
    Rejected("1e5.5"),
    Rejected("0x1A"),
    Rejected("\t1"),
    Rejected("- 1"),
    Rejected("1 e5"),
    Rejected("1e 5"),
    Rejected("e5"),
    Rejected("E5"),
    Rejected("+"),
    Rejected("-"),
    Rejected("--1"),
    Rejected("+-1"),
    Rejected("INF"),
    Rejected("NAN"),
    Rejected("\xEF\xBC\x91"),  // full-width digit one
    Rejected(std::string("1\0", 2)),
};

TEST(ReadFieldValue, ReadsEachCaseWithFullStop)
{
    for (const ReadCase& c : kReadCases)
        ExpectRead(c);
}

// The same texts written with "," read the same under ","; a rejected text
// that contains neither separator stays rejected.
TEST(ReadFieldValue, ReadsEachCaseWithComma)
{
    const SeparatorGuard guard(',');
    for (ReadCase c : kReadCases) {
        // Changing the separator can make a rejected text valid: "1,5" fails under the full stop
        // but would read as 1.5 here.
        if (c.outcome == Outcome::Rejected && c.text.find_first_of(".,") != std::string::npos)
            continue;
        for (char& ch : c.text)
            if (ch == '.')
                ch = ',';
        ExpectRead(c);
    }
    // Under the comma, "1,000" is 1 with three decimals, not a thousand.
    for (const ReadCase& c : {Reads("0,8", 0.8), Reads(",5", 0.5), Reads("1,000", 1),
                              Reads("1e8", 1e8), Rejected("0.8"), Rejected("1,2,3")})
        ExpectRead(c);
}

TEST(StrToFloat, RejectsOverflowOfTheExtendedRangeAnywhere)
{
    // 5000 nines are close to 1E5000, past the extended maximum without any exponent in the text.
    const std::string nines(5000, '9');
    const std::string zeros(5200, '0');
    for (const std::string& text : {std::string("1E4999"), nines,
                                    // overflowed while accumulating, then scaled to 0
                                    nines + "." + zeros}) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted " << text.size() << " characters";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, NotANumber(text));
        }
    }
    // Too small is no error: 1E-5201 and 1E-4999 lie below the smallest extended value and read as
    // 0.
    EXPECT_EQ(StrToFloat("0." + zeros + "1"), 0);
    EXPECT_EQ(StrToFloat("1E-4999"), 0);
}

TEST(StrToFloat, KeepsTheCallersControlWordAndClearsTheFlags)
{
    const unsigned short saved = fpu::ControlWord();
    constexpr unsigned short kDoublePrecisionMasked = 0x027F;
    // One text that reads, one too large and one that is no number cover both the return and the
    // exception path.
    for (const std::string text : {"0.000002455", "1E4999", "abc"}) {
        fpu::SetControlWord(kDoublePrecisionMasked);
        long double value = 0;
        try {
            value = StrToFloat(text);
        } catch (const EConvertError&) {
        }
        // Both words are taken before the saved control word goes back, and the checks come after,
        // so the assertions run under the test's own setting.
        const unsigned short controlWord = fpu::ControlWord();
        const unsigned short flags = fpu::StatusWord() & 0x3F;
        fpu::SetControlWord(saved);
        EXPECT_EQ(controlWord, kDoublePrecisionMasked) << text;
        EXPECT_EQ(flags, 0) << text;
        if (text == "0.000002455") {  // computed in extended precision all the same
            EXPECT_EQ(static_cast<double>(value), std::nextafter(2.455e-06, 1.0));
        }
    }
}

}  // namespace
}  // namespace tsc
