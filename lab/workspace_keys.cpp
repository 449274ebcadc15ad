// SPDX-License-Identifier: MIT
#include "lab/workspace_keys.h"

#include <cstring>

#include <QJsonValue>

#include <cmath>
#include <limits>
#include <vector>

#include "fit/glow_fit.h"
#include "kinetics/kinetic_orders.h"
#include "lab/workspace_error.h"

namespace tsc::lab {
namespace {

// The value of a key, or none where it is missing (or null) and may be.
std::optional<QJsonValue> valueAt(const QJsonObject& json, const char* key, const std::string& where, bool optional)
{
    // QJsonObject::value gives Undefined for a key that isn't there, so a missing key and an
    // explicit null take the same path below.
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isNull())
        return value;
    if (!optional)
        refuseKey(keyPath(where, key), "is missing");
    return std::nullopt;
}

// Words a refused value for the error message. Null and undefined never get here, because valueAt
// has already filtered them out, so what is neither string, number, bool nor array is an object.
// Seventeen significant digits tell any two doubles apart: 2.5 prints as 2.5, but 0.1 as
// 0.10000000000000001.
std::string valueText(const QJsonValue& value)
{
    if (value.isString())
        return "'" + value.toString().toStdString() + "'";
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17).toStdString();
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    return value.isArray() ? "a list" : "an object";
}

// Joins the names with commas and a final "or": three names give "none, linear or exponential",
// two give "a or b". The first-item test comes before the last-item test, so a single name gets no
// separator.
std::string choiceNames(std::span<const KeyChoice> choices)
{
    std::string names;
    for (std::size_t k = 0; k < choices.size(); ++k)
        names += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + std::string(choices[k].name);
    return names;
}

}  // namespace

