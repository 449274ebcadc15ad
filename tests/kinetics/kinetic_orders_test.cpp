// SPDX-License-Identifier: MIT
// The table of kinetic orders is whole and consistent: a row for every
// order, found by its name, and each parameter's fit range and start inside
// the range a trap may have.
#include "kinetics/kinetic_orders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tsc::kinetics {
namespace {

TEST(KineticOrders, EveryOrderHasOneConsistentRow)
{
    std::set<std::string> names;
    for (const Order order : {Order::First, Order::Second, Order::General, Order::Mixed, Order::Otor}) {
        const KineticOrder& row = kineticOrderOf(order);
        EXPECT_EQ(row.order, order);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(kineticOrderNamed(row.name), &row);
        if (!row.hasParameter) {
            EXPECT_EQ(orderParameterKey(order), nullptr);
            continue;
        }
        const OrderParameter& p = row.parameter;
        EXPECT_STREQ(orderParameterKey(order), p.key);
        EXPECT_TRUE(allowsParameter(p, p.fitLeast)) << p.key;
        EXPECT_TRUE(allowsParameter(p, p.fitMost)) << p.key;
        EXPECT_LT(p.fitLeast, p.fitStart);
        EXPECT_LT(p.fitStart, p.fitMost);
        EXPECT_EQ(allowsParameter(p, p.least), p.leastIncluded) << p.key;
    }
    EXPECT_EQ(kineticOrders().size(), names.size());
    EXPECT_EQ(kineticOrderNamed("zeroth"), nullptr);
    EXPECT_EQ(kineticOrderNames(), "first, second, general, mixed or otor");
}

}  // namespace
}  // namespace tsc::kinetics
