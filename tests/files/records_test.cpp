// SPDX-License-Identifier: MIT
// The XML readers of luminescence files over fixtures made by the tests'
// own writers (tests/files/record_writers.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/read_records.h"
#include "files/xlum_reader.h"
#include "files/xsyg_reader.h"
#include "tests/files/binx_writer.h"
#include "tests/files/record_writers.h"

namespace tsc::files {
namespace {

using fixtures::Sample;
using fixtures::Style;

std::string typicalXlum(const Style& style = {}) { return fixtures::writeXlum(fixtures::typicalXlumSamples(), style); }
std::string typicalXsyg(const Style& style = {}) { return fixtures::writeXsyg(fixtures::typicalXsygSample(), style); }

std::string metadataValue(const LuminescenceRecord& record, const std::string& name)
{
    for (const auto& [key, value] : record.metadata)
        if (key == name)
            return value;
    return "(none)";
}

// The record's temperatures against `expected(t)` at the detector's times.
template <class Expected>
void expectTemperatures(const LuminescenceRecord& record, double firstTime, double step, Expected expected)
{
    for (std::size_t k = 0; k < record.temperatures.size(); ++k)
        EXPECT_NEAR(record.temperatures[k], expected(firstTime + step * static_cast<double>(k)), 1e-9) << k;
}

TEST(XlumReader, ReadsEverySampleSequenceAndRecordInOrder)
{
    const std::vector<LuminescenceRecord> records = readXlum(typicalXlum());
    ASSERT_EQ(records.size(), 4U);
    const std::vector<std::string> types{"TL", "OSL", "TL", "TL"};
    const std::vector<std::string> samples{"LUM-1", "LUM-1", "LUM-1", "LUM-2"};
    const std::vector<int> positions{1, 1, 2, 7};
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(records[k].index, k + 1);
        EXPECT_EQ(records[k].type, types[k]);
        EXPECT_EQ(records[k].sample, samples[k]);
        EXPECT_EQ(records[k].position, positions[k]);
        EXPECT_FALSE(records[k].run.has_value());
    }
    // In K on the PMT's own times: the thermocouple's values as written.
    ASSERT_EQ(records[0].temperatures.size(), 30U);
    for (std::size_t k = 0; k < 30; ++k)
        EXPECT_EQ(records[0].temperatures[k], 302.0 + 2.0 * static_cast<double>(k));
    EXPECT_EQ(records[0].signal.size(), 30U);
    EXPECT_NEAR(*records[0].heatingRate, 2.0, 1e-12);
    // OSL: the PMT's counts, no temperatures.
    EXPECT_TRUE(records[1].temperatures.empty());
    EXPECT_EQ(records[1].signal.front(), 900.0);
    EXPECT_FALSE(records[1].heatingRate.has_value());
    // In °C at half-seconds between the thermocouple's: 25 °C + 5 K/s.
    ASSERT_EQ(records[3].temperatures.size(), 30U);
    expectTemperatures(records[3], 0.5, 1.0, [](double t) { return 298.15 + 5.0 * t; });
    EXPECT_NEAR(*records[3].heatingRate, 5.0, 1e-9);
}

TEST(XlumReader, InterpolatesTheThermocoupleLinearlyBetweenItsTimes)
{
    // 300 K + t² K/s² at whole seconds, the PMT a quarter second after each:
    // a chord of the parabola lies (t - k)(k + 1 - t) = 3/16 K above it.
    std::vector<double> times;
    std::vector<double> kelvin;
    std::vector<double> pmtTimes;
    for (int k = 0; k <= 20; ++k) {
        times.push_back(k);
        kelvin.push_back(300.0 + k * k);
        if (k < 20)
            pmtTimes.push_back(k + 0.25);
    }
    const std::vector<double> counts(pmtTimes.size(), 7.0);
    const fixtures::Record tl{
        {{"recordType", "TL"}},
        {fixtures::xlumCurve("PMT", pmtTimes, counts, "cts"), fixtures::xlumCurve("thermocouple", times, kelvin, "K")}};
    const auto records = readXlum(fixtures::writeXlum({{{}, {{{}, {tl}}}}}));
    ASSERT_EQ(records.size(), 1U);
    expectTemperatures(records[0], 0.25, 1.0, [](double t) { return 300.0 + t * t + 0.1875; });
    EXPECT_FALSE(records[0].position.has_value());
    EXPECT_EQ(records[0].sample, "");
}

TEST(XlumReader, KeepsTheAttributesOfEveryLevelAsMetadata)
{
    const LuminescenceRecord record = readXlum(typicalXlum()).front();
    EXPECT_EQ(metadataValue(record, "sample.name"), "LUM-1");
    EXPECT_EQ(metadataValue(record, "sample.mineral"), "quartz");
    EXPECT_EQ(metadataValue(record, "sequence.name"), "SAR");
    EXPECT_EQ(metadataValue(record, "record.sequenceStepNumber"), "1");
    EXPECT_EQ(metadataValue(record, "curve1.component"), "thermocouple");
    EXPECT_EQ(metadataValue(record, "curve2.vUnit"), "cts");
    for (const auto& [key, value] : record.metadata) {
        EXPECT_FALSE(key.ends_with(".tValues")) << key;
        EXPECT_EQ(key.find("xmlns"), std::string::npos) << key;
    }
}

// What a record reads as, with its metadata in name order.
struct RecordView {
    std::string type, sample;
    std::vector<double> temperatures, signal;
    std::vector<std::pair<std::string, std::string>> metadata;
    bool operator==(const RecordView&) const = default;
};

std::vector<RecordView> viewed(const std::vector<LuminescenceRecord>& records)
{
    std::vector<RecordView> views;
    for (const LuminescenceRecord& r : records) {
        views.push_back({r.type, r.sample, r.temperatures, r.signal, r.metadata});
        std::sort(views.back().metadata.begin(), views.back().metadata.end());
    }
    return views;
}

TEST(XmlReaders, ReadAlikeWhateverTheLineEndsAttributeOrderAndNamespacePrefix)
{
    const std::vector<Style> styles{{true, false, "", ""},
                                    {false, true, "", ""},
                                    {false, false, "xl", ""},
                                    {true, true, "lx", "<!-- written by the tests -->\n"}};
    const auto xlum = viewed(readXlum(typicalXlum()));
    const auto xsyg = viewed(readXsyg(typicalXsyg()));
    for (const Style& style : styles) {
        EXPECT_EQ(viewed(readXlum(typicalXlum(style))), xlum) << style.crlf << style.reversedAttributes << style.prefix;
        EXPECT_EQ(viewed(readXsyg(typicalXsyg(style))), xsyg) << style.crlf << style.reversedAttributes << style.prefix;
    }
}

// A comment or a CDATA section amid a curve's values leaves none out.
TEST(XmlReaders, ReadEveryTextOfACurveAroundCommentsAndCdata)
{
    const auto xlum = viewed(readXlum(typicalXlum()));
    const auto xsyg = viewed(readXsyg(typicalXsyg()));
    std::vector<Sample> split = fixtures::typicalXlumSamples();
    Sample splitXsyg = fixtures::typicalXsygSample();
    for (std::string* data :
         {&split[0].sequences[0].records[0].curves[1].data, &splitXsyg.sequences[0].records[0].curves[0].data}) {
        const std::size_t cut = data->find_first_of(" ;") + 1;
        data->insert(data->find_first_of(" ;", cut), "<!-- c --><![CDATA[]]>");
        data->insert(cut, "<!-- c -->");
    }
    EXPECT_EQ(viewed(readXlum(fixtures::writeXlum(split))), xlum);
    EXPECT_EQ(viewed(readXsyg(fixtures::writeXsyg(splitXsyg))), xsyg);
}

// Lines that end in a CR alone are lines too.
TEST(XmlReaders, CountLinesEndedByACrAlone)
{
    std::vector<Sample> samples = fixtures::typicalXlumSamples();
    samples[0].sequences[0].records[1].curves[0].data = "1";
    std::string bytes = fixtures::writeXlum(samples);
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    const std::size_t fault = bytes.find("<curve", bytes.find("recordType=\"OSL\""));
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + fault, '\r'));
    ASSERT_GT(line, 1U);
    try {
        readXlum(bytes);
        ADD_FAILURE() << "read";
    } catch (const RecordFormatError& error) {
        EXPECT_NE(std::string(error.what()).find(", line " + std::to_string(line) + ": "), std::string::npos)
            << error.what();
    }
}

