// SPDX-License-Identifier: MIT
#include "model/curve_input_fields.h"

#include "model/str_to_float.h"

namespace tsc {

// Both loops pair text k with entry k of kCurveInputFields, so the table's order alone decides
// which text fills which member of CurveInputs.
CurveInputTexts defaultCurveInputTexts()
{
    CurveInputTexts texts;
    for (std::size_t k = 0; k < kCurveInputCount; ++k)
        texts[k] = kCurveInputFields[k].defaultText;
    return texts;
}

CurveInputs readCurveInputs(const CurveInputTexts& texts, const NumberFormat& format)
{
    CurveInputs inputs;
    for (std::size_t k = 0; k < kCurveInputCount; ++k)
        inputs.*kCurveInputFields[k].value = readFieldValue(texts[k], format);
    return inputs;
}

// The table's "0.8" needs the "." of a default NumberFormat, whatever separator the user has.
CurveInputs defaultCurveInputs() { return readCurveInputs(defaultCurveInputTexts(), NumberFormat{}); }

}  // namespace tsc
