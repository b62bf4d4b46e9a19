// Category tree shape: the split of names into two levels, the code-unit order, the grouping
// that follows the sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/category_tree.h"
#include "support/values.h"

namespace {

// A tree as text: "Main[Sub,Sub]" per main item, joined by '|'.
std::string Shape(const std::vector<CategoryBranch>& branches)
{
    wxString shape;
    for (const CategoryBranch& branch : branches) {
        if (!shape.empty())
            shape += "|";
        shape += branch.main;
        if (!branch.subs.empty())
            shape += "[" + wxJoin(branch.subs, ',', 0) + "]";
    }
    return shape.utf8_string();
}

struct TreeCase {
    const char* what;
    std::initializer_list<const char*> names;
    const char* shape;
};

TEST(CategoryTree, BranchesFollowTheSortedNames)
{
    const TreeCase cases[] = {
        {"empty list", {}, ""},
        {"main with subs", {"Food:Restaurant", "Food", "Food:Groceries"}, "Food[Groceries,Restaurant]"},
        {"sub without its main", {"Food:Groceries"}, "Food[Groceries]"},
        {"prefix before ':' splits a main", {"Car:Fuel", "Car rental", "Car"}, "Car|Car rental|Car[Fuel]"},
        {"case-sensitive mains", {"food:x", "Food"}, "Food|food[x]"},
        {"upper case before lower case", {"apple", "Zoo"}, "Zoo|apple"},
        {"accented after z", {"\xc3\x89pargne", "zinc"}, "zinc|\xc3\x89pargne"},
        {"only the first ':' splits", {"A:B:C"}, "A[B:C]"},
        {"empty sub", {"A:"}, "A[]"},
        {"leading ':' is a main", {":x"}, ":x"},
        {"same name twice", {"Gifts", "Gifts"}, "Gifts|Gifts"},
        {"mains that share a prefix", {"Carx:Oil", "Car:Fuel", "Ca:Tax", "Car:Wash"}, "Ca[Tax]|Car[Fuel,Wash]|Carx[Oil]"},
    };
    for (const TreeCase& c : cases) {
        wxArrayString names = TextArray(c.names);
        EXPECT_EQ(Shape(BuildCategoryBranches(names)), c.shape) << c.what;
    }
}

// The names are put in their places by following the order's cycles: a few shapes of them.
TEST(CategoryTree, CallersListIsLeftSorted)
{
    const TreeCase cases[] = {
        {"pairs swapped", {"b", "B:x", "a", "A"}, "A,B:x,a,b"},
        {"a cycle of three and one of two", {"d", "a", "e", "b", "c"}, "a,b,c,d,e"},
        {"reversed", {"g", "f", "e", "d", "c", "b", "a"}, "a,b,c,d,e,f,g"},
        {"already sorted", {"a", "b", "c"}, "a,b,c"},
        {"names twice", {"c", "a", "c", "b", "a"}, "a,a,b,c,c"},
    };
    for (const TreeCase& c : cases) {
        wxArrayString names = TextArray(c.names);
        BuildCategoryBranches(names);
        EXPECT_EQ(wxJoin(names, ','), c.shape) << c.what;
    }
}

// 'A:' has an empty sub item; its label joins back to the stored name.
TEST(CategoryTree, SplitAndJoinRoundTrip)
{
    for (const char* name : {"Food:Groceries", "A:B:C", "A:"}) {
        const CategoryNameParts parts = SplitCategoryName(name);
        EXPECT_TRUE(parts.isSub) << name;
        EXPECT_EQ(JoinCategoryName(parts.main, parts.sub), name);
    }
    EXPECT_FALSE(SplitCategoryName(":x").isSub);
    EXPECT_EQ(SplitCategoryName(":x").main, ":x");
    EXPECT_FALSE(SplitCategoryName("Food").isSub);
}

// wxString holds code points: a character beyond U+FFFF must still sort as its UTF-16 surrogate
// pair would, below U+E000..U+FFFF.
TEST(CategoryTree, OrderIsByUtf16CodeUnits)
{
    const wxString astral = U8("\xf0\x9f\x8d\x8e");   // U+1F34E
    const wxString privateUse = U8("\xee\x80\x80");   // U+E000
    const wxString cjk = U8("\xe4\xb8\x80");          // U+4E00
    EXPECT_TRUE(CategoryNameLess(astral, privateUse));
    EXPECT_FALSE(CategoryNameLess(privateUse, astral));
    EXPECT_TRUE(CategoryNameLess(cjk, astral));
    EXPECT_TRUE(CategoryNameLess("Car", "Car rental"));
    EXPECT_TRUE(CategoryNameLess("Car rental", "Car:Fuel"));
    EXPECT_FALSE(CategoryNameLess("Same", "Same"));
}

} // namespace
