// SPDX-License-Identifier: MIT
#include "tests/files/record_writers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tsc::files::fixtures {
namespace {

std::string number(double value)
{
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), result.ptr};
}

class Writer {
public:
    explicit Writer(const Style& style) : style_(style) {}

    void open(const std::string& name, Attributes attributes, int depth, const std::string& extra = {})
    {
        if (style_.reversedAttributes)
            std::reverse(attributes.begin(), attributes.end());
        text_ += std::string(static_cast<std::size_t>(depth), ' ') + "<" + style_.prefix + name + extra;
        for (const auto& [key, value] : attributes)
            text_ += " " + key + "=\"" + value + "\"";
        text_ += ">";
    }
    void close(const std::string& name) { text_ += "</" + style_.prefix + name + ">"; }
    void line() { text_ += style_.crlf ? "\r\n" : "\n"; }
    void put(const std::string& text) { text_ += text; }
    std::string prefixed() const
    {
        return style_.prefix.empty() ? "" : style_.prefix.substr(0, style_.prefix.size() - 1);
    }
    std::string text() const { return text_; }

private:
    Style style_;
    std::string text_;
};

Style prefixedStyle(Style style)
{
    if (!style.prefix.empty())
        style.prefix += ":";
    return style;
}

void writeCurves(Writer& writer, const std::vector<Curve>& curves, const std::string& name)
{
    for (const Curve& curve : curves) {
        writer.open(name, curve.attributes, 4);
        writer.put(curve.data);
        writer.close(name);
        writer.line();
    }
}

}  // namespace

std::string numbersText(const std::vector<double>& values, const std::string& separator)
{
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k == 0 ? "" : separator) + number(values[k]);
    return text;
}

Curve xlumCurve(const std::string& component, const std::vector<double>& times, const std::vector<double>& values,
                const std::string& vUnit)
{
    const std::string duration = times.empty() ? "0" : number(times.back());
    return {{{"component", component},
             {"startDate", "2021-02-14T22:57:12.0Z"},
             {"curveType", "measured"},
             {"duration", duration},
             {"offset", "0"},
             {"xValues", "0"},
             {"yValues", "0"},
             {"tValues", numbersText(times)},
             {"vLabel", component == "PMT" ? "luminescence" : "temperature"},
             {"vUnit", vUnit},
             {"tUnit", "s"}},
            numbersText(values)};
}

Curve xsygCurve(const std::string& descripter, const std::vector<double>& times, const std::vector<double>& values,
                const std::string& curveType)
{
    std::string data;
    for (std::size_t k = 0; k < times.size(); ++k)
        data += (k == 0 ? "" : ";") + number(times[k]) + "," + number(values[k]);
    return {{{"name", "curve"}, {"curveType", curveType}, {"curveDescripter", descripter}}, data};
}

std::string writeXlum(const std::vector<Sample>& samples, const Style& given)
{
    const Style style = prefixedStyle(given);
    Writer writer(style);
    writer.put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    writer.line();
    writer.put(style.prologue);
    const std::string ns = writer.prefixed().empty() ? " xmlns:xlum" : " xmlns:" + writer.prefixed();
    writer.open("xlum", {{"lang", "en"}, {"formatVersion", "1.0"}, {"flavour", "generic"}}, 0,
                ns + "=\"http://xlum.r-luminescence.org\"");
    writer.line();
    for (const Sample& sample : samples) {
        writer.open("sample", sample.attributes, 1);
        writer.line();
        for (const Sequence& sequence : sample.sequences) {
            writer.open("sequence", sequence.attributes, 2);
            writer.line();
            for (const Record& record : sequence.records) {
                writer.open("record", record.attributes, 3);
                writer.line();
                writeCurves(writer, record.curves, "curve");
                writer.close("record");
                writer.line();
            }
            writer.close("sequence");
            writer.line();
        }
        writer.close("sample");
        writer.line();
    }
    writer.close("xlum");
    writer.line();
    return writer.text();
}

