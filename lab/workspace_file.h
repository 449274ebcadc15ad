// SPDX-License-Identifier: MIT
#pragma once
// The workspace file: a session as JSON (the curves by path with the
// SHA-256 of their bytes, the settings, the peaks with their fixed marks
// and own ranges, the last result), written whole or not at all. Numbers are written so
// that they read back to the same doubles; NaN and the infinities as the
// strings "nan", "inf", "-inf".

#include <QJsonObject>
#include <QString>

#include <stdexcept>

#include "lab/session_state.h"

namespace tsc::lab {

// A workspace that cannot be written or reopened, in one line.
class WorkspaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QJsonObject workspaceJson(const SessionState& state);

// Throws WorkspaceError for what is no workspace of this version.
// `curves` gives each curve's points, read from its path and checked
// against its checksum.
SessionState stateOfJson(const QJsonObject& json);

// Atomically (files/replace_file.h). Throws WorkspaceError.
void saveWorkspace(const QString& path, const SessionState& state);

// Reads the workspace and every curve it names; a curve file that is
// missing, unreadable or changed (another SHA-256) is a WorkspaceError
// naming it. Nothing is changed by a failure.
SessionState openWorkspace(const QString& path);

}  // namespace tsc::lab
