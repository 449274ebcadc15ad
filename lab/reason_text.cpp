// SPDX-License-Identifier: MIT
#include "lab/reason_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace tsc::lab {
namespace {

// The engine's phrases, %1 to %9 standing for what varies. Each argument
// is itself translated where it is a known phrase (the reason after a
// file's name), so the templates nest.
// Characters, not pointers: read-only data with nothing to relocate (the
// longest phrase has 104 bytes; a longer one does not compile).
constexpr char kTemplates[][128] = {
    // A file's or a line's prefix, then its reason.
    QT_TRANSLATE_NOOP("Reason", "'%1': %2"),
    QT_TRANSLATE_NOOP("Reason", "line %1: %2"),
    QT_TRANSLATE_NOOP("Reason", "cannot read '%1': %2"),
    QT_TRANSLATE_NOOP("Reason", "cannot write '%1': %2"),
    QT_TRANSLATE_NOOP("Reason", "not a regular file"),
    QT_TRANSLATE_NOOP("Reason", "No such file or directory"),
    QT_TRANSLATE_NOOP("Reason", "Permission denied"),
    QT_TRANSLATE_NOOP("Reason", "Is a directory"),
    QT_TRANSLATE_NOOP("Reason", "'%1' holds more than 256 MiB"),
    QT_TRANSLATE_NOOP("Reason", "no TL record of at least 10 points"),
    QT_TRANSLATE_NOOP("Reason", "'%1' has changed since it was opened: open it again"),
    QT_TRANSLATE_NOOP("Reason", "'%1' has changed since the workspace was saved (its SHA-256 differs)"),
    // The reader of measured curves.
    QT_TRANSLATE_NOOP("Reason", "no data"),
    QT_TRANSLATE_NOOP("Reason", "only %1 points: at least %2 are needed"),
    QT_TRANSLATE_NOOP("Reason", "only %1 point: at least %2 are needed"),
    QT_TRANSLATE_NOOP("Reason", "%1 is not two numbers"),
    QT_TRANSLATE_NOOP("Reason", "the temperature %1 steps back from %2 at line %3"),
    QT_TRANSLATE_NOOP("Reason", "the temperature %1 repeats %2 at line %3"),
    QT_TRANSLATE_NOOP("Reason", "the temperature '%1' is not a finite number"),
    QT_TRANSLATE_NOOP("Reason", "the current '%1' is not a finite number"),
    QT_TRANSLATE_NOOP("Reason", "all temperatures are below 0 K: temperatures must be in kelvin"),
    QT_TRANSLATE_NOOP("Reason", "%1 has no number in column %2"),
    QT_TRANSLATE_NOOP("Reason", "%1 has no column %2"),
    QT_TRANSLATE_NOOP("Reason", "the sigma '%1' must be a finite number above 0"),
    QT_TRANSLATE_NOOP("Reason", "the sigma column %1 is the temperature column: sigma needs a column of its own"),
    QT_TRANSLATE_NOOP("Reason", "the sigma column %1 is the signal column: sigma needs a column of its own"),
    QT_TRANSLATE_NOOP("Reason", "no column named %1 in the header at line %2: %3"),
    QT_TRANSLATE_NOOP("Reason", "the sigma column follows the file's lines in their order: not sorted"),
    QT_TRANSLATE_NOOP("Reason", "a sigma column is a text file's, and a record has no columns"),
    QT_TRANSLATE_NOOP("Reason", "'%1' has no sigma column: give its column for weights by column"),
    // The fit's verdict, clause by clause.
    QT_TRANSLATE_NOOP("Reason", "the solver did not converge: %1"),
    QT_TRANSLATE_NOOP("Reason", "peak %1 has %2 at its bound (%3)"),
    QT_TRANSLATE_NOOP("Reason", "peak %1 has %2 at their bounds (%3)"),
    QT_TRANSLATE_NOOP("Reason", "the deviations cannot be computed: %1"),
    QT_TRANSLATE_NOOP("Reason", "the data do not determine every parameter"),
    QT_TRANSLATE_NOOP("Reason", "the data do not determine the background"),
    QT_TRANSLATE_NOOP("Reason", "the data do not determine peak %1"),
    QT_TRANSLATE_NOOP("Reason", "the peaks %1 are not separable"),
    QT_TRANSLATE_NOOP("Reason", "%1, and %2"),
    // One phrase, wrapped. NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    QT_TRANSLATE_NOOP("Reason", "the residuals are %1 times what sigma says (reduced_chi2 %2): sigma or the model is "
                                "wrong"),
    QT_TRANSLATE_NOOP("Reason", "the fit leaves much of the curve unexplained (FOM %1 %, above %2 %)"),
    QT_TRANSLATE_NOOP("Reason", "the fit explains nothing of the curve (FOM %1 %, at least %2 %)"),
    QT_TRANSLATE_NOOP("Reason", "the fit never moved from its start and explains nothing of the curve (FOM %1 %, at "
                                "least %2 %)"),
    QT_TRANSLATE_NOOP("Reason", "the fit explains nothing of the curve%1"),
    QT_TRANSLATE_NOOP("Reason", "the fit never moved from its start and explains nothing of the curve%1"),
    QT_TRANSLATE_NOOP("Reason", "peak %1 has its maximum at %2 K, at or beyond the edge of the measured %3 K"),
    QT_TRANSLATE_NOOP("Reason", "peak %1 has no maximum within reach of the measured %2 K"),
    QT_TRANSLATE_NOOP("Reason", "peak %1 carries almost nothing of the curve: its maximum, %2, is below %3 of the "
                                "largest %4 measured, %5"),
    QT_TRANSLATE_NOOP("Reason", "the background of curve %1 has C at its bound (%2 K)"),
    QT_TRANSLATE_NOOP("Reason", "the Poisson likelihood's reweighting did not settle in %1 rounds"),
    QT_TRANSLATE_NOOP("Reason", "no curve is included in the fit"),
    QT_TRANSLATE_NOOP("Reason", "heating rates must be above 0 K/s"),
    QT_TRANSLATE_NOOP("Reason", "the heating rate must be above 0 K/s"),
    QT_TRANSLATE_NOOP("Reason", "Not a regular file"),
    QT_TRANSLATE_NOOP("Reason", "it exists but cannot be replaced"),
    // A workspace refused at open, by its key.
    QT_TRANSLATE_NOOP("Reason", "not a workspace of tscsim-lab (version 1)"),
    QT_TRANSLATE_NOOP("Reason", "'%1' holds fewer curves than the workspace names"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is missing"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a number"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not finite"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not an object"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a list"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 names a value the fit's kinetics does not have: %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is empty, but the fit has a background"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 holds %2 flags, more than the %3 values of a peak"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 holds %2 ranges, more than the %3 a peak may bound"),
    QT_TRANSLATE_NOOP("Reason", "points and free_parameters must be 0 or more, the free ones not more than the points"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not true or false"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is below 0"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is below 0: %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a whole number: %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a number: %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a text: %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is neither null nor [least, most]"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 takes a whole number from %2 to %3, not %4"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 takes a parameter from 0 to 5, not %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 takes %2, not %3"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 holds %2 peaks, not the %3 of its options"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 does not hold one entry for each of the backgrounds"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 is not a row of the %2 of peak_counts: %3"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 must be above 0 %2, not %3"),
    QT_TRANSLATE_NOOP("Reason", "the key %1 takes a fraction of the peak's height between 0 and 1, not %2"),
    QT_TRANSLATE_NOOP("Reason", "the key %1: %2"),
    // The fit's and the analysis' refusals of a value or an option.
    QT_TRANSLATE_NOOP("Reason", "%1 %2 is outside %3"),
    QT_TRANSLATE_NOOP("Reason", "%1 of peak %2's least is not below its most"),
    QT_TRANSLATE_NOOP("Reason", "%1 of peak %2 is fixed twice"),
    QT_TRANSLATE_NOOP("Reason", "%1 of peak %2 is bounded twice"),
    QT_TRANSLATE_NOOP("Reason", "%1 of peak %2 is fixed"),
    QT_TRANSLATE_NOOP("Reason", "the number of starts takes a whole number from %1 to %2, not %3"),
    QT_TRANSLATE_NOOP("Reason", "the number of peaks takes a whole number from %1 to %2, not %3"),
    QT_TRANSLATE_NOOP("Reason", "the iteration cap takes a whole number from %1 to %2, not %3"),
    // The workbench's own command line.
    QT_TRANSLATE_NOOP("Reason", "--rate: '%1' is not a positive number of K/s"),
    QT_TRANSLATE_NOOP("Reason", "--peaks: '%1' is not a number of peaks"),
    QT_TRANSLATE_NOOP("Reason", "--peaks takes a whole number from %1 to %2, not %3"),
    QT_TRANSLATE_NOOP("Reason", "the area must be above 0 %1, not %2"),
    QT_TRANSLATE_NOOP("Reason", "the weighting %1 takes counts"),
    QT_TRANSLATE_NOOP("Reason", "bound %1: %2"),
    QT_TRANSLATE_NOOP("Reason", "fixed value %1: %2"),
    QT_TRANSLATE_NOOP("Reason", "'%1' is not a number"),
    QT_TRANSLATE_NOOP("Reason", "'%1' is not a number of K/s"),
    QT_TRANSLATE_NOOP("Reason", "nu must be above 0"),
};

struct Template {
    QRegularExpression pattern;  // the English, each %N a group
    std::vector<int> arguments;  // which %N each group is
    const char* source;
};

Template templateOf(const char* source)
{
    const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    const QString text = QString::fromUtf8(source);
    QString pattern = QStringLiteral("^");
    std::vector<int> arguments;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(text.mid(from, match.capturedStart() - from)) + QStringLiteral("(.*?)");
        arguments.push_back(match.captured(1).toInt());
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(from)) + QStringLiteral("$");
    return {QRegularExpression(pattern), std::move(arguments), source};
}

