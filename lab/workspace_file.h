// SPDX-License-Identifier: MIT
#pragma once
// The workspace file: a session as JSON (the curves by path with the
// SHA-256 of their bytes, the settings, the peaks with their fixed marks
// and own ranges, the last result), written whole or not at all. Numbers are written so
// that they read back to the same doubles; NaN and the infinities as the
// strings "nan", "inf", "-inf".

#include <QJsonObject>
#include <QString>

#include "lab/session_state.h"
#include "lab/workspace_error.h"

namespace tsc::lab {

QJsonObject workspaceJson(const SessionState& state);

// Throws WorkspaceError for what is no workspace of this version, and for
// a key not of its type, choices or range (those tscsim-cli fit takes),
// naming it. Each curve's points are read from its path (a relative one
// from `folder`, the workspace file's; none: the current folder) and
// checked against its checksum.
SessionState stateOfJson(const QJsonObject& json, const QString& folder = {});

// Atomically (files/replace_file.h). Throws WorkspaceError.
void saveWorkspace(const QString& path, const SessionState& state);

// Reads the workspace and every curve it names; a curve file that is
// missing, unreadable or changed (another SHA-256) is a WorkspaceError
// naming it. Nothing is changed by a failure.
SessionState openWorkspace(const QString& path);

}  // namespace tsc::lab
