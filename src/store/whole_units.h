// Whole currency units: the budget's column and figures, and the value a portfolio records. Money
// goes to whole units by one of two rules, each named here: the budget report rounds each figure
// once, half a unit away from zero; what is stored, shown or recorded in whole units drops the
// cents, toward zero (the budget's own amounts have none to drop).
#pragma once

#include <cstdint>

#include "store/money.h"

class WholeUnits {
public:
    constexpr WholeUnits() = default;
    constexpr explicit WholeUnits(int64_t count) : m_count(count) {}

    // 12,50 is 13 and -12,50 is -13; 12,49 is 12.
    static constexpr WholeUnits Rounded(Money amount)
    {
        const int64_t rest = amount.Cents() % 100;
        return WholeUnits(amount.Cents() / 100 + (rest >= 50 ? 1 : rest <= -50 ? -1 : 0));
    }
    // 12,99 is 12 and -12,99 is -12.
    static constexpr WholeUnits Truncated(Money amount) { return WholeUnits(amount.Cents() / 100); }

    constexpr int64_t Count() const { return m_count; }
    constexpr Money ToMoney() const { return Money(m_count).Times(100); }

    // Counts compare as numbers: the chart's highest and lowest recorded values.
    friend constexpr auto operator<=>(const WholeUnits&, const WholeUnits&) = default;

private:
    int64_t m_count = 0;
};