TEST(XsygReader, ReadsTlWithTheMeasuredTemperatureOnTheCountsTimes)
{
    const std::vector<LuminescenceRecord> records = readXsyg(typicalXsyg());
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0].type, "TL");
    EXPECT_EQ(records[0].sample, "FR-9");
    EXPECT_EQ(records[0].position, 3);
    // The measured curve (20.5 °C + 2 K/s), not the predefined one beside it.
    ASSERT_EQ(records[0].temperatures.size(), 30U);
    expectTemperatures(records[0], 0.25, 1.0, [](double t) { return 293.65 + 2.0 * t; });
    EXPECT_NEAR(*records[0].heatingRate, 2.0, 1e-9);
    EXPECT_EQ(records[1].type, "OSL");
    EXPECT_TRUE(records[1].temperatures.empty());
    EXPECT_EQ(records[1].signal, (std::vector<double>{500, 400, 300, 200, 100}));
    EXPECT_EQ(records[2].position, 4);
    for (std::size_t k = 0; k < records[2].temperatures.size(); ++k)
        EXPECT_EQ(records[2].temperatures[k], 300.0 + 3.0 * static_cast<double>(k));
    EXPECT_EQ(metadataValue(records[0], "curve3.curveDescripter"), "t [s]; cts [1/ch]");
    EXPECT_EQ(metadataValue(records[0], "record.state"), "finished");
    EXPECT_EQ(metadataValue(records[2], "sequence.position"), "4");
}

