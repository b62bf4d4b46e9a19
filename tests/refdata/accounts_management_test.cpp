// Following the displayed account through the renames of an accounts-management run.
#include <gtest/gtest.h>

#include "refdata/accounts_management.h"
#include "support/values.h"

namespace {

TEST(FollowRenames, TheAccountKeepsItsNewNameThroughEveryRename)
{
    const wxArrayString oldNames = TextArray({"Livret", "Courant", "Compte-Joint", "Livret A"});
    const wxArrayString newNames = TextArray({"Livret A", "Compte courant", "Joint", "Livret Bleu"});
    const struct {
        const char* account;
        const char* shown;
    } cases[] = {
        {"Courant", "Compte courant"},
        {"Livret", "Livret Bleu"},   // renamed twice in the run
        {"Compte-Joint", "Joint"},
        {"PEA", "PEA"},              // not renamed
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FollowRenames(wxString::FromUTF8(c.account), oldNames, newNames), wxString::FromUTF8(c.shown))
            << c.account;
    // A name given back later in the run follows the later rename only from then on.
    EXPECT_EQ(FollowRenames("A", TextArray({"A", "B", "A"}), TextArray({"B", "A", "C"})), "C");
}

} // namespace
