// SPDX-License-Identifier: MIT
#include "kinetics/kinetic_orders.h"

#include <limits>

namespace tsc::kinetics {

std::span<const KineticOrder> kineticOrders()
{
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    static constexpr KineticOrder kOrders[] = {
        {Order::First, "first", false, false, {}},
        {Order::Second, "second", true, false, {}},
        {Order::General,
         "general",
         true,
         true,
         {"b",
          &Trap::b,
          0,
          false,
          kUnbounded,
          false,
          "above 0",
          0.5,
          3,
          1.5,
          {0.7, 1.2, 1.7, 2.4},
          "the general order's b"}},
        {Order::Mixed,
         "mixed",
         false,
         true,
         {"alpha",
          &Trap::alpha,
          0,
          false,
          1,
          false,
          "between 0 and 1 (both excluded)",
          0.001,
          0.999,
          0.5,
          {0.1, 0.35, 0.65, 0.9},
          "the mixed order's alpha"}},
        {Order::Otor,
         "otor",
         true,
         true,
         {"R",
          &Trap::r,
          0,
          true,
          kUnbounded,
          false,
          "0 or more",
          0,
          1e3,
          1,
          {0.1, 1, 10, 100},
          "OTOR's retrapping ratio An/Am"}},
    };
    return kOrders;
}

const KineticOrder* kineticOrderNamed(std::string_view name)
{
    for (const KineticOrder& row : kineticOrders())
        if (name == row.name)
            return &row;
    return nullptr;
}

const KineticOrder& kineticOrderOf(Order order)
{
    for (const KineticOrder& row : kineticOrders())
        if (row.order == order)
            return row;
    return kineticOrders().front();  // every order has its row
}

std::string kineticOrderNames()
{
    const std::span<const KineticOrder> orders = kineticOrders();
    std::string names;
    for (std::size_t k = 0; k < orders.size(); ++k)
        names += (k == 0 ? "" : k + 1 == orders.size() ? " or " : ", ") + std::string(orders[k].name);
    return names;
}

const char* orderParameterKey(Order order)
{
    const KineticOrder& row = kineticOrderOf(order);
    return row.hasParameter ? row.parameter.key : nullptr;
}

bool allowsParameter(const OrderParameter& parameter, double value)
{
    const bool aboveLeast = parameter.leastIncluded ? value >= parameter.least : value > parameter.least;
    const bool belowMost = parameter.mostIncluded ? value <= parameter.most : value < parameter.most;
    return aboveLeast && belowMost;
}

}  // namespace tsc::kinetics
