// SPDX-License-Identifier: MIT
#include "lab/curve_file.h"

#include <QCryptographicHash>

#include <cstring>

#include "analysis/curve_sorting.h"
#include "analysis/measured_curve.h"
#include "files/file_failure.h"
#include "files/read_file.h"
#include "files/read_records.h"

namespace tsc::lab {
namespace {

// Larger than any measured curve, as the command line's limit.
constexpr std::size_t kLargestFile = 256u << 20;

std::string quoted(const QString& path) { return "'" + path.toStdString() + "'"; }

analysis::MeasuredCurve textPoints(std::string_view bytes, bool celsius, bool sort = false)
{
    const analysis::TemperatureOrder order{sort, "sort the points by temperature"};
    const analysis::TemperatureScale scale{
        celsius ? analysis::TemperatureUnit::celsius : analysis::TemperatureUnit::kelvin, "open the file as \xC2\xB0"
                                                                                          "C"};
    return analysis::readMeasuredCurve(bytes, {}, order, scale);
}

// Whether the file's header says °C itself: then the file reads the same
// as °C, where a header of kelvin is refused and none gives 273.15 K more.
bool headerSaysCelsius(std::string_view bytes, const analysis::MeasuredCurve& kelvin)
{
    try {
        return textPoints(bytes, true).temperatures == kelvin.temperatures;
    } catch (const analysis::CurveReadError&) {
        return false;
    }
}

std::vector<LabCurve> textCurve(std::string_view bytes, const QString& path, const CurveReading& reading)
{
    LabCurve curve;
    curve.path = path;
    analysis::MeasuredCurve points = textPoints(bytes, reading.celsius, reading.sort);
    curve.celsius = reading.celsius || headerSaysCelsius(bytes, points);
    curve.points = std::make_shared<const analysis::MeasuredCurve>(std::move(points));
    curve.rate = reading.rate;
    curve.sorted = reading.sort;
    if (!reading.sigmaColumn.empty()) {
        curve.sigmaColumn = reading.sigmaColumn;
        curve.sigma = std::make_shared<const std::vector<double>>(
            analysis::readSigmaColumn(bytes, reading.sigmaColumn, analysis::ColumnChoice{}));
    }
    return {curve};
}

std::vector<LabCurve> recordCurves(const std::vector<files::LuminescenceRecord>& records, const QString& path,
                                   const CurveReading& reading)
{
    std::vector<LabCurve> curves;
    for (const files::LuminescenceRecord& record : records) {
        if (record.type != "TL" || record.temperatures.size() < analysis::kFewestPoints)
            continue;
        LabCurve curve;
        curve.path = path;
        const analysis::MeasuredCurve points{record.temperatures, record.signal};
        curve.points = std::make_shared<const analysis::MeasuredCurve>(
            reading.sort ? analysis::sortedByTemperature(points, analysis::EqualTemperatures::Sum) : points);
        curve.sorted = reading.sort;
        curve.rate = record.heatingRate.value_or(reading.rate);
        curve.signal = analysis::SignalKind::Counts;
        curves.push_back(std::move(curve));
    }
    if (curves.empty())
        throw CurveFileError(quoted(path) + ": no TL record of at least 10 points");
    return curves;
}

}  // namespace

std::optional<std::vector<files::LuminescenceRecord>> readerRecords(std::string_view bytes)
{
    if (files::recordFileKind(bytes) == files::RecordFileKind::Text)
        return std::nullopt;
    return files::readRecords(bytes);
}

QString checksumOf(std::string_view bytes)
{
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

std::string fileBytes(const QString& path)
{
    try {
        const std::optional<std::string> bytes = readRegularFile(path.toStdString(), kLargestFile);
        if (!bytes)
            throw CurveFileError(quoted(path) + " holds more than 256 MiB");
        return *bytes;
    } catch (const FileFailure& failure) {
        const int error = failure.error();
        throw CurveFileError("cannot read " + quoted(path) + ": " +
                             (error == kNotRegularFile ? "not a regular file" : std::strerror(error)));
    }
}

std::vector<LabCurve> readCurveFile(const QString& path, const CurveReading& reading)
{
    const std::string bytes = fileBytes(path);
    if (reading.sort && !reading.sigmaColumn.empty())
        throw CurveFileError(quoted(path) + ": the sigma column follows the file's lines in their order: not sorted");
    std::vector<LabCurve> curves;
    try {
        if (const std::optional<std::vector<files::LuminescenceRecord>> records = readerRecords(bytes)) {
            if (!reading.sigmaColumn.empty())
                throw CurveFileError(quoted(path) + ": a sigma column is a text file's, and a record has no columns");
            curves = recordCurves(*records, path, reading);
        } else {
            curves = textCurve(bytes, path, reading);
        }
    } catch (const analysis::CurveReadError& error) {
        throw CurveFileError(quoted(path) + ": " + error.what());
    } catch (const files::RecordFormatError& error) {
        throw CurveFileError(quoted(path) + ": " + error.what());
    }
    const QString checksum = checksumOf(bytes);
    for (LabCurve& curve : curves)
        curve.sha256 = checksum;
    return curves;
}

}  // namespace tsc::lab