// An empty `where` stands for the top level, so the path is then the bare key without a leading
// dot.
std::string keyPath(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

std::string keyPath(const std::string& where, qsizetype index) { return where + "[" + std::to_string(index) + "]"; }

// Never returns, which is why numberAt and choiceAt may end in a call to it without a return
// statement.
void refuseKey(const std::string& where, const std::string& reason)
{
    throw WorkspaceError("the key " + where + " " + reason);
}

QJsonObject objectAt(const QJsonObject& json, const char* key, const std::string& where)
{
    // With `optional` false valueAt throws instead of returning none, so the dereference always
    // finds a value.
    const QJsonValue value = *valueAt(json, key, where, false);
    if (!value.isObject())
        refuseKey(keyPath(where, key), "is not an object");
    return value.toObject();
}

QJsonArray arrayAt(const QJsonObject& json, const char* key, const std::string& where)
{
    const QJsonValue value = *valueAt(json, key, where, false);
    if (!value.isArray())
        refuseKey(keyPath(where, key), "is not a list");
    return value.toArray();
}

bool flagAt(const QJsonObject& json, const char* key, const std::string& where, std::optional<bool> fallback)
{
    // The presence of a fallback is what makes the key optional, so when none comes back
    // `*fallback` is there to return. The other readers with a fallback rely on the same pairing.
    const std::optional<QJsonValue> value = valueAt(json, key, where, fallback.has_value());
    if (!value)
        return *fallback;
    if (!value->isBool())
        refuseKey(keyPath(where, key), "is not true or false");
    return value->toBool();
}

int wholeAt(const QJsonObject& json, const char* key, const std::string& where, std::optional<int> fallback)
{
    const std::optional<QJsonValue> value = valueAt(json, key, where, fallback.has_value());
    if (!value)
        return *fallback;
    // JSON numbers are doubles, so 3.0 passes as 3 while 2.5 is refused. The range test also stops
    // infinity, which equals its own floor, and must precede the cast, which is undefined for
    // values outside int. It is symmetric, so the lowest accepted value is -2147483647.
    const double number = value->toDouble(0.5);
    if (!value->isDouble() || number != std::floor(number) || std::abs(number) > std::numeric_limits<int>::max())
        refuseKey(keyPath(where, key), "is not a whole number: " + valueText(*value));
    return static_cast<int>(number);
}

double numberAt(const QJsonObject& json, const char* key, const std::string& where, std::optional<double> fallback)
{
    const std::optional<QJsonValue> value = valueAt(json, key, where, fallback.has_value());
    if (!value)
        return *fallback;
    if (value->isDouble())
        return value->toDouble();
    // A value that isn't a string gives an empty text here, matches none of the spellings and
    // falls through to the refusal. The match is exact: "+inf" or "NaN" is refused too.
    const QString text = value->toString();
    if (text == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("inf") || text == QLatin1String("-inf"))
        return text.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    refuseKey(keyPath(where, key), "is not a number: " + valueText(*value));
}

double finiteAt(const QJsonObject& json, const char* key, const std::string& where, std::optional<double> fallback)
{
    // The fallback passes through the same checks, so a NaN or infinite fallback is refused under
    // the key's name when the key is missing.
    const double number = numberAt(json, key, where, fallback);
    if (std::isnan(number))
        refuseKey(keyPath(where, key), "is not a number");
    if (std::isinf(number))
        refuseKey(keyPath(where, key), "is not finite");
    return number;
}

QString textAt(const QJsonObject& json, const char* key, const std::string& where, std::optional<QString> fallback)
{
    const std::optional<QJsonValue> value = valueAt(json, key, where, fallback.has_value());
    if (!value)
        return *fallback;
    if (!value->isString())
        refuseKey(keyPath(where, key), "is not a text: " + valueText(*value));
    return value->toString();
}

int choiceAt(const QJsonObject& json, const char* key, const std::string& where, std::span<const KeyChoice> choices,
             std::optional<int> fallback)
{
    const std::optional<QJsonValue> value = valueAt(json, key, where, fallback.has_value());
    if (!value)
        return *fallback;
    // Names match exactly, case included. Numbers are compared as doubles, without truncation, so
    // 1.5 doesn't pass for choice 1. The fallback above is returned without being looked up in
    // `choices`.
    for (const KeyChoice& choice : choices)
        if ((value->isString() && value->toString() == QLatin1String(choice.name)) ||
            (value->isDouble() && value->toDouble() == choice.value))
            return choice.value;
    refuseKey(keyPath(where, key), "takes " + choiceNames(choices) + ", not " + valueText(*value));
}

// The reverse of choiceAt's lookup; a value that isn't in the table gives a null QString, not an
// error.
QString choiceName(std::span<const KeyChoice> choices, int value)
{
    for (const KeyChoice& choice : choices)
        if (choice.value == value)
            return QString::fromLatin1(choice.name);
    return {};
}

// Built anew on each call and returned by value, unlike the static tables below: a span over it is
// valid only while the caller keeps the vector.
std::vector<KeyChoice> orderChoices()
{
    // From the table of orders, whose names the command line takes.
    std::vector<KeyChoice> made;
    for (const kinetics::KineticOrder& row : kinetics::kineticOrders()) {
        KeyChoice choice{static_cast<int>(row.order), {}};
        // Copies at most 15 characters; the sixteenth stays zero from the initializer above, so
        // the name is terminated even where strncpy adds no terminator.
        std::strncpy(choice.name, row.name, sizeof choice.name - 1);
        made.push_back(choice);
    }
    return made;
}

std::span<const KeyChoice> spreadChoices()
{
    // Static storage keeps the returned span valid after the function returns.
    static constexpr KeyChoice choices[] = {{static_cast<int>(kinetics::Spread::None), "none"},
                                            {static_cast<int>(kinetics::Spread::Gauss), "gauss"},
                                            {static_cast<int>(kinetics::Spread::Exponential), "exp"}};
    return choices;
}

std::span<const KeyChoice> backgroundChoices()
{
    static constexpr KeyChoice choices[] = {{static_cast<int>(fit::BackgroundKind::None), "none"},
                                            {static_cast<int>(fit::BackgroundKind::Linear), "linear"},
                                            {static_cast<int>(fit::BackgroundKind::Exponential), "exponential"}};
    return choices;
}

std::span<const KeyChoice> weightingChoices()
{
    // These strings are what choiceAt matches and choiceName returns, so they needn't follow the
    // enumerators: Sigma goes by "column". Each must fit in 15 characters plus the terminator, or
    // the initializer doesn't compile.
    static constexpr KeyChoice choices[] = {{static_cast<int>(fit::Weighting::None), "none"},
                                            {static_cast<int>(fit::Weighting::Poisson), "poisson"},
                                            {static_cast<int>(fit::Weighting::Relative), "relative"},
                                            {static_cast<int>(fit::Weighting::Sigma), "column"},
                                            {static_cast<int>(fit::Weighting::PoissonLikelihood), "poisson-ml"}};
    return choices;
}

}  // namespace tsc::lab
