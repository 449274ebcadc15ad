// SPDX-License-Identifier: MIT
#include "cli/model_file.h"

#include <toml++/toml.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "cli/curve_operand.h"
#include "cli/strict_number.h"
#include "kinetics/heating_text.h"

namespace tsc::cli {
namespace {

// Faults located in the file: "PATH:LINE: what".
class Locator {
public:
    explicit Locator(std::string path) : path_(std::move(path)) {}

    [[noreturn]] void fail(const toml::node* node, const std::string& what) const
    {
        const std::string line = node != nullptr && node->source().begin.line > 0
                                     ? ":" + std::to_string(node->source().begin.line)
                                     : std::string();
        throw InputError{path_ + line + ": " + what};
    }

private:
    std::string path_;
};

// A table's number keys, each read once; unknown keys refused.
class Keys {
public:
    Keys(const toml::table& table, std::string name, const Locator& locator)
        : table_(table), name_(std::move(name)), locator_(locator)
    {
    }

    double number(const char* key, std::optional<double> fallback = std::nullopt)
    {
        known_.emplace_back(key);
        const toml::node* node = table_.get(key);
        if (node == nullptr) {
            if (fallback)
                return *fallback;
            locator_.fail(&table_, name_ + ": " + key + " is missing");
        }
        const std::optional<double> value = node->value<double>();  // integers too
        if (!value || !std::isfinite(*value))
            locator_.fail(node, name_ + ": " + key + " must be a finite number");
        return *value;
    }

    const toml::node* node(const char* key) const { return table_.get(key); }
    void allow(const char* key) { known_.emplace_back(key); }  // read by the caller

