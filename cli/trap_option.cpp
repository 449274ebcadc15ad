#include "cli/trap_option.h"

#include <map>
#include <optional>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/strict_number.h"

namespace tsc::cli {
namespace {

using kinetics::Order;

struct OrderName {
    const char* name;
    Order order;
    const char* parameter;  // the key of its own parameter, or nullptr
    bool usesTotal;         // reads N
};

constexpr OrderName kOrders[] = {
    {"first", Order::First, nullptr, false},   {"second", Order::Second, nullptr, true},
    {"general", Order::General, "b", true},    {"mixed", Order::Mixed, "alpha", false},
    {"otor", Order::Otor, "R", true},
};

constexpr const char* kKeys[] = {"E", "nu", "Nt", "kinetics", "b", "alpha", "R", "N"};

bool isKey(const std::string& key)
{
    for (const char* known : kKeys)
        if (key == known)
            return true;
    return false;
}

class TrapTextReader {
public:
    TrapTextReader(const std::string& written, int number) : number_(number)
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
            if (!isKey(key))
                fail("unknown key " + key + " (the keys are E, nu, Nt, kinetics, b, alpha, R, N)");
            if (!values_.emplace(key, item.substr(equals + 1)).second)
                fail(key + " given twice");
        }
        if (written.empty() || written.back() == ',')
            fail("an empty item");
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw UsageError{"trap " + std::to_string(number_) + ": " + reason};
    }

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string text(const std::string& key) const { return values_.at(key); }

    double number(const std::string& key) const
    {
        if (!has(key))
            fail(key + " is required");
        const std::optional<double> value = readStrictNumber(text(key));
        if (!value)
            fail(key + " is not a number: '" + text(key) + "'");
        return *value;
    }

    void require(bool holds, const std::string& key, const char* rule) const
    {
        if (!holds)
            fail(key + " must be " + rule + ", not " + text(key));
    }

private:
    int number_;
    std::map<std::string, std::string> values_;
};

const OrderName& orderOf(const TrapTextReader& reader)
{
    const std::string name = reader.has("kinetics") ? reader.text("kinetics") : "first";
    for (const OrderName& order : kOrders)
        if (name == order.name)
            return order;
    reader.fail("kinetics must be first, second, general, mixed or otor, not " + name);
}

}  // namespace

kinetics::Trap parseTrapOption(const std::string& text, int number)
{
    const TrapTextReader reader(text, number);
    kinetics::Trap trap;
    trap.energy = reader.number("E");
    reader.require(trap.energy > 0, "E", "above 0 eV");
    trap.frequency = reader.number("nu");
    reader.require(trap.frequency > 0, "nu", "above 0 /s");
    trap.filled = reader.number("Nt");
    reader.require(trap.filled > 0, "Nt", "above 0 cm-2");

    const OrderName& order = orderOf(reader);
    trap.order = order.order;
    for (const char* parameter : {"b", "alpha", "R"})
        if (reader.has(parameter) && (!order.parameter || std::string(parameter) != order.parameter))
            reader.fail(std::string("kinetics ") + order.name + " does not use " + parameter);
    if (reader.has("N") && !order.usesTotal)
        reader.fail(std::string("kinetics ") + order.name + " does not use N");

    trap.total = trap.filled;
    if (reader.has("N")) {
        trap.total = reader.number("N");
        reader.require(trap.total >= trap.filled, "N", "at least Nt");
    }
    switch (order.order) {
    case Order::General:
        trap.b = reader.number("b");
        reader.require(trap.b > 0, "b", "above 0");
        if (trap.b == 1)
            trap.order = Order::First;  // the general order's own limit
        break;
    case Order::Mixed:
        trap.alpha = reader.number("alpha");
        reader.require(trap.alpha > 0 && trap.alpha < 1, "alpha", "between 0 and 1 (both excluded)");
        break;
    case Order::Otor:
        trap.r = reader.number("R");
        reader.require(trap.r >= 0, "R", "0 or more");
        break;
    default: break;
    }
    return trap;
}

std::string trapLegend(const kinetics::Trap& trap)
{
    std::string legend = "E " + shortestText(trap.energy) + " eV, ν " + shortestText(trap.frequency) + " /s, ";
    switch (trap.order) {
    case Order::First: return legend + "first order";
    case Order::Second: return legend + "second order";
    case Order::General: return legend + "general order b=" + shortestText(trap.b);
    case Order::Mixed: return legend + "mixed order α=" + shortestText(trap.alpha);
    case Order::Otor: return legend + "OTOR R=" + shortestText(trap.r);
    }
    return legend;
}

}  // namespace tsc::cli
