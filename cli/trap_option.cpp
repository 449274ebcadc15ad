// SPDX-License-Identifier: MIT
#include "cli/trap_option.h"

#include <map>
#include <optional>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/strict_number.h"
#include "kinetics/dipole_rules.h"
#include "kinetics/trap_rules.h"

namespace tsc::cli {
namespace {

// The items of one --trap (or --dipole) text by key, as written.
class TrapTextReader : public kinetics::TrapValues {
public:
    TrapTextReader(const std::string& written, int number, bool dipole = false)
        : number_(number), what_(dipole ? "dipole " : "trap ")
    {
        std::string item;
        std::istringstream items(written);
        while (std::getline(items, item, ',')) {
            const size_t equals = item.find('=');
            if (item.empty())
                fail("an empty item");
            if (equals == std::string::npos || equals == 0)
                fail("'" + item + "' is not key=value");
            const std::string key = item.substr(0, equals);
            if (dipole ? !kinetics::isDipoleKey(key) : !kinetics::isTrapKey(key))
                fail(dipole ? kinetics::unknownDipoleKeyReason(key) : kinetics::unknownTrapKeyReason(key));
            if (!values_.emplace(key, item.substr(equals + 1)).second)
                fail(key + " given twice");
        }
        if (written.empty() || written.back() == ',')
            fail("an empty item");
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw UsageError{what_ + std::to_string(number_) + ": " + reason};
    }

    bool has(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<double> number(const std::string& key) const override { return readStrictNumber(text(key)); }
    std::string text(const std::string& key) const override { return values_.at(key); }

private:
    int number_;
    std::string what_;
    std::map<std::string, std::string> values_;
};

}  // namespace

kinetics::Trap parseTrapOption(const std::string& text, int number)
{
    const TrapTextReader reader(text, number);
    try {
        return kinetics::readTrap(reader);
    } catch (const kinetics::TrapError& e) {
        reader.fail(e.what());
    }
}

kinetics::Dipole parseDipoleOption(const std::string& text, int number)
{
    const TrapTextReader reader(text, number, true);
    try {
        return kinetics::readDipole(reader);
    } catch (const kinetics::TrapError& e) {
        reader.fail(e.what());
    }
}

}  // namespace tsc::cli
