// SPDX-License-Identifier: MIT
#pragma once
// A workspace's keys read strictly: each of the type and within the
// choices it must have, or a WorkspaceError that names the key as a path
// ("the key settings.background takes none, linear or exponential, not
// 99"). A hand-edited file is refused at open, never taken to the fit.

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tsc::lab {

// "settings.background", "peaks[2].start".
std::string keyPath(const std::string& where, const char* key);
std::string keyPath(const std::string& where, qsizetype index);

// Throws WorkspaceError "the key WHERE REASON".
[[noreturn]] void refuseKey(const std::string& where, const std::string& reason);

QJsonObject objectAt(const QJsonObject& json, const char* key, const std::string& where);
QJsonArray arrayAt(const QJsonObject& json, const char* key, const std::string& where);
// Without `fallback` the key must be there.
bool flagAt(const QJsonObject& json, const char* key, const std::string& where,
            std::optional<bool> fallback = std::nullopt);
int wholeAt(const QJsonObject& json, const char* key, const std::string& where,
            std::optional<int> fallback = std::nullopt);
// A number, or "nan", "inf", "-inf" as jsonNumber writes them.
double numberAt(const QJsonObject& json, const char* key, const std::string& where,
                std::optional<double> fallback = std::nullopt);
// The same, refused where not finite.
double finiteAt(const QJsonObject& json, const char* key, const std::string& where,
                std::optional<double> fallback = std::nullopt);
QString textAt(const QJsonObject& json, const char* key, const std::string& where,
               std::optional<QString> fallback = std::nullopt);

// One of an enum's values, written by name; files from before names hold
// its number.
struct KeyChoice {
    int value;
    char name[16];  // characters, not a pointer: the tables are read-only data
};
int choiceAt(const QJsonObject& json, const char* key, const std::string& where, std::span<const KeyChoice> choices,
             std::optional<int> fallback = std::nullopt);
QString choiceName(std::span<const KeyChoice> choices, int value);

// The choices of the fit's enums, by the names tscsim-cli fit takes.
std::vector<KeyChoice> orderChoices();
std::span<const KeyChoice> spreadChoices();
std::span<const KeyChoice> backgroundChoices();
std::span<const KeyChoice> weightingChoices();

}  // namespace tsc::lab
