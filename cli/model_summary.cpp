// SPDX-License-Identifier: MIT
#include "cli/model_summary.h"

#include "cli/strict_number.h"
#include "cli/summary_table.h"

namespace tsc::cli {

std::string modelSummaryTable(const analysis::CurveSummary& curve, const ModelFile& file, ModelSignal signal)
{
    const bool tl = signal == ModelSignal::Tl;
    std::string table = summaryLine("signal", tl ? "tl" : "tsc", "");
    table += curveShapeLines(curve, shortestText, tl ? "cm-3 s-1" : "A");
    // The integral over T divided by the rate is the integral over time.
    const double integral = curve.currentIntegral / file.heating.rate;
    if (tl) {
        // Every electron, in a trap or in the band, has its hole in a centre.
        double electrons = 0;
        for (const kinetics::RecombinationCentre& centre : file.model.centres)
            electrons += centre.filled;
        table += summaryLine("recombined", shortestText(integral), "cm-3");
        table += summaryLine("recombined_fraction", shortestText(integral / electrons), "");
    } else {
        table += summaryLine("collected_charge", shortestText(integral), "C");
    }
    table += energyLines(curve, shortestText);
    std::size_t filledTraps = 0;  // each a peak of its own
    for (const kinetics::ElectronTrap& trap : file.model.traps)
        filledTraps += trap.filled > 0 ? 1 : 0;
    table += compositeLine(curve.composite || filledTraps > 1);
    table += skippedRowsLine(curve);
    return table;
}

}  // namespace tsc::cli
