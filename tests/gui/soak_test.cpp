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

#include "application.h"
#include "calculate_curve.h"
#include "exceptions.h"
#include "float_to_str.h"
#include "form_fixture.h"
#include "fpu.h"
#include "math_error_report.h"
#include "row_limit.h"
#include "str_to_float.h"
#include "text_file.h"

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
// refuses, once all eight fields have been read. Every other pair gives a
// few dozen rows at most, or a fault.
struct TRange {
    const char* start;
    const char* end;
    std::optional<std::int64_t> refused = std::nullopt;
};

const TRange kRanges[] = {
    {"200", "230"},
    {"200", "200"},
    {"200", "199.5"},  // no row
    {"200.7", "240.9"},
    {" 300 ", "+310"},
    {"399.9", "460"},
    {"1", "2"},
    {"-3", "5"},     // reports, two rows, then the division by zero at 0 K
    {"-0.5", "3"},   // 0 K in the first interval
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
    "", " ", "abc", "\t200", "1 2", "１２３", "二百", "😀", "1e", "e1", ".",
    "-.", "+-1", "0x10", "NaN", "INF", "1,5", "1..2", "1e+", "- 1", "1e-4999", "0.",
};

constexpr char kTypedPeaks[][16] = {"", "typed", "１２３", "9.99E-9"};

struct TPoint {
    double X;
    double Y;
};

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct TExpectedBox {
    TErrorBoxKind Kind;
    QString Caption;
    QString Text;
    bool TextIsPrefix = false;  // a file error ends with the system's reason
    std::size_t RowsBefore = 0;  // rows of the press on the window when it opens
};

// What a command should have shown, asked and written, besides the window.
struct TExpected {
    std::vector<TExpectedBox> Boxes;
    std::optional<TPickRequest> Request;  // the dialog it ran
    std::optional<QString> Written;       // the file it saved
    QByteArray WrittenBytes;
};

// What the window shows while a box is open.
struct TSeen {
    std::size_t Points;
    int MemoLines;
    QString Peak;
    bool operator==(const TSeen&) const = default;
};

// The window as the commands should leave it.
struct TWindowModel {
    QString Memo = QStringLiteral("\n");
    std::vector<TPoint> Points;
    QString Peak;
    QString Caption = QStringLiteral("Form1");
    QString SaveName;
    QString OpenName;
};

// A "." after a message unless it is empty or ends in a character up to ".".
QString WithStop(const QString& message)
{
    return message.isEmpty() || message.back().unicode() <= u'.' ? message : message + u'.';
}

void AppendLine(QString& memo, const QString& line)
{
    if (memo.isEmpty() || memo.endsWith(u'\n'))
        memo += line + u'\n';
    else
        memo += u'\n' + line;
}

// After the last point whose X is not greater, found from the end.
void AddXY(std::vector<TPoint>& points, TPoint point)
{
    auto position = points.end();
    while (position != points.begin() && std::prev(position)->X > point.X)
        --position;
    points.insert(position, point);
}

// A file's lines as the text list takes them: split at CR LF, CR or LF; a
// final break ends the last line.
QString LoadedMemo(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (text.isEmpty() || text.endsWith(u'\n'))
        lines.removeLast();
    QString memo;
    for (const QString& line : lines)
        memo += line + u'\n';
    return memo;
}

// What a press should deliver: its rows, and its boxes with the rows
// delivered before each.
struct TPrediction : TCurveSink {
    std::vector<QString> Lines;
    std::vector<TPoint> Points;
    std::vector<QString> Peaks;
    std::vector<TExpectedBox> Boxes;
    QString ReportCaption;

    void AcceptRow(const TCurveRow& row, double peak) override
    {
        Lines.push_back(QString::fromStdString(FloatToStr(static_cast<long double>(row.Current))));
        Points.push_back(TPoint{static_cast<double>(row.Temperature), row.Current});
        Peaks.push_back(QString::fromStdString(FloatToStr(static_cast<long double>(peak))));
    }
};

TPrediction* recording = nullptr;

void RecordReport(const std::string& text)
{
    recording->Boxes.push_back(TExpectedBox{TErrorBoxKind::MathReport, recording->ReportCaption,
                                            QString::fromStdString(text), false, recording->Lines.size()});
}