// Every phrase's pattern, made for one translation and handed down: the
// library keeps no state between calls.
std::vector<Template> templates()
{
    std::vector<Template> made;
    for (const char* source : kTemplates)
        made.push_back(templateOf(source));
    return made;
}

// The clauses of a verdict, split at "; " outside brackets (a bound's
// text holds its own).
QStringList clausesOf(const QString& text)
{
    QStringList clauses;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (depth == 0 && c == u';' && k + 1 < text.size() && text[k + 1] == u' ') {
            clauses << text.mid(start, k - start);
            start = k + 2;
        }
    }
    clauses << text.mid(start);
    return clauses;
}

QString translatedPhrase(const std::vector<Template>& known, const QString& english, int depth)
{
    // Nested at most as deep as a reason goes ('file': line 3: the sigma ...).
    if (depth > 4 || english.isEmpty())
        return english;
    for (const Template& phrase : known) {
        const QRegularExpressionMatch match = phrase.pattern.match(english);
        if (!match.hasMatch())
            continue;
        QString text = QCoreApplication::translate("Reason", phrase.source);
        std::vector<QString> values(10);
        for (std::size_t g = 0; g < phrase.arguments.size(); ++g)
            values[static_cast<std::size_t>(phrase.arguments[g])] =
                translatedPhrase(known, match.captured(static_cast<int>(g) + 1), depth + 1);
        for (int n = 9; n >= 1; --n)
            text.replace(QStringLiteral("%") + QString::number(n), values[static_cast<std::size_t>(n)]);
        return text;
    }
    return english;
}

}  // namespace

QString translatedReason(const QString& english)
{
    const std::vector<Template> known = templates();
    QStringList lines;
    for (const QString& line : english.split(u'\n')) {
        QStringList clauses;
        for (const QString& clause : clausesOf(line))
            clauses << translatedPhrase(known, clause, 0);
        lines << clauses.join(QCoreApplication::translate("Reason", "; "));
    }
    return lines.join(u'\n');
}

}  // namespace tsc::lab
