// SPDX-License-Identifier: MIT
#include "tests/lab/lab_fixture.h"

#include <QProcess>

#include "lab/curve_file.h"

namespace tsc::lab::test {

QString examplePath(const QString& name) { return QStringLiteral(TSCSIM_EXAMPLES) + "/" + name; }

SessionState stateWith(const QString& example, double rate)
{
    SessionState state;
    CurveReading reading;
    reading.rate = rate;
    state.curves = readCurveFile(examplePath(example), reading);
    return state;
}

CliRun runCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TSCSIM_CLI), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

}  // namespace tsc::lab::test