TPrediction Predict(const std::array<QString, 8>& texts, const std::optional<std::int64_t>& refused)
{
    TPrediction prediction;
    prediction.ReportCaption = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto fail = [&](const QString& message) {
        prediction.Boxes.push_back(TExpectedBox{TErrorBoxKind::Exception, Application->Title(), WithStop(message),
                                                false, prediction.Lines.size()});
    };
    try {
        TCurveInputs in;
        double* const fields[8] = {&in.StartTemperature, &in.EndTemperature, &in.ActivationEnergy,
                                   &in.EscapeFrequency,  &in.HeatingRate,    &in.TrapDensity,
                                   &in.Divisions,        &in.Area};
        for (std::size_t i = 0; i < 8; ++i)
            *fields[i] = ReadFieldValue(texts[i].toStdString());
        if (refused) {
            fail(QStringLiteral("%1 行は一度に表示できる %2 行を超えているため計算できません")
                     .arg(*refused)
                     .arg(kMaxPressRows));
            return prediction;
        }
        recording = &prediction;
        const MathErrorReporter previous = SetMathErrorReporter(&RecordReport);
        try {
            CalculateCurve(in, prediction);
        } catch (...) {
            SetMathErrorReporter(previous);
            throw;
        }
        SetMathErrorReporter(previous);
    } catch (const Exception& error) {
        fail(QString::fromStdString(error.Message));
    }
    return prediction;
}

class SoakTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        Write("crlf.txt", "先頭\r\nsecond\xff\n\nlast");
        Write("cr-only.txt", "a\rb\r");
        Write("empty.txt", "");
        Write("open-line.txt", "abc");
        QFile large(Path("too-large"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(kLoadLimitBytes + 1));  // sparse: costs no disk
        form->show();
        QCoreApplication::processEvents();
    }

    QString Path(const char* name) const { return directory.filePath(QString::fromUtf8(name)); }

    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        files.push_back({Path(name), bytes});
    }

    template <class T>
    static const T& Pick(std::mt19937& random, std::span<const T> items)
    {
        return items[random() % items.size()];
    }
    static bool Chance(std::mt19937& random, unsigned percent) { return random() % 100 < percent; }

    // Each runs one command on the window and on the model.
    TExpected Calculate(std::mt19937& random, std::string& description);
    TExpected Clear(std::string& description);
    TExpected Save(std::mt19937& random, std::string& description);
    TExpected Load(std::mt19937& random, std::string& description);
    TExpected TypePeak(std::mt19937& random, std::string& description);

    void CheckWindow(const TExpected& expected);

    struct TFile {
        QString path;
        QByteArray bytes;
    };

    QTemporaryDir directory;
    std::vector<TFile> files;  // the files a load can read, with their contents
    TWindowModel model;
    std::vector<TSeen> expected_seen;
    std::vector<TSeen> seen;
};

TExpected SoakTest::Calculate(std::mt19937& random, std::string& description)
{
    const TRange& range = Pick(random, std::span<const TRange>(kRanges));
    std::array<QString, 8> texts;
    texts[0] = QString::fromUtf8(range.start);
    texts[1] = QString::fromUtf8(range.end);
    for (std::size_t f = 2; f < 8; ++f) {
        const char* text = kDefaultTexts[f];
        if (Chance(random, 8))
            text = Pick(random, std::span<const char* const>(kFieldTexts[f]));
        else if (Chance(random, 3))
            text = Pick(random, std::span<const char* const>(kExoticTexts));
        texts[f] = QString::fromUtf8(text);
    }
    const bool comma = Chance(random, 5);
    if (comma)
        for (QString& text : texts)
            text.replace(u'.', u',');

    QLineEdit* const edits[8] = {form->Edit1, form->Edit2, form->Edit3, form->Edit4,
                                 form->Edit5, form->Edit6, form->Edit7, form->Edit8};
    description = comma ? "calculate with ',' [" : "calculate [";
    for (std::size_t f = 0; f < 8; ++f) {
        edits[f]->setText(texts[f]);
        texts[f] = edits[f]->text();
        description += (f ? "|" : "") + texts[f].toStdString();
    }
    description += "]";

    SetDecimalSeparator(comma ? ',' : '.');
    const TPrediction prediction = Predict(texts, range.refused);

    const std::size_t points_before = model.Points.size();
    const int lines_before = form->Memo1->LineCount();
    for (const TExpectedBox& box : prediction.Boxes) {
        const std::size_t rows = box.RowsBefore;
        expected_seen.push_back(TSeen{points_before + rows, lines_before + static_cast<int>(rows),
                                      rows ? prediction.Peaks[rows - 1] : model.Peak});
    }
    Boxes().WhileOpen = [this](const TShownBox&) {
        seen.push_back(TSeen{form->Series1->Points().Count(), form->Memo1->LineCount(), form->Edit9->text()});
    };
    form->Button1->click();
    Boxes().WhileOpen = nullptr;
    SetDecimalSeparator('.');

    for (std::size_t row = 0; row < prediction.Lines.size(); ++row) {
        AppendLine(model.Memo, prediction.Lines[row]);
        AddXY(model.Points, prediction.Points[row]);
        model.Peak = prediction.Peaks[row];
    }
    TExpected expected;
    expected.Boxes = prediction.Boxes;
    return expected;
}

