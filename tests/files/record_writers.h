// SPDX-License-Identifier: MIT
#pragma once
// Small writers of XLUM and XSYG files for the tests and the fuzzers' seeds,
// written from the formats' published descriptions: every element and
// attribute as the test gives it, so that a fixture can carry exactly the
// fault it shows. Each curve starts a line of its own.

#include <string>
#include <utility>
#include <vector>

namespace tsc::files::fixtures {

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct Curve {
    Attributes attributes;
    std::string data;  // the element's text, as written
};

struct Record {
    Attributes attributes;  // recordType among them
    std::vector<Curve> curves;
};

struct Sequence {
    Attributes attributes;
    std::vector<Record> records;
};

struct Sample {
    Attributes attributes;
    std::vector<Sequence> sequences;
};

// How a file is written: line ends, the attributes' order, a namespace
// prefix on every element ("xl" writes <xl:xlum xmlns:xl="...">), and
// anything to put between the XML declaration and the root (a DOCTYPE, a
// comment).
struct Style {
    bool crlf = false;
    bool reversedAttributes = false;
    std::string prefix;
    std::string prologue;
};

// Numbers as the shortest texts that read back as them, separated.
std::string numbersText(const std::vector<double>& values, const std::string& separator = " ");

// An XLUM curve of one component: tValues, vUnit and the values.
Curve xlumCurve(const std::string& component, const std::vector<double>& times, const std::vector<double>& values,
                const std::string& vUnit);

// An XSYG curve: its curveDescripter ("t [s]; cts [1/ch]") and "t,v;t,v".
Curve xsygCurve(const std::string& descripter, const std::vector<double>& times, const std::vector<double>& values,
                const std::string& curveType = "measured");

std::string writeXlum(const std::vector<Sample>& samples, const Style& style = {});
std::string writeXsyg(const Sample& sample, const Style& style = {});

// The files the tests read and the fuzzers start from: two samples, three
// sequences, a TL record in K, an OSL record, a TL record in °C on its own
// times (XLUM); one sample, two sequences, TL in °C sampled apart from the
// counts, OSL, TL in K (XSYG).
std::vector<Sample> typicalXlumSamples();
Sample typicalXsygSample();

}  // namespace tsc::files::fixtures
