// A consolidated account's member clause and statement day.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/consolidated_accounts.h"

namespace {

// The tests show that account names survive being joined into one piece of SQL text and split
// again, and that a group has a statement day only when a single nonzero one is found. The name
// built here holds both an accent and a quote.
wxString Savings()
{
    return wxString::FromUTF8("Compte d'épargne");
}

TEST(MemberClause, BuildAndSplitAreInverse)
{
    const std::vector<std::vector<wxString>> cases = {
        {},
        {"Courant"},
        {"A", "B"},
        {Savings(), "Joint"},
        {"", "Joint"},
        // A name that holds the joint itself stays one member, its quotes being doubled.
        {"x' OR Compte='y", "z"},
        {"ORANGE"},
        {"'", "''"},
    };
    for (const auto& members : cases) {
        const wxString clause = BuildMemberClause(members);
        EXPECT_EQ(SplitMemberClause(clause), members) << clause;
    }
    // The clause lacks its first and last quotes, so it fits only between quotes the caller
    // writes.
    EXPECT_EQ(BuildMemberClause({"A", "B"}), "A' OR Compte='B");
    EXPECT_EQ(BuildMemberClause({"d'ici", "B"}), "d''ici' OR Compte='B");
}

TEST(StatementDay, OnlyASingleNonzeroDayCounts)
{
    const struct {
        std::vector<int> days;
        std::optional<int> expected;
    } cases[] = {
        {{}, std::nullopt},
        {{0, 0}, std::nullopt},
        {{0, 5, 0}, 5},
        {{5, 7}, std::nullopt},
        {{9}, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoleStatementDay(c.days), c.expected);
}

} // namespace