TExpected SoakTest::Clear(std::string& description)
{
    description = "clear";
    form->Button2->click();
    model.Peak.clear();
    model.Memo.clear();
    model.Points.clear();
    return {};
}

TExpected SoakTest::Save(std::mt19937& random, std::string& description)
{
    const QString good[] = {Path("saved.txt"), Path("結果"), Path("saved-2")};
    const QString bad[] = {Path("missing/folder/file"), directory.path()};
    std::optional<QString> answer;
    const unsigned kind = random() % 10;
    if (kind < 6)
        answer = Pick(random, std::span<const QString>(good));
    else if (kind < 8)
        answer = Pick(random, std::span<const QString>(bad));
    description = "save " + (answer ? answer->toStdString() : std::string("(cancel)"));

    TExpected expected;
    expected.Request = TPickRequest{TFileDialogKind::Save, model.SaveName};
    picker.Answers = {answer};
    form->N1->trigger();
    if (!answer)
        return expected;
    model.SaveName = *answer;
    if (kind < 6) {
        model.Caption = *answer;
        expected.Written = *answer;
        expected.WrittenBytes = model.Memo.toUtf8();
        std::erase_if(files, [&](const TFile& f) { return f.path == *answer; });
        files.push_back({*answer, expected.WrittenBytes});
        return expected;
    }
    expected.Boxes = {TExpectedBox{TErrorBoxKind::Exception, Application->Title(),
                                   QStringLiteral("ファイル '%1' を作成できません: ").arg(*answer), true}};
    return expected;
}

TExpected SoakTest::Load(std::mt19937& random, std::string& description)
{
    struct TFailing {
        QString path;
        QString text;
        bool prefix;
    };
    const TFailing failing[] = {
        {Path("missing"), QStringLiteral("ファイル '%1' を開けません: ").arg(Path("missing")), true},
        {directory.path(), QStringLiteral("ファイル '%1' を開けません: ").arg(directory.path()), true},
        {Path("too-large"), QStringLiteral("ファイル '%1' は 64 MiB を超えているため読み込めません.").arg(Path("too-large")),
         false},
    };
    std::optional<QString> answer;
    const TFile* file = nullptr;
    const TFailing* failure = nullptr;
    const unsigned kind = random() % 10;
    if (kind < 6) {
        file = &Pick(random, std::span<const TFile>(files));
        answer = file->path;
    } else if (kind < 8) {
        failure = &Pick(random, std::span<const TFailing>(failing));
        answer = failure->path;
    }
    description = "load " + (answer ? answer->toStdString() : std::string("(cancel)"));

    TExpected expected;
    expected.Request = TPickRequest{TFileDialogKind::Open, model.OpenName};
    picker.Answers = {answer};
    form->N2->trigger();
    if (!answer)
        return expected;
    model.OpenName = *answer;
    if (file)
        model.Memo = LoadedMemo(file->bytes);
    else
        expected.Boxes = {TExpectedBox{TErrorBoxKind::Exception, Application->Title(), failure->text, failure->prefix}};
    return expected;
}

