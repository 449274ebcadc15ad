// SPDX-License-Identifier: MIT
#pragma once
// The eight inputs of a calculation as the user meets them, in field order:
// the window's captions and initial texts, the command line's options and
// help, and where each read number goes.

#include <array>
#include <cstddef>
#include <string>

#include "model/curve.h"
#include "model/number_format.h"

namespace tsc {

enum class CurveInput : std::size_t {
    StartTemperature,
    EndTemperature,
    ActivationEnergy,
    EscapeFrequency,
    HeatingRate,
    TrapDensity,
    Divisions,
    Area,
};

struct CurveInputField {
    double CurveInputs::*value;  // where the number read from the text goes
    const char* key;             // the command line's option without its dashes
    const char* label;           // the window's caption
    const char* description;     // what it is, in English, for the command line's help
    const char* unit;            // shown after the field and in the help; empty for a count
    const char* defaultText;     // the text a calculation starts from
};

inline constexpr std::size_t kCurveInputCount = 8;

inline constexpr std::array<CurveInputField, kCurveInputCount> kCurveInputFields = {{
    {&CurveInputs::startTemperature, "start", "開始温度　To", "start temperature", "[K]", "200"},
    {&CurveInputs::endTemperature, "end", "終了温度　T", "end temperature", "[K]", "400"},
    {&CurveInputs::activationEnergy, "energy", "活性化エネルギー　Et", "activation energy", "[eV]", "0.8"},
    {&CurveInputs::escapeFrequency, "frequency", "脱出周波数  νt", "escape frequency", "[Hz]", "1e8"},
    {&CurveInputs::heatingRate, "rate", "温度上昇率　β", "heating rate", "[K/min]", "2"},
    {&CurveInputs::trapDensity, "density", "トラップ密度　Nt", "trap density", "[cm-2]", "1e13"},
    {&CurveInputs::divisions, "divisions", "分割数　n", "number of divisions", "", "50"},
    {&CurveInputs::area, "area", "面積　S", "area", "[mm]", "1"},
}};

constexpr const CurveInputField& curveInputField(CurveInput input)
{
    return kCurveInputFields[static_cast<std::size_t>(input)];
}

// The texts of the eight inputs, in field order.
using CurveInputTexts = std::array<std::string, kCurveInputCount>;

CurveInputTexts defaultCurveInputTexts();

// Reads the texts in field order (readFieldValue); the first text that
// cannot be read ends the reading with its exception.
CurveInputs readCurveInputs(const CurveInputTexts& texts, const NumberFormat& format);

// The default texts, read with "." as the decimal separator.
CurveInputs defaultCurveInputs();

}  // namespace tsc