    void refuseOthers() const
    {
        for (const auto& [key, value] : table_)
            if (std::find(known_.begin(), known_.end(), std::string(key.str())) == known_.end())
                locator_.fail(&value, name_ + ": unknown key " + std::string(key.str()));
    }

private:
    const toml::table& table_;
    std::string name_;
    const Locator& locator_;
    std::vector<std::string> known_;
};

template <typename Read>
void eachOfArray(const toml::table& root, const char* name, const Locator& locator, Read read)
{
    const toml::node* node = root.get(name);
    if (node == nullptr)
        return;
    const toml::array* array = node->as_array();
    if (array == nullptr || !array->is_array_of_tables())
        locator.fail(node, std::string(name) + " must be an array of tables, [[" + name + "]]");
    std::size_t index = 0;
    for (const toml::node& element : *array)
        read(*element.as_table(), std::string(name) + " " + std::to_string(++index));
}

const toml::table* optionalTable(const toml::table& root, const char* name, const Locator& locator)
{
    const toml::node* node = root.get(name);
    if (node != nullptr && !node->is_table())
        locator.fail(node, std::string(name) + " must be a table, [" + name + "]");
    return node != nullptr ? node->as_table() : nullptr;
}

void requireAbove(Keys& keys, const char* key, double value, double least, const std::string& name,
                  const Locator& locator, const char* unit)
{
    if (!(value > least))
        locator.fail(keys.node(key), name + ": " + key + " must be above " + shortestText(least) +
                                         (*unit != 0 ? " " : "") + unit + ", not " + shortestText(value));
}

// Ranges inside which CVODE's steps and the current stay finite numbers.
void requireBetween(Keys& keys, const char* key, double value, double least, double most, const std::string& name,
                    const Locator& locator, const char* unit)
{
    if (!(value >= least && value <= most))
        locator.fail(keys.node(key), name + ": " + key + " must be between " + shortestText(least) + " and " +
                                         shortestText(most) + " " + unit + ", not " + shortestText(value));
}

constexpr double kLeastRate = 1e-6;  // K/s: 10^8 s over 100 K
constexpr double kMostRate = 1e6;    // K/s

void requireLag(Keys& keys, double lag, const Locator& locator)
{
    if (!(lag >= 0))
        locator.fail(keys.node("lag"), "heating: lag must be 0 s or more, not " + shortestText(lag));
}

// The rows' times are held in memory.
void requireFewRows(Keys& keys, const ModelHeating& h, const Locator& locator)
{
    double rows = 1;
    for (const kinetics::HeatingSegment& s : h.program->segments())
        rows += std::ceil((s.isHold() ? s.duration : std::abs(s.end - s.start)) / h.step);
    if (rows > 1e7)
        locator.fail(keys.node("step"), "heating: step " + shortestText(h.step) + " gives more than 10^7 rows");
}

// program = "START:RATE:END,hold:SECONDS,...", step and lag.
ModelHeating readProgram(const toml::table& table, Keys& keys, const Locator& locator)
{
    keys.allow("program");
    const toml::node* node = table.get("program");
    const std::optional<std::string> text = node->value<std::string>();
    if (!text)
        locator.fail(node, "heating: program must be a text such as \"300:0.5:500,hold:60\"");
    ModelHeating h;
    h.step = keys.number("step", 0.1);
    if (table.contains("lag"))
        h.lag = keys.number("lag");
    keys.refuseOthers();
    requireAbove(keys, "step", h.step, 0, "heating", locator, "K");
    if (h.lag)
        requireLag(keys, *h.lag, locator);
    try {
        h.program = kinetics::parseHeatingText(*text);
    } catch (const std::invalid_argument& e) {
        locator.fail(node, std::string("heating: program: ") + e.what());
    }
    h.start = h.program->segments().front().start;
    h.end = h.program->segments().back().end;
    requireFewRows(keys, h, locator);
    return h;
}

ModelHeating readHeating(const toml::table& root, const Locator& locator)
{
    const toml::table* table = optionalTable(root, "heating", locator);
    if (table == nullptr)
        locator.fail(nullptr, "heating: the [heating] table (start, end, rate, step) is missing");
    Keys keys(*table, "heating", locator);
    if (table->contains("program"))
        return readProgram(*table, keys, locator);
    ModelHeating h{keys.number("start"), keys.number("end"), keys.number("step", 0.1), keys.number("rate"), {}, {}};
    if (table->contains("lag"))
        h.lag = keys.number("lag");
    keys.refuseOthers();
    requireAbove(keys, "start", h.start, 0, "heating", locator, "K");
    requireAbove(keys, "step", h.step, 0, "heating", locator, "K");
    if (h.lag) {
        requireLag(keys, *h.lag, locator);
        requireBetween(keys, "rate", h.rate, kLeastRate, kMostRate, "heating", locator, "K/s");
        if (!(h.end > h.start))
            locator.fail(keys.node("end"), "heating: with a lag, end must be above the start");
        h.program.emplace(std::vector{kinetics::HeatingSegment::ramp(h.start, h.rate, h.end)});
        requireFewRows(keys, h, locator);
        return h;
    }
    requireBetween(keys, "rate", h.rate, kLeastRate, kMostRate, "heating", locator, "K/s");
    if (h.end < h.start)
        locator.fail(keys.node("end"), "heating: end must be at least the start, " + shortestText(h.start) +
                                           " K, not " + shortestText(h.end));
    if ((h.end - h.start) / h.step > 1e7)  // the rows' times are held in memory
        locator.fail(keys.node("step"), "heating: step " + shortestText(h.step) + " gives more than 10^7 rows");
    return h;
}

std::optional<ModelElectrical> readElectrical(const toml::table& root, const Locator& locator)
{
    const toml::table* table = optionalTable(root, "electrical", locator);
    if (table == nullptr)
        return std::nullopt;
    Keys keys(*table, "electrical", locator);
    ModelElectrical e{keys.number("mobility"), keys.number("voltage"), keys.number("thickness"),
                      keys.number("area", 1.0)};
    keys.refuseOthers();
    requireAbove(keys, "mobility", e.mobility, 0, "electrical", locator, "cm2/V/s");
    requireAbove(keys, "thickness", e.thickness, 0, "electrical", locator, "cm");
    requireAbove(keys, "area", e.area, 0, "electrical", locator, "cm2");
    requireBetween(keys, "mobility", e.mobility, 1e-10, 1e8, "electrical", locator, "cm2/V/s");
    requireBetween(keys, "voltage", e.voltage, -1e9, 1e9, "electrical", locator, "V");
    requireBetween(keys, "thickness", e.thickness, 1e-10, 1e6, "electrical", locator, "cm");
    requireBetween(keys, "area", e.area, 1e-10, 1e10, "electrical", locator, "cm2");
    return e;
}

kinetics::InteractingSolverSettings readSolver(const toml::table& root, const Locator& locator)
{
    kinetics::InteractingSolverSettings s;
    const toml::table* table = optionalTable(root, "solver", locator);
    if (table == nullptr)
        return s;
    Keys keys(*table, "solver", locator);
    s.relativeTolerance = keys.number("rtol", s.relativeTolerance);
    s.absoluteTolerance = keys.number("atol", s.absoluteTolerance);
    keys.allow("form");
    keys.refuseOthers();
    if (const toml::node* form = table->get("form")) {
        const std::optional<std::string> name = form->value<std::string>();
        if (name != "full" && name != "quasi-equilibrium")
            locator.fail(form, "solver: form must be \"full\" or \"quasi-equilibrium\"");
        s.form = *name == "full" ? kinetics::RateEquationForm::Full : kinetics::RateEquationForm::QuasiEquilibrium;
    }
    if (!(s.relativeTolerance >= 1e-15 && s.relativeTolerance <= 1e-2))
        locator.fail(keys.node("rtol"),
                     "solver: rtol must be from 1e-15 to 0.01, not " + shortestText(s.relativeTolerance));
    if (!(s.absoluteTolerance >= kinetics::kLeastAbsoluteTolerance &&
          s.absoluteTolerance <= kinetics::kMostAbsoluteTolerance))
        locator.fail(keys.node("atol"),
                     "solver: " + kinetics::atolRangeText() + ", not " + shortestText(s.absoluteTolerance));
    return s;
}

// The key of a fault the kinetics finds, in its table of the file.
const toml::node* faultNode(const toml::table& root, const kinetics::ModelValueFault& fault)
{
    if (fault.table == "solver") {
        const toml::node* solver = root.get("solver");
        return solver != nullptr && solver->is_table() ? solver->as_table()->get(fault.key) : nullptr;
    }
    const char* array = fault.table == "trap" ? "trap" : "centre";
    const toml::node* tables = root.get(fault.table == "model" ? "centre" : array);
    if (tables == nullptr || !tables->is_array())
        return nullptr;
    const toml::node* table = tables->as_array()->get(fault.index);
    if (table == nullptr || !table->is_table())
        return nullptr;
    return fault.key.empty() ? table : table->as_table()->get(fault.key);  // no key: the table itself
}

}  // namespace

ModelFile parseModelFile(const std::string& text, const std::string& path)
{
    const Locator locator(path);
    toml::table root;
    try {
        root = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        throw InputError{path + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description())};
    }
    for (const auto& [key, value] : root)
        if (key != "trap" && key != "centre" && key != "heating" && key != "electrical" && key != "solver")
            locator.fail(&value, "unknown table " + std::string(key.str()));
    ModelFile file;
    eachOfArray(root, "trap", locator, [&](const toml::table& table, const std::string& name) {
        Keys keys(table, name, locator);
        file.model.traps.push_back(
            {keys.number("N"), keys.number("n0"), keys.number("E"), keys.number("s"), keys.number("A", 0.0)});
        keys.refuseOthers();
    });
    eachOfArray(root, "centre", locator, [&](const toml::table& table, const std::string& name) {
        Keys keys(table, name, locator);
        file.model.centres.push_back({keys.number("M"), keys.number("m0"), keys.number("Am")});
        keys.refuseOthers();
    });
    if (const std::optional<kinetics::ModelValueFault> fault = kinetics::findModelFault(file.model)) {
        const std::string where =
            fault->table == "model" ? "" : fault->table + " " + std::to_string(fault->index + 1) + ": ";
        locator.fail(faultNode(root, *fault), where + fault->reason);
    }
    file.heating = readHeating(root, locator);
    file.electrical = readElectrical(root, locator);
    file.solver = readSolver(root, locator);
    if (const std::optional<kinetics::ModelValueFault> fault = kinetics::findFormFault(file.model, file.solver.form))
        locator.fail(faultNode(root, *fault), "solver: " + fault->reason);
    return file;
}

}  // namespace tsc::cli