TExpected SoakTest::TypePeak(std::mt19937& random, std::string& description)
{
    const QString text = QString::fromUtf8(kTypedPeaks[random() % std::size(kTypedPeaks)]);
    description = "type '" + text.toStdString() + "' into the peak field";
    form->Edit9->setText(text);
    model.Peak = text;
    return {};
}

void SoakTest::CheckWindow(const TExpected& expected)
{
    const std::vector<TShownBox>& shown = Boxes().Shown;
    ASSERT_EQ(shown.size(), expected.Boxes.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TExpectedBox& box = expected.Boxes[i];
        EXPECT_EQ(shown[i].Kind, box.Kind) << "box " << i;
        EXPECT_EQ(shown[i].Caption, box.Caption) << "box " << i;
        if (box.TextIsPrefix)
            EXPECT_TRUE(shown[i].Text.startsWith(box.Text) && shown[i].Text.endsWith(u'.')) << shown[i].Text.toStdString();
        else
            EXPECT_EQ(shown[i].Text, box.Text) << "box " << i;
    }
    EXPECT_EQ(seen, expected_seen);

    EXPECT_TRUE(picker.Answers.empty());
    if (expected.Request) {
        ASSERT_EQ(picker.Requests.size(), 1u);
        EXPECT_EQ(picker.Requests[0].Kind, expected.Request->Kind);
        EXPECT_EQ(picker.Requests[0].Prefilled, expected.Request->Prefilled);
    } else {
        EXPECT_TRUE(picker.Requests.empty());
    }
    if (expected.Written) {
        QFile file(*expected.Written);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected.WrittenBytes);
    }

    EXPECT_EQ(form->Memo1->Text(), model.Memo);
    EXPECT_EQ(form->Edit9->text(), model.Peak);
    EXPECT_EQ(form->Caption(), model.Caption);

    const TSeriesPoints& points = form->Series1->Points();
    ASSERT_EQ(points.Count(), model.Points.size());
    for (std::size_t i = 0; i < points.Count(); ++i) {
        ASSERT_TRUE(SameBits(points[i].X, model.Points[i].X) && SameBits(points[i].Y, model.Points[i].Y))
            << "point " << i << ": (" << points[i].X << ", " << points[i].Y << "), expected (" << model.Points[i].X
            << ", " << model.Points[i].Y << ")";
        ASSERT_TRUE(points[i].Label.isEmpty() && points[i].Color == kDefaultColor) << "point " << i;
        if (i > 0) {
            ASSERT_LE(points[i - 1].X, points[i].X) << "point " << i;
        }
    }

    EXPECT_EQ(fpu::ControlWord(), fpu::kControlWord);
    EXPECT_EQ(fpu::StatusWord() & fpu::kFaults, 0);
}

unsigned Seed()
{
    const char* seed = std::getenv("TSCSIM_SOAK_SEED");
    return seed && *seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : kDefaultSeed;
}

TEST_F(SoakTest, RandomCommandsLeaveTheWindowAsTheModelSays)
{
    const unsigned seed = Seed();
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    std::size_t box_counts[2] = {0, 0};
    std::size_t max_points = 0;
    for (; done < kCommands && std::chrono::steady_clock::now() - started < kTimeCap; ++done) {
        Boxes().Shown.clear();
        seen.clear();
        expected_seen.clear();
        picker.Requests.clear();
        std::string description;
        TExpected expected;
        const unsigned command = random() % 100;
        if (command < 62)
            expected = Calculate(random, description);
        else if (command < 70)
            expected = Clear(description);
        else if (command < 82)
            expected = Save(random, description);
        else if (command < 94)
            expected = Load(random, description);
        else
            expected = TypePeak(random, description);
        // Painted as the event loop would, with whatever the points are now.
        QCoreApplication::processEvents();
        form->grab();

        SCOPED_TRACE("seed " + std::to_string(seed) + ", command " + std::to_string(done) + ": " + description);
        CheckWindow(expected);
        for (const TExpectedBox& box : expected.Boxes)
            ++box_counts[box.Kind == TErrorBoxKind::MathReport ? 0 : 1];
        max_points = std::max(max_points, model.Points.size());
        if (HasFailure())
            break;
    }
    std::printf("soak: %d commands, seed %u: %zu report boxes, %zu error boxes, at most %zu points\n", done, seed,
                box_counts[0], box_counts[1], max_points);
}

}  // namespace
}  // namespace tsc::test
