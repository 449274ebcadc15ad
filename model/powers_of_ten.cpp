// SPDX-License-Identifier: MIT
#include "model/powers_of_ten.h"

#include <bit>
#include <cstring>
#include <vector>

namespace tsc {
namespace {

// Scales an extended value by a power of ten using three tables: 10^0 to 10^31, multiples of 32 up
// to 10^480, and multiples of 512 up to 10^4608. The tables are built once, on first use, from an
// exact big integer, so each entry carries a single rounding and no error builds up from one to
// the next. Scaling then applies at most one factor from each table.
constexpr int kExtendedBias = 16383;
constexpr int kSignificandBits = 64;
constexpr std::int64_t kVanishingScale = -5120;

// A natural number as 32-bit limbs, least significant first.
using Natural = std::vector<std::uint32_t>;

void multiplyBy(Natural& number, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number) {
        // Cannot overflow: the largest product plus the largest carry is still below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        number.push_back(static_cast<std::uint32_t>(carry));
}

int bitLength(const Natural& number)
{
    // Needs a non-zero top limb, which holds because multiplyBy appends only non-zero carries.
    return 32 * static_cast<int>(number.size() - 1) + std::bit_width(number.back());
}

bool bit(const Natural& number, int index) { return (number[index / 32] >> (index % 32)) & 1; }

bool anyBitBelow(const Natural& number, int index)
{
    for (int i = 0; i < index; ++i)
        if (bit(number, i))
            return true;
    return false;
}

// Assembles an extended value from its biased exponent field and its 64-bit
// significand (explicit integer bit included); the sign is positive.
long double extendedFromFields(std::uint16_t biasedExponent, std::uint64_t significand)
{
    long double value = 0.0L;
    unsigned char bytes[10];
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &biasedExponent, 2);
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

// The extended value nearest to a non-zero natural number, ties to even.
long double nearestExtended(const Natural& number)
{
    const int length = bitLength(number);
    std::uint64_t significand = 0;
    // Numbers shorter than 64 bits are filled with zeros on the right, which puts the leading one
    // in the integer bit: 10 becomes 1010 followed by 60 zeros, with exponent 3.
    for (int i = length - 1; i >= length - kSignificandBits; --i)
        significand = (significand << 1) | (i >= 0 && bit(number, i) ? 1 : 0);
    int exponent = length - 1;
    const int dropped = length - kSignificandBits;
    if (dropped > 0) {
        const bool half = bit(number, dropped - 1);
        const bool beyondHalf = anyBitBelow(number, dropped - 1);
        // An exact tie rounds up only when the significand is odd.
        if (half && (beyondHalf || (significand & 1))) {
            ++significand;
            if (significand == 0) {  // carried out of the top bit
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
    }
    return extendedFromFields(static_cast<std::uint16_t>(exponent + kExtendedBias), significand);
}

PowersOfTen buildPowersOfTen()
{
    PowersOfTen powers{};
    Natural power{1};
    for (int n = 0;; ++n) {
        if (n < 32)
            powers.units[n] = nearestExtended(power);
        // The upper limit of 15 leaves 10^512 and beyond to the high table.
        if (n % 32 == 0 && n / 32 >= 1 && n / 32 <= 15)
            powers.middle[n / 32 - 1] = nearestExtended(power);
        if (n % 512 == 0 && n / 512 >= 1) {
            powers.high[n / 512 - 1] = nearestExtended(power);
            if (n / 512 == 9)
                break;
        }
        multiplyBy(power, 10);
    }
    return powers;
}

}  // namespace

const PowersOfTen& powersOfTen()
{
    static const PowersOfTen powers = buildPowersOfTen();
    return powers;
}

long double scaleByPowerOfTen(long double value, std::int64_t scale)
{
    // Below this cut-off m is at most 5119, so a division never looks past the ninth high entry.
    if (scale <= kVanishingScale)
        return 0.0L;
    const PowersOfTen& powers = powersOfTen();
    const bool divide = scale < 0;
    const std::int64_t m = divide ? -scale : scale;
    // Negative scales divide because 10^-n has no exact binary form, while small positive powers
    // do.
    const auto apply = [&](long double factor) { value = divide ? value / factor : value * factor; };
    // For scale 1000 the factors are 10^8, 10^480 (k = 15) and 10^512 (k = 1).
    apply(powers.units[m % 32]);
    if (const std::int64_t k = (m / 32) % 16; k != 0)
        apply(powers.middle[k - 1]);
    if (const std::int64_t k = m / 512; k != 0)
        apply(powers.high.at(k - 1));
    return value;
}

}  // namespace tsc
