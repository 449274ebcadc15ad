// SPDX-License-Identifier: MIT
#pragma once
// Rows computed in blocks across threads and handed on strictly in order.
// Every row of a simulation is independent of the others, so a block's
// numbers are the same bits whichever thread computes it, and the caller's
// sink sees the same rows in the same order as from one thread. Only a few
// blocks per thread are held at a time, never the whole grid.

#include <cstddef>
#include <functional>
#include <span>

#include "kinetics/current_rows.h"
#include "kinetics/row_temperatures.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// Rows a thread takes at a time, the same for any number of threads (a
// block function may treat a block's rows as a whole): enough that handing
// a block between threads costs little beside computing it (at some 20 ns a
// row, a block of 1024 rows spent a third of its time on the hand-over).
// The interruption is still asked every kRowsBetweenStopChecks rows.
inline constexpr std::size_t kRowsPerBlock = 8 * kRowsBetweenStopChecks;

// One block as computed: row first + i's total at totals[i], its parts at
// parts[i * width] ... parts[i * width + width - 1].
struct RowBlock {
    std::size_t first = 0;
    std::size_t count = 0;
    std::span<double> totals;
    std::span<double> parts;
};

// Fills a block's totals and parts. Called from several threads at once,
// each time for another block: it must only read what it shares.
using RowBlockFunction = std::function<void(const RowBlock&)>;

// Computes the rows of `temperatures`, `width` parts each, in blocks of
// kRowsPerBlock on `threads` threads (at least 1; 1 computes on the
// calling thread alone), and hands every row to `rows` in order on the
// calling thread. The workers compute in the caller's floating-point
// environment. Asks `interruption` before each block, on the calling
// thread only. An exception from a block or from `rows` ends the run, the
// workers joined, and reaches the caller.
void computeRowBlocks(const RowTemperatures& temperatures, std::size_t width, unsigned threads,
                      const RowBlockFunction& compute, CurrentRows& rows, Interruption* interruption);

// As computeRowBlocks, each block written straight into the caller's
// columns (totals[i] and parts[i * width ...] of row i, as RowBlock lays
// them out) by whichever thread computes it, the calling thread among them:
// no row is copied, nothing is held beside the columns. The calling thread
// asks `interruption` before each block it takes.
void computeRowBlocksInPlace(const RowTemperatures& temperatures, std::size_t width, unsigned threads,
                             const RowBlockFunction& compute, std::span<double> totals, std::span<double> parts,
                             Interruption* interruption);

}  // namespace tsc::kinetics