// The 1-based line of the first `marker` in `text`.
std::size_t lineOfMarker(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string refusalOf(const std::string& bytes, bool xlum)
{
    try {
        if (xlum)
            readXlum(bytes);
        else
            readXsyg(bytes);
    } catch (const RecordFormatError& e) {
        return e.what();
    }
    return "(read without a refusal)";
}

struct Malformed {
    const char* name;
    bool xlum;
    std::string bytes;
    std::string marker;  // on the line the message names
    std::vector<std::string> keywords;
};

std::string xlumWith(void (*change)(std::vector<Sample>&))
{
    std::vector<Sample> samples = fixtures::typicalXlumSamples();
    change(samples);
    return fixtures::writeXlum(samples);
}

std::string xsygWith(void (*change)(Sample&))
{
    Sample sample = fixtures::typicalXsygSample();
    change(sample);
    return fixtures::writeXsyg(sample);
}

auto& firstTl(std::vector<Sample>& s) { return s[0].sequences[0].records[0]; }
auto& thirdTl(std::vector<Sample>& s) { return s[0].sequences[1].records[0]; }
auto& celsiusTl(std::vector<Sample>& s) { return s[1].sequences[0].records[0]; }

std::vector<Malformed> malformedFiles()
{
    const std::string xlum = typicalXlum();
    const std::string xsyg = typicalXsyg();
    return {
        {"xlum word",
         true,
         xlumWith([](auto& s) { thirdTl(s).curves[1].data += " 12abc"; }),
         "12abc",
         {"XLUM record 3 (TL)", "\"12abc\" is not a finite number"}},
        {"xlum NaN",
         true,
         xlumWith([](auto& s) { firstTl(s).curves[1].data.insert(0, "NaN "); }),
         "NaN ",
         {"XLUM record 1 (TL)", "value 1 \"NaN\" is not a finite number"}},
        {"xlum overflow",
         true,
         xlumWith([](auto& s) { celsiusTl(s).curves[0].data.insert(0, "1e999 "); }),
         "1e999",
         {"XLUM record 4 (TL)", "thermocouple curve's value 1 \"1e999\""}},
        {"xlum infinity in tValues",
         true,
         xlumWith([](auto& s) { celsiusTl(s).curves[1].attributes[7].second.insert(0, "-inf "); }),
         "-inf",
         {"record 4 (TL)", "the PMT curve's tValues's value 1 \"-inf\""}},
        {"xlum entity left as written",
         true,
         xlumWith([](auto& s) { firstTl(s).curves[1].data = "&lol;"; }),
         "&lol;",
         {"record 1 (TL)", "\"&lol;\" is not a finite number"}},
        {"xlum count",
         true,
         xlumWith([](auto& s) { firstTl(s).curves[1].data.erase(firstTl(s).curves[1].data.rfind(' ')); }),
         "component=\"PMT\"",
         {"record 1 (TL)", "the PMT curve has 29 values for its 30 tValues"}},
        {"xlum no thermocouple",
         true,
         xlumWith([](auto& s) { celsiusTl(s).curves.erase(celsiusTl(s).curves.begin()); }),
         "on its own times",
         {"XLUM record 4 (TL)", "no thermocouple curve"}},
        {"xlum no PMT",
         true,
         xlumWith([](auto& s) { firstTl(s).curves.pop_back(); }),
         "recordType=\"TL\"",
         {"XLUM record 1 (TL)", "no PMT curve"}},
        {"xlum two PMTs",
         true,
         xlumWith([](auto& s) { firstTl(s).curves.push_back(firstTl(s).curves[1]); }),
         "recordType=\"TL\"",
         {"record 1 (TL)", "2 PMT curves"}},
        {"xlum unit",
         true,
         xlumWith([](auto& s) { celsiusTl(s).curves[0].attributes[9].second = "F"; }),
         "vUnit=\"F\"",
         {"record 4 (TL)", "vUnit \"F\" is neither K nor \u00B0C"}},
        {"xlum times beyond",
         true,
         xlumWith([](auto& s) {
             celsiusTl(s).curves[1].attributes[7].second += " 31.5";
             celsiusTl(s).curves[1].data += " 3";
         }),
         "31.5",
         {"record 4 (TL)", "the PMT curve's time 31 (31.5 s) lies outside the thermocouple curve's times 0 to 30 s"}},
        {"xlum times back",
         true,
         xlumWith([](auto& s) { firstTl(s).curves[0].attributes[7].second.replace(0, 3, "2 2"); }),
         "component=\"thermocouple\"",
         {"record 1 (TL)", "time 2 (2 s) does not follow its time 1 (2 s)"}},
        {"xlum truncated", true, xlum.substr(0, xlum.size() / 2), "", {"XLUM file, line", "the XML is malformed"}},
        {"xlum root", true, xsyg, "<Sample", {"XLUM file, line", "the root element is <Sample>, not <xlum>"}},
        {"xlum two roots",
         true,
         xlum + "<xlum second=\"yes\"/>\n",
         "second=",
         {"XLUM file", "the XML is malformed: a second root element <xlum>"}},
        {"xsyg two roots",
         false,
         xsyg + "<!-- c -->\n<Sample second=\"yes\"/>\n",
         "second=",
         {"XSYG file", "a second root element <Sample>"}},
        {"xsyg pair",
         false,
         xsygWith([](auto& s) { s.sequences[0].records[1].curves[0].data += ";0.9"; }),
         ";0.9",
         {"XSYG record 2 (OSL)", "pair 6 \"0.9\" is not one time and one value"}},
        {"xsyg word",
         false,
         xsygWith([](auto& s) { s.sequences[1].records[0].curves[0].data += ";21,7q"; }),
         "7q",
         {"XSYG record 3 (TL)", "the curve of counts's value 21 \"7q\" is not a finite number"}},
        {"xsyg no temperature",
         false,
         xsygWith([](auto& s) { s.sequences[1].records[0].curves.pop_back(); }),
         "<Record recordType=\"TL\">",
         {"XSYG record 3 (TL)", "no temperature curve"}},
        {"xsyg two measured",
         false,
         xsygWith([](auto& s) { s.sequences[0].records[0].curves[0].attributes[1].second = "measured"; }),
         "state=\"finished\"",
         {"XSYG record 1 (TL)", "2 measured curves of temperature"}},
        {"xsyg counts early",
         false,
         xsygWith([](auto& s) { s.sequences[1].records[0].curves[0].data.insert(0, "0.5,3;"); }),
         "0.5,3;",
         {"record 3 (TL)", "the curve of counts's time 1 (0.5 s) lies outside"}},
        {"xsyg truncated", false, xsyg.substr(0, xsyg.size() - 30), "", {"XSYG file, line", "the XML is malformed"}},
    };
}

TEST(XmlReaders, RefuseMalformedFilesNamingTheRecordAndTheLine)
{
    for (const Malformed& file : malformedFiles()) {
        const std::string message = refusalOf(file.bytes, file.xlum);
        for (const std::string& keyword : file.keywords)
            EXPECT_NE(message.find(keyword), std::string::npos) << file.name << ": " << message;
        const std::size_t line =
            file.marker.empty() ? 1 + static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n'))
                                : lineOfMarker(file.bytes, file.marker);
        EXPECT_NE(message.find(", line " + std::to_string(line) + ": "), std::string::npos)
            << file.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << file.name;
    }
}

// Entities that would expand to some 10^9 bytes.
std::string billionLaughs(const std::string& root)
{
    std::string doctype = "<!DOCTYPE " + root + " [\n<!ENTITY lol0 \"lol\">\n";
    for (int k = 1; k <= 9; ++k) {
        doctype += "<!ENTITY lol" + std::to_string(k) + " \"";
        for (int n = 0; n < 10; ++n)
            doctype += "&lol" + std::to_string(k - 1) + ";";
        doctype += "\">\n";
    }
    return doctype + "]>\n";
}

TEST(XmlReaders, RefuseEveryDoctypeAndReadNothingItNames)
{
    const std::filesystem::path secret = std::filesystem::temp_directory_path() / "tscsim_records_test_secret";
    std::ofstream(secret) << "123456789 987654321";
    const std::vector<std::string> prologues{
        billionLaughs("xlum"),
        "<!DOCTYPE xlum [<!ENTITY xxe SYSTEM \"file://" + secret.string() + "\">]>\n",
        "<!DOCTYPE xlum SYSTEM \"http://127.0.0.1:9/records.dtd\">\n",
    };
    for (const std::string& prologue : prologues)
        for (const bool xlum : {true, false}) {
            std::vector<Sample> samples = fixtures::typicalXlumSamples();
            Sample sample = fixtures::typicalXsygSample();
            samples[0].sequences[0].records[0].curves[1].data = "&lol9; &xxe;";
            sample.sequences[0].records[1].curves[0].data = "1,&xxe;";
            const std::string bytes = xlum ? fixtures::writeXlum(samples, {false, false, "", prologue})
                                           : fixtures::writeXsyg(sample, {false, false, "", prologue});
            const std::string message = refusalOf(bytes, xlum);
            EXPECT_NE(message.find(xlum ? "XLUM file, line 2: " : "XSYG file, line 2: "), std::string::npos) << message;
            EXPECT_NE(message.find("does not accept"), std::string::npos) << message;
            EXPECT_NE(message.find("DOCTYPE"), std::string::npos) << message;
            EXPECT_EQ(message.find("123456789"), std::string::npos) << message;
        }
    std::filesystem::remove(secret);
}

TEST(RecordFormats, AreToldByTheRootElementAlone)
{
    const std::string xlum = typicalXlum();
    const std::string xsyg = typicalXsyg();
    struct Case {
        const char* name;
        std::string bytes;
        bool isXlum, isXsyg;
    };
    const std::vector<Case> cases{
        {"xlum", xlum, true, false},
        {"xsyg", xsyg, false, true},
        {"prefixed xlum", typicalXlum({false, false, "xl", ""}), true, false},
        {"byte order mark and comment", "\xEF\xBB\xBF<!-- a comment -->\n" + xlum.substr(xlum.find("<xlum")), true,
         false},
        {"first bytes of xlum", xlum.substr(0, 200), true, false},
        {"a comment of 100 kB first", "<!--" + std::string(100000, 'c') + "-->\n" + xlum.substr(xlum.find("<xlum")),
         true, false},
        {"a DOCTYPE with brackets and quotes first",
         "<!DOCTYPE x [<!ENTITY a \"]>\">]>" + xsyg.substr(xsyg.find("<Sample")), false, true},
        {"first bytes of xsyg", xsyg.substr(0, 60), false, true},
        {"lower-case sample", "<sample name=\"x\"/>", false, false},
        {"two columns", "T I\n300 1\n301 2\n", false, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looksLikeXlum(c.bytes), c.isXlum) << c.name;
        EXPECT_EQ(looksLikeXsyg(c.bytes), c.isXsyg) << c.name;
    }
    EXPECT_EQ(readRecords(xlum).size(), 4U);
    EXPECT_EQ(readRecords("\xEF\xBB\xBF" + xlum).size(), 4U);
    EXPECT_EQ(readRecords(xsyg).size(), 3U);
    EXPECT_THROW(readRecords("T I\n300 1\n"), RecordFormatError);
}

// UTF-16 and UTF-32, by their byte order marks, and a declared encoding
// other than UTF-8 are the formats' files, refused by their encoding.
TEST(RecordFormats, RefuseAnEncodingOtherThanUtf8ByName)
{
    const auto wide = [](const std::string& text, std::size_t unit, bool little) {
        std::string bytes = little ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
        if (unit == 4)
            bytes = little ? bytes + std::string(2, '\0') : std::string(2, '\0') + bytes;
        for (const char c : text) {
            std::string code(unit, '\0');
            code[little ? 0 : unit - 1] = c;
            bytes += code;
        }
        return bytes;
    };
    const std::string xlum = typicalXlum();
    const std::string latin1 = "<?xml version=\"1.0\" encoding='ISO-8859-1'?>\n" + xlum.substr(xlum.find("<xlum"));
    const std::vector<std::pair<std::string, std::string>> cases{
        {wide(xlum, 2, true), "XLUM in UTF-16 is not read"},
        {wide(xlum, 2, false), "XLUM in UTF-16 is not read"},
        {wide(typicalXsyg(), 4, true), "XSYG in UTF-32 is not read"},
        {latin1, "XLUM in the declared encoding \"ISO-8859-1\" is not read"},
    };
    for (const auto& [bytes, message] : cases) {
        EXPECT_NE(recordFileKind(bytes), RecordFileKind::Text) << message;
        try {
            readRecords(bytes);
            ADD_FAILURE() << message;
        } catch (const RecordFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// A file of many records is never held whole: record 1 reaches its caller
// before record 2, which is broken, is read.
TEST(RecordReaders, HandEachRecordOnBeforeReadingTheNext)
{
    std::vector<Sample> xlum = fixtures::typicalXlumSamples();
    xlum[0].sequences[0].records[1].curves[0].data = "1";
    Sample xsyg = fixtures::typicalXsygSample();
    xsyg.sequences[0].records[1].curves[0].data = "1,x";
    std::vector<test::BinxRecordPlan> binx = test::binxFixture(8);
    binx[1].fields["LENGTH"] = 0L;
    const std::vector<std::pair<const char*, std::string>> files{
        {"xlum", fixtures::writeXlum(xlum)}, {"xsyg", fixtures::writeXsyg(xsyg)}, {"binx", test::binxFile(binx)}};
    for (const auto& [name, bytes] : files) {
        std::vector<std::size_t> seen;
        EXPECT_THROW(visitRecords(bytes, [&](LuminescenceRecord&& record) { seen.push_back(record.index); }),
                     RecordFormatError)
            << name;
        EXPECT_EQ(seen, std::vector<std::size_t>{1}) << name;
    }
}

// A record's type is matched in any case by the commands: a TL record is
// given its temperatures however its type is written.
TEST(XmlReaders, GiveATlRecordItsTemperaturesInAnyCase)
{
    for (const std::string type : {"TL", "tl", "Tl"}) {
        std::vector<Sample> xlum = fixtures::typicalXlumSamples();
        Sample xsyg = fixtures::typicalXsygSample();
        for (auto& [name, value] : xlum[0].sequences[0].records[0].attributes)
            value = name == "recordType" ? type : value;
        for (auto& [name, value] : xsyg.sequences[0].records[0].attributes)
            value = name == "recordType" ? type : value;
        for (const LuminescenceRecord& record :
             {readXlum(fixtures::writeXlum(xlum)).front(), readXsyg(fixtures::writeXsyg(xsyg)).front()}) {
            EXPECT_EQ(record.type, type);
            EXPECT_FALSE(record.temperatures.empty()) << type;
            EXPECT_EQ(record.temperatures.size(), record.signal.size()) << type;
        }
    }
}

}  // namespace
}  // namespace tsc::files
