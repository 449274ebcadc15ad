// SPDX-License-Identifier: MIT
#include "model/str_to_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/exceptions.h"
#include "model/fpu.h"

namespace tsc {
namespace {


// Checks the reading of numbers typed as text, from the double handed to a field down to the
// extended value beneath it. Each case pairs a text with one of three outcomes, and expectRead
// turns what readFieldValue returns or throws into that outcome and compares it. The table runs
// once as written and once rewritten for a comma. Two further tests call strToFloat directly, for
// the limits of the extended range and for the FPU state it must leave to its caller.
enum class Outcome { Value, Overflow, Rejected };

// The value counts only for Outcome::Value; the other outcomes leave it at 0.
struct ReadCase {
    std::string text;
    Outcome outcome;
    double value = 0;
};

ReadCase reads(std::string text, double value) { return {std::move(text), Outcome::Value, value}; }
ReadCase overflows(std::string text) { return {std::move(text), Outcome::Overflow}; }
ReadCase rejected(std::string text) { return {std::move(text), Outcome::Rejected}; }

// The message quotes the text as typed, including any surrounding spaces.
std::string notANumber(const std::string& text) { return "'" + text + "' は浮動小数点数ではありません"; }

// Bit patterns, so that negative zero differs from zero.
void expectRead(const ReadCase& c, char separator = '.')
{
    SCOPED_TRACE("text '" + c.text + "', separator " + separator);
    try {
        const double value = readFieldValue(c.text, NumberFormat{separator});
        // Stops here when a text that should fail was read, as its value has nothing to be
        // compared with.
        ASSERT_EQ(c.outcome, Outcome::Value) << "read as " << value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value))
            << "read as " << value << ", expected " << c.value;
    } catch (const ConvertError& e) {
        ASSERT_EQ(c.outcome, Outcome::Rejected);
        EXPECT_EQ(e.message, notANumber(c.text));
    } catch (const Overflow&) {
        EXPECT_EQ(c.outcome, Outcome::Overflow);
    }
}

const double kMinSubnormal = std::numeric_limits<double>::denorm_min();
const double kMax = std::numeric_limits<double>::max();

// Spaces around the number are skipped, but a tab or an inner space is not. A lone "." reads as 0,
// and an exponent without digits counts as 0. A result too large for a double is an overflow,
// while one beyond the extended range is rejected as text. Exponent digits are taken until the
// number reaches 500: 1E4999 passes 499 and so takes its fourth digit, while 1E5000 stops at 500.
const ReadCase kReadCases[] = {
    reads("200", 200),
    reads("0.8", 0.8),
    reads("1e8", 1e8),
    reads("1E+8", 1e8),
    reads(" 2 ", 2),
    reads("+50", 50),
    reads("  -12.5E-3  ", -0.0125),
    reads(".5", 0.5),
    reads("5.", 5),
    reads(".", 0.0),
    reads("-.", -0.0),
    reads("-0", -0.0),
    reads("00012", 12),
    reads("1e", 1),
    reads("1e+", 1),
    reads("1e-", 1),
    reads("1.5e+3", 1500),
    // Rounded twice, first to extended, then to double: one unit above 2.455e-06.
    reads("0.000002455", std::nextafter(2.455e-06, 1.0)),
    reads("1e-400", 0.0),
    reads("4.9e-324", kMinSubnormal),
    reads("1.7976931348623157e308", kMax),
    reads("1E000000001", 10),
    overflows("1.7976931348623159e308"),
    overflows("1E500"),
    overflows("1E0500"),
    overflows("1E999"),
    rejected("1E4999"),  // beyond the extended range
    rejected("1E5000"),  // the digit after the one that reached 500 is left over
    rejected(""),
    rejected("   "),
    rejected("1,5"),
    rejected("1.2.3"),
    rejected("1 000"),
    rejected("12abc"),
    rejected("1e5.5"),
    rejected("0x1A"),
    rejected("\t1"),
    rejected("- 1"),
    rejected("1 e5"),
    rejected("1e 5"),
    rejected("e5"),
    rejected("E5"),
    rejected("+"),
    rejected("-"),
    rejected("--1"),
    rejected("+-1"),
    rejected("INF"),
    rejected("NAN"),
    rejected("\xEF\xBC\x91"),  // full-width digit one
    rejected(std::string("1\0", 2)),
};

TEST(ReadFieldValue, ReadsEachCaseWithFullStop)
{
    for (const ReadCase& c : kReadCases)
        expectRead(c);
}

// The same texts written with "," read the same under ","; a rejected text
// that contains neither separator stays rejected.
TEST(ReadFieldValue, ReadsEachCaseWithComma)
{
    for (ReadCase c : kReadCases) {
        // Rewriting could turn these into valid numbers: "1,5" is rejected under "." but reads as
        // 1.5 under ",". The list after the loop covers rejection under the comma.
        if (c.outcome == Outcome::Rejected && c.text.find_first_of(".,") != std::string::npos)
            continue;
        // The loop variable is a copy, so the shared table stays as it is, and the expected
        // message is built from the rewritten text.
        for (char& ch : c.text)
            if (ch == '.')
                ch = ',';
        expectRead(c, ',');
    }
    for (const ReadCase& c : {reads("0,8", 0.8), reads(",5", 0.5), reads("1,000", 1), reads("1e8", 1e8),
                              rejected("0.8"), rejected("1,2,3")})
        expectRead(c, ',');
}

TEST(StrToFloat, RejectsOverflowOfTheExtendedRangeAnywhere)
{
    // 5000 nines exceed the extended maximum of about 1.19e4932, so the value overflows while its
    // digits are gathered. With 5200 decimals the later scaling would bring infinity down to 0, so
    // the overflow has to be noticed on its own and not from the final value.
    const std::string nines(5000, '9');
    const std::string zeros(5200, '0');
    for (const std::string& text : {std::string("1E4999"), nines,
                                    // overflowed while accumulating, then scaled to 0
                                    nines + "." + zeros}) {
        try {
            strToFloat(text, NumberFormat{});
            ADD_FAILURE() << "accepted " << text.size() << " characters";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message, notANumber(text));
        }
    }
    // Too small is not an error: 10^-5201 lies below the extended range and reads as 0.
    EXPECT_EQ(strToFloat("0." + zeros + "1", NumberFormat{}), 0);
    EXPECT_EQ(strToFloat("1E-4999", NumberFormat{}), 0);
}

TEST(StrToFloat, KeepsTheCallersControlWordAndClearsTheFlags)
{
    const unsigned short saved = fpu::controlWord();
    constexpr unsigned short kDoublePrecisionMasked = 0x027F;
    // The texts leave strToFloat in different ways: a normal return, a rejection for range and a
    // rejection for syntax. The control word must survive each of them.
    for (const std::string text : {"0.000002455", "1E4999", "abc"}) {
        fpu::setControlWord(kDoublePrecisionMasked);
        long double value = 0;
        try {
            value = strToFloat(text, NumberFormat{});
        } catch (const ConvertError&) {
        }
        // Both words are taken right after the call, before the saved control word goes back and
        // before the test macros run code that could disturb them.
        const unsigned short controlWord = fpu::controlWord();
        const unsigned short flags = fpu::statusWord() & 0x3F;
        fpu::setControlWord(saved);
        EXPECT_EQ(controlWord, kDoublePrecisionMasked) << text;
        EXPECT_EQ(flags, 0) << text;
        if (text == "0.000002455") {  // computed in extended precision all the same
            EXPECT_EQ(static_cast<double>(value), std::nextafter(2.455e-06, 1.0));
        }
    }
}

}  // namespace
}  // namespace tsc