std::string writeXsyg(const Sample& sample, const Style& given)
{
    const Style style = prefixedStyle(given);
    Writer writer(style);
    writer.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writer.line();
    writer.put(style.prologue);
    const std::string ns = writer.prefixed().empty() ? "" : " xmlns:" + writer.prefixed() + "=\"urn:x-lexsyg\"";
    writer.open("Sample", sample.attributes, 0, ns);
    writer.line();
    for (const Sequence& sequence : sample.sequences) {
        writer.open("Sequence", sequence.attributes, 1);
        writer.line();
        for (const Record& record : sequence.records) {
            writer.open("Record", record.attributes, 2);
            writer.line();
            writeCurves(writer, record.curves, "Curve");
            writer.close("Record");
            writer.line();
        }
        writer.close("Sequence");
        writer.line();
    }
    writer.close("Sample");
    writer.line();
    return writer.text();
}

namespace {

std::vector<double> steps(double first, double step, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t k = 0; k < count; ++k)
        values[k] = first + step * static_cast<double>(k);
    return values;
}

// A glow peak's counts, as whole numbers.
std::vector<double> glowCounts(std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double x = (static_cast<double>(k) - 0.6 * static_cast<double>(count)) / 4.0;
        values[k] = static_cast<double>(static_cast<long>(1000.0 / (1.0 + x * x)));
    }
    return values;
}

}  // namespace

std::vector<Sample> typicalXlumSamples()
{
    const std::vector<double> times = steps(1, 1, 30);
    const Record tlKelvin{
        {{"recordType", "TL"}, {"sequenceStepNumber", "1"}},
        {xlumCurve("thermocouple", times, steps(302, 2, 30), "K"), xlumCurve("PMT", times, glowCounts(30), "cts")}};
    const Record osl{{{"recordType", "OSL"}, {"sequenceStepNumber", "2"}},
                     {xlumCurve("PMT", steps(0.1, 0.1, 10), {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, "cts")}};
    const Record tlCelsius{{{"recordType", "TL"}, {"sequenceStepNumber", "1"}, {"comment", "°C on its own times"}},
                           {xlumCurve("thermocouple", steps(0, 1, 31), steps(25, 5, 31), "\u00B0C"),
                            xlumCurve("PMT", steps(0.5, 1, 30), glowCounts(30), "cts")}};
    return {{{{"name", "LUM-1"}, {"mineral", "quartz"}},
             {{{{"position", "1"}, {"name", "SAR"}}, {tlKelvin, osl}}, {{{"position", "2"}}, {tlKelvin}}}},
            {{{"name", "LUM-2"}}, {{{{"position", "7"}}, {tlCelsius}}}}};
}

Sample typicalXsygSample()
{
    const Record tlCelsius{{{"recordType", "TL"}, {"state", "finished"}},
                           {xsygCurve("t [s]; T [\u00B0C]", steps(0, 0.5, 61), steps(20, 1, 61), "predefined"),
                            xsygCurve("t [s]; T [\u00B0C]", steps(0, 0.5, 61), steps(20.5, 1, 61)),
                            xsygCurve("t [s]; cts [1/ch]", steps(0.25, 1, 30), glowCounts(30))}};
    const Record osl{{{"recordType", "OSL"}},
                     {xsygCurve("t [s]; cts [1/ch]", steps(0.1, 0.1, 5), {500, 400, 300, 200, 100})}};
    const Record tlKelvin{{{"recordType", "TL"}},
                          {xsygCurve("t [s]; cts [1/ch]", steps(1, 1, 20), glowCounts(20)),
                           xsygCurve("t [s]; T [K]", steps(1, 1, 20), steps(300, 3, 20))}};
    return {{{"name", "FR-9"}},
            {{{{"position", "3"}, {"name", "TL run"}}, {tlCelsius, osl}}, {{{"position", "4"}}, {tlKelvin}}}};
}

}  // namespace tsc::files::fixtures
