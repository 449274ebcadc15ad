// SPDX-License-Identifier: MIT
#pragma once
// The curves of one file, as the workbench loads them: a text table of
// temperature and current (analysis/measured_curve.h), or every TL record
// of a luminescence reader's file (counts).

#include <QString>

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"
#include "lab/session_state.h"

namespace tsc::lab {

// A file that cannot be read or holds no curve, in one line naming it.
class CurveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a text file is read: its temperatures in °C unless its header says
// kelvin; the rate of a curve whose file states none.
struct CurveReading {
    bool celsius = false;
    double rate = 1;          // K/s
    bool sort = false;        // points in any order, as fit --sort
    std::string sigmaColumn;  // each point's sigma from this column; none when empty
};

// The records of a reader's file of a format the workbench knows; nothing
// for any other (a text table). The one place that knows the formats.
// Throws files::RecordFormatError.
std::optional<std::vector<files::LuminescenceRecord>> readerRecords(std::string_view bytes);

// Every curve of the file: one for a text table, one per TL record with
// temperatures for a reader's file; sorted and with sigma as `reading`
// asks, refused as fit refuses them (a sigma column with sorting, or of
// a record, or that is the temperature's or the signal's column). Throws
// CurveFileError.
std::vector<LabCurve> readCurveFile(const QString& path, const CurveReading& reading);

// The SHA-256 of the bytes, in hex, as the workspace keeps it.
QString checksumOf(std::string_view bytes);

// The whole file; throws CurveFileError naming it.
std::string fileBytes(const QString& path);

}  // namespace tsc::lab
