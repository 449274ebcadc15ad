// SPDX-License-Identifier: MIT
#pragma once
// The engine's reasons in the user's language. The cores (fit, analysis,
// files) stay plain C++ and give their reasons in English; the workbench
// knows their fixed phrases as templates, each number, name and quoted text
// an argument, and shows the translated template. A text it does not know
// shows as it is.

#include <QString>

namespace tsc::lab {

// `english` translated where its lines, the clauses of a verdict ("a; b")
// and the reasons after a file's or a line's name ("'a.tsv': line 3: ...")
// match a known template; unknown parts in English.
QString translatedReason(const QString& english);

}  // namespace tsc::lab
