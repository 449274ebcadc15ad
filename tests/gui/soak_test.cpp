// SPDX-License-Identifier: MIT
// A long seeded run of random commands on one shown window: calculations
// with good, bad, extreme and exotic field texts, clear, save and load
// through the fake dialogs, a typed peak. After every command the window
// must show exactly what a model of it says, computed independently of the
// window from the computation and the number texts; every box must be the
// expected one, and the floating-point environment must be clean.
//
// TSCSIM_SOAK_SEED=N runs another sequence; a failure names the seed and
// the command.

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/application.h"
#include "model/calculate_curve.h"
#include "model/exceptions.h"
#include "model/float_to_str.h"
#include "model/fpu.h"
#include "model/str_to_float.h"
#include "tests/gui/form_fixture.h"
#include "ui/row_limit.h"
#include "ui/text_file.h"

#if defined(__SANITIZE_ADDRESS__)
#define TSC_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TSC_SOAK_SANITIZED 1
#endif
#endif

namespace tsc::test {
namespace {

// Bounded by count and by time, whichever ends first; the sanitizers make
// every command a few times slower.
constexpr int kCommands = 3000;
#ifdef TSC_SOAK_SANITIZED
constexpr auto kTimeCap = std::chrono::seconds(180);
#else
constexpr auto kTimeCap = std::chrono::seconds(90);
#endif
constexpr unsigned kDefaultSeed = 20240611;

// A start and end pair; `refused` gives the rows of a press the window
// refuses, once all eight fields have been read, whatever it shows. A pair
// that `overfills` ends one row beyond what the window can still show, so
// it is refused too. Every other pair gives a few dozen rows at most, or a
// fault.
struct Range {
    const char* start;
    const char* end;
    std::optional<std::int64_t> refused = std::nullopt;
    bool overfills = false;
};

const Range kRanges[] = {
    {"200", "230"},
    {"200", "200"},
    {"200", "199.5"},  // no row
    {"200.7", "240.9"},
    {" 300 ", "+310"},
    {"399.9", "460"},
    {"1", "2"},
    {"-3", "5"},    // reports, two rows, then the division by zero at 0 K
    {"-0.5", "3"},  // 0 K in the first interval
    {"0", "10"},
    {"5", "20"},
    {"-2147483648", "-2147483610"},
    {"-2147483648.9", "-2147483640"},
    {"2147483600", "1e300"},  // stops at the largest temperature
    {"2147483647", "2147483647"},
    {"200", "-1e308"},
    {"200", "1e9", 999'999'801},
    {"-3", "1e9", 1'000'000'004},
    {"200", "1.7976931348623157e308", 2'147'483'448},
    {"200", nullptr, std::nullopt, true},
    {"-2147483648", "2147483647", 4'294'967'296},
    {"1e10", "1e11"},  // the computation's own invalid operation, not a refusal
    {"-1e19", "5"},
    {"2147483648", "2147483650"},
    {"1e400", "400"},
    {"abc", "1e9"},
    {"200", "1e400"},
    {"200", ""},
};

const char* const kDefaultTexts[8] = {"200", "400", "0.8", "1e8", "2", "1e13", "50", "1"};

// Texts for Edit3 to Edit8, by field.
const std::vector<const char*> kFieldTexts[8] = {
    {},
    {},
    {"0", "-0.8", "1e-400", "8", "-80", "-1e300", "0.8e", "+.8", "1E500", "1e5000"},
    {"0", "-1e8", "1e300", "1e308", "2.5e3", "-0"},
    {"0", "-2", "1e-300", "2.5", "1e400", "-0"},
    {"1e400", "1.7e305", "0", "-1e13", "1e-400"},
    {"0", "1e-400", "-50", "0.5", "1e308", "0.000002455"},
    {"-1", "0", "1e308", "1e-4999", "-0"},
};

// Texts that are not numbers, or barely, for any field.
const char* const kExoticTexts[] = {
    "",   " ",   "abc",  "\t200", "1 2", "１２３", "二百", "😀",   "1e",  "e1",      ".",
    "-.", "+-1", "0x10", "NaN",   "INF", "1,5",    "1..2", "1e+", "- 1", "1e-4999", "0.",
};

constexpr char kTypedPeaks[][16] = {"", "typed", "１２３", "9.99E-9"};

struct Point {
    double x;
    double y;
};

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct ExpectedBox {
    ErrorBoxKind kind;
    QString caption;
    QString text;
    bool textIsPrefix = false;   // a file error ends with the system's reason
    std::size_t rowsBefore = 0;  // rows of the press on the window when it opens
};

// What a command should have shown, asked and written, besides the window.
struct Expected {
    std::vector<ExpectedBox> boxes;
    std::optional<PickRequest> request;  // the dialog it ran
    std::optional<QString> written;      // the file it saved
    QByteArray writtenBytes;
};

// What the window shows while a box is open.
struct Seen {
    std::size_t points;
    int memoLines;
    QString peak;
    bool operator==(const Seen&) const = default;
};

// The window as the commands should leave it.
struct WindowModel {
    QString memo = QStringLiteral("\n");
    std::vector<Point> points;
    QString peak;
    QString caption = QStringLiteral("Form1");
    QString saveName;
    QString openName;
};

// A "." after a message unless it is empty or ends in a character up to ".".
QString withStop(const QString& message)
{
    return message.isEmpty() || message.back().unicode() <= u'.' ? message : message + u'.';
}

// Whether the text ends with a line break of a loaded file, which the list
// keeps as it was: LF, CR (also of CR LF), U+2029, U+FDD0, U+FDD1.
bool endsWithBreak(const QString& text)
{
    return !text.isEmpty() && QStringView(u"\n\r\u2029\uFDD0\uFDD1").contains(text.back());
}

void appendLine(QString& memo, const QString& line)
{
    if (memo.isEmpty() || endsWithBreak(memo))
        memo += line + u'\n';
    else
        memo += u'\n' + line;
}

// After the last point whose X is not greater, found from the end.
void addXY(std::vector<Point>& points, Point point)
{
    auto position = points.end();
    while (position != points.begin() && std::prev(position)->x > point.x)
        --position;
    points.insert(position, point);
}

// A file's text as the text list keeps it, breaks and all (so that a save
// writes it back); a last line without a break gets LF.
QString loadedMemo(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    return text.isEmpty() || endsWithBreak(text) ? text : text + u'\n';
}

// What a press should deliver: its rows, and its boxes with the rows
// delivered before each.
struct Prediction : CurveSink {
    std::vector<QString> lines;
    std::vector<Point> points;
    std::vector<QString> peaks;
    std::vector<ExpectedBox> boxes;
    QString reportCaption;
    NumberFormat format;

    void acceptRow(const CurveRow& row, double peak) override
    {
        lines.push_back(QString::fromStdString(floatToStr(static_cast<long double>(row.current), format)));
        points.push_back(Point{static_cast<double>(row.temperature), row.current});
        peaks.push_back(QString::fromStdString(floatToStr(static_cast<long double>(peak), format)));
    }
    void onExpOverflow() override
    {
        boxes.push_back(ExpectedBox{ErrorBoxKind::MathReport, reportCaption, QStringLiteral("exp: OVERFLOW error"),
                                    false, lines.size()});
    }
};

// The refusal names the rows already shown when there are any.
Prediction predict(const std::array<QString, 8>& texts, const std::optional<std::int64_t>& refused, std::size_t shown,
                   const NumberFormat& format)
{
    Prediction prediction;
    prediction.format = format;
    prediction.reportCaption = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto fail = [&](const QString& message) {
        prediction.boxes.push_back(ExpectedBox{ErrorBoxKind::Exception, testApplication().title(), withStop(message),
                                               false, prediction.lines.size()});
    };
    try {
        CurveInputs in;
        double* const fields[8] = {&in.startTemperature, &in.endTemperature, &in.activationEnergy, &in.escapeFrequency,
                                   &in.heatingRate,      &in.trapDensity,    &in.divisions,        &in.area};
        for (std::size_t i = 0; i < 8; ++i)
            *fields[i] = readFieldValue(texts[i].toStdString(), format);
        if (refused) {
            // A fault the computation raises before its first row or report
            // comes first; only then the refusal.
            struct FirstOutput {};
            struct StopAtFirstOutput : CurveSink {
                void acceptRow(const CurveRow&, double) override { throw FirstOutput{}; }
                void onExpOverflow() override { throw FirstOutput{}; }
            } stop;
            try {
                calculateCurve(in, stop);
            } catch (const FirstOutput&) {
            }
            fail(shown == 0 ? QStringLiteral("%1 行は一度に表示できる %2 行を超えているため計算できません")
                                  .arg(*refused)
                                  .arg(kMaxShownRows)
                            : QStringLiteral("%1 行は表示中の %2 行と合わせると一度に表示できる %3 "
                                             "行を超えているため計算できません")
                                  .arg(*refused)
                                  .arg(shown)
                                  .arg(kMaxShownRows));
            return prediction;
        }
        calculateCurve(in, prediction);
    } catch (const Exception& error) {
        fail(QString::fromStdString(error.message));
    }
    return prediction;
}

class SoakTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        write("crlf.txt", "先頭\r\nsecond\xff\n\nlast");
        write("cr-only.txt", "a\rb\r");
        write("empty.txt", "");
        write("open-line.txt", "abc");
        QFile large(path("too-large"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(kLoadLimitBytes + 1));  // sparse: costs no disk
        form->show();
        QCoreApplication::processEvents();
    }

    QString path(const char* name) const { return directory.filePath(QString::fromUtf8(name)); }

    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        files.push_back({path(name), bytes});
    }

    template <class T>
    static const T& pick(std::mt19937& random, std::span<const T> items)
    {
        return items[random() % items.size()];
    }
    static bool chance(std::mt19937& random, unsigned percent) { return random() % 100 < percent; }

    // Each runs one command on the window and on the model.
    Expected calculate(std::mt19937& random, std::string& description);
    Expected clear(std::string& description);
    Expected save(std::mt19937& random, std::string& description);
    Expected load(std::mt19937& random, std::string& description);
    Expected typePeak(std::mt19937& random, std::string& description);

    void checkWindow(const Expected& expected);

    struct File {
        QString path;
        QByteArray bytes;
    };

    QTemporaryDir directory;
    std::vector<File> files;  // the files a load can read, with their contents
    WindowModel model;
    std::vector<Seen> expectedSeen;
    std::vector<Seen> seen;
};

Expected SoakTest::calculate(std::mt19937& random, std::string& description)
{
    const Range& range = pick(random, std::span<const Range>(kRanges));
    std::optional<std::int64_t> refused = range.refused;
    std::array<QString, 8> texts;
    texts[0] = QString::fromUtf8(range.start);
    texts[1] = QString::fromUtf8(range.end);
    if (range.overfills) {
        refused = kMaxShownRows - static_cast<std::int64_t>(model.points.size()) + 1;
        texts[1] = QString::number(200 + *refused - 1);
    }
    for (std::size_t f = 2; f < 8; ++f) {
        const char* text = kDefaultTexts[f];
        if (chance(random, 8))
            text = pick(random, std::span<const char* const>(kFieldTexts[f]));
        else if (chance(random, 3))
            text = pick(random, std::span<const char* const>(kExoticTexts));
        texts[f] = QString::fromUtf8(text);
    }
    const bool comma = chance(random, 5);
    if (comma)
        for (QString& text : texts)
            text.replace(u'.', u',');

    QLineEdit* const edits[8] = {
        &form->inputField(CurveInput::StartTemperature), &form->inputField(CurveInput::EndTemperature),
        &form->inputField(CurveInput::ActivationEnergy), &form->inputField(CurveInput::EscapeFrequency),
        &form->inputField(CurveInput::HeatingRate),      &form->inputField(CurveInput::TrapDensity),
        &form->inputField(CurveInput::Divisions),        &form->inputField(CurveInput::Area)};
    description = comma ? "calculate with ',' [" : "calculate [";
    for (std::size_t f = 0; f < 8; ++f) {
        edits[f]->setText(texts[f]);
        texts[f] = edits[f]->text();
        description += (f ? "|" : "") + texts[f].toStdString();
    }
    description += "]";

    const NumberFormat format{comma ? ',' : '.', comma ? '.' : ','};
    form->setNumberFormat(format);
    const Prediction prediction = predict(texts, refused, model.points.size(), format);

    const std::size_t pointsBefore = model.points.size();
    const int linesBefore = form->resultList().lineCount();
    for (const ExpectedBox& box : prediction.boxes) {
        const std::size_t rows = box.rowsBefore;
        expectedSeen.push_back(Seen{pointsBefore + rows, linesBefore + static_cast<int>(rows),
                                    rows ? prediction.peaks[rows - 1] : model.peak});
    }
    boxes().whileOpen = [this](const ShownBox&) {
        seen.push_back(Seen{form->series().points().count(), form->resultList().lineCount(), form->peakField().text()});
    };
    form->calculateButton().click();
    boxes().whileOpen = nullptr;
    form->setNumberFormat(NumberFormat{});

    for (std::size_t row = 0; row < prediction.lines.size(); ++row) {
        appendLine(model.memo, prediction.lines[row]);
        addXY(model.points, prediction.points[row]);
        model.peak = prediction.peaks[row];
    }
    Expected expected;
    expected.boxes = prediction.boxes;
    return expected;
}

Expected SoakTest::clear(std::string& description)
{
    description = "clear";
    form->clearButton().click();
    model.peak.clear();
    model.memo.clear();
    model.points.clear();
    return {};
}

Expected SoakTest::save(std::mt19937& random, std::string& description)
{
    const QString good[] = {path("saved.txt"), path("結果"), path("saved-2")};
    const QString bad[] = {path("missing/folder/file"), directory.path()};
    std::optional<QString> answer;
    const auto kind = static_cast<unsigned>(random() % 10);
    if (kind < 6)
        answer = pick(random, std::span<const QString>(good));
    else if (kind < 8)
        answer = pick(random, std::span<const QString>(bad));
    description = "save " + (answer ? answer->toStdString() : std::string("(cancel)"));

    Expected expected;
    expected.request = PickRequest{FileDialogKind::Save, model.saveName};
    picker.answers = {answer};
    form->saveAction().trigger();
    if (!answer)
        return expected;
    model.saveName = *answer;
    if (kind < 6) {
        model.caption = *answer;
        expected.written = *answer;
        expected.writtenBytes = model.memo.toUtf8();
        std::erase_if(files, [&](const File& f) { return f.path == *answer; });
        files.push_back({*answer, expected.writtenBytes});
        return expected;
    }
    expected.boxes = {ExpectedBox{ErrorBoxKind::Exception, testApplication().title(),
                                  QStringLiteral("ファイル '%1' を作成できません: ").arg(*answer), true}};
    return expected;
}

Expected SoakTest::load(std::mt19937& random, std::string& description)
{
    struct Failing {
        QString path;
        QString text;
        bool prefix;
    };
    const Failing failing[] = {
        {path("missing"), QStringLiteral("ファイル '%1' を開けません: ").arg(path("missing")), true},
        {directory.path(), QStringLiteral("ファイル '%1' を開けません: ").arg(directory.path()), true},
        {path("too-large"),
         QStringLiteral("ファイル '%1' は 16 MiB を超えているため読み込めません.").arg(path("too-large")), false},
    };
    std::optional<QString> answer;
    const File* file = nullptr;
    const Failing* failure = nullptr;
    const auto kind = static_cast<unsigned>(random() % 10);
    if (kind < 6) {
        file = &pick(random, std::span<const File>(files));
        answer = file->path;
    } else if (kind < 8) {
        failure = &pick(random, std::span<const Failing>(failing));
        answer = failure->path;
    }
    description = "load " + (answer ? answer->toStdString() : std::string("(cancel)"));

    Expected expected;
    expected.request = PickRequest{FileDialogKind::Open, model.openName};
    picker.answers = {answer};
    form->loadAction().trigger();
    if (!answer)
        return expected;
    model.openName = *answer;
    if (file)
        model.memo = loadedMemo(file->bytes);
    else
        expected.boxes = {
            ExpectedBox{ErrorBoxKind::Exception, testApplication().title(), failure->text, failure->prefix}};
    return expected;
}

Expected SoakTest::typePeak(std::mt19937& random, std::string& description)
{
    const QString text = QString::fromUtf8(kTypedPeaks[random() % std::size(kTypedPeaks)]);
    description = "type '" + text.toStdString() + "' into the peak field";
    form->peakField().setText(text);
    model.peak = text;
    return {};
}

void SoakTest::checkWindow(const Expected& expected)
{
    const std::vector<ShownBox>& shown = boxes().shown;
    ASSERT_EQ(shown.size(), expected.boxes.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ExpectedBox& box = expected.boxes[i];
        EXPECT_EQ(shown[i].kind, box.kind) << "box " << i;
        EXPECT_EQ(shown[i].caption, box.caption) << "box " << i;
        if (box.textIsPrefix)
            EXPECT_TRUE(shown[i].text.startsWith(box.text) && shown[i].text.endsWith(u'.'))
                << shown[i].text.toStdString();
        else
            EXPECT_EQ(shown[i].text, box.text) << "box " << i;
    }
    EXPECT_EQ(seen, expectedSeen);

    EXPECT_TRUE(picker.answers.empty());
    if (expected.request) {
        ASSERT_EQ(picker.requests.size(), 1u);
        EXPECT_EQ(picker.requests[0].kind, expected.request->kind);
        EXPECT_EQ(picker.requests[0].prefilled, expected.request->prefilled);
    } else {
        EXPECT_TRUE(picker.requests.empty());
    }
    if (expected.written) {
        QFile file(*expected.written);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected.writtenBytes);
    }

    EXPECT_EQ(form->resultList().text(), model.memo);
    EXPECT_EQ(form->peakField().text(), model.peak);
    EXPECT_EQ(form->caption(), model.caption);

    const SeriesPoints& points = form->series().points();
    ASSERT_EQ(points.count(), model.points.size());
    for (std::size_t i = 0; i < points.count(); ++i) {
        ASSERT_TRUE(sameBits(points[i].x, model.points[i].x) && sameBits(points[i].y, model.points[i].y))
            << "point " << i << ": (" << points[i].x << ", " << points[i].y << "), expected (" << model.points[i].x
            << ", " << model.points[i].y << ")";
        if (i > 0) {
            ASSERT_LE(points[i - 1].x, points[i].x) << "point " << i;
        }
    }

    EXPECT_EQ(fpu::controlWord(), fpu::kControlWord);
    EXPECT_EQ(fpu::statusWord() & fpu::kFaults, 0);
}

unsigned soakSeed()
{
    const char* seed = std::getenv("TSCSIM_SOAK_SEED");
    return seed && *seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : kDefaultSeed;
}

TEST_F(SoakTest, RandomCommandsLeaveTheWindowAsTheModelSays)
{
    const unsigned seed = soakSeed();
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    std::size_t boxCounts[2] = {0, 0};
    std::size_t maxPoints = 0;
    for (; done < kCommands && std::chrono::steady_clock::now() - started < kTimeCap; ++done) {
        boxes().shown.clear();
        seen.clear();
        expectedSeen.clear();
        picker.requests.clear();
        std::string description;
        Expected expected;
        const auto command = static_cast<unsigned>(random() % 100);
        if (command < 62)
            expected = calculate(random, description);
        else if (command < 70)
            expected = clear(description);
        else if (command < 82)
            expected = save(random, description);
        else if (command < 94)
            expected = load(random, description);
        else
            expected = typePeak(random, description);
        // Painted as the event loop would, with whatever the points are now.
        QCoreApplication::processEvents();
        form->grab();

        SCOPED_TRACE("seed " + std::to_string(seed) + ", command " + std::to_string(done) + ": " + description);
        checkWindow(expected);
        for (const ExpectedBox& box : expected.boxes)
            ++boxCounts[box.kind == ErrorBoxKind::MathReport ? 0 : 1];
        maxPoints = std::max(maxPoints, model.points.size());
        if (HasFailure())
            break;
    }
    std::printf("soak: %d commands, seed %u: %zu report boxes, %zu error boxes, at most %zu points\n", done, seed,
                boxCounts[0], boxCounts[1], maxPoints);
}

}  // namespace
}  // namespace tsc::test
