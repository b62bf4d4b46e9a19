// The two levels of a category name and the shape of the category tree, built from a flat list.
#include "view/category_tree.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// wxString holds code points here; order them as UTF-16 code units would be ordered: a code
// point above U+FFFF becomes a surrogate pair, which sorts below U+E000..U+FFFF.
unsigned long Utf16OrderKey(unsigned long codePoint)
{
    if (codePoint >= 0xE000 && codePoint <= 0xFFFF)
        return codePoint + 0x110000;
    return codePoint;
}

// Three-way comparison in one pass over the two names' characters.
int CompareCategoryNames(const wxString& first, const wxString& second)
{
    const wchar_t* a = first.wc_str();
    const wchar_t* b = second.wc_str();
    const size_t lengthA = first.length();
    const size_t lengthB = second.length();
    const size_t common = lengthA < lengthB ? lengthA : lengthB;
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            const unsigned long x = Utf16OrderKey(static_cast<unsigned long>(a[i]));
            const unsigned long y = Utf16OrderKey(static_cast<unsigned long>(b[i]));
            return x < y ? -1 : 1;
        }
    }
    if (lengthA == lengthB)
        return 0;
    return lengthA < lengthB ? -1 : 1;
}

} // namespace

CategoryNameParts SplitCategoryName(const wxString& name)
{
    CategoryNameParts parts;
    const int colon = name.Find(':');
    if (colon == wxNOT_FOUND || colon == 0) {
        parts.main = name;
        return parts;
    }
    parts.main = name.Left(colon);
    parts.sub = name.Mid(colon + 1);
    parts.isSub = true;
    return parts;
}

wxString JoinCategoryName(const wxString& main, const wxString& sub)
{
    return main + ":" + sub;
}

bool CategoryNameLess(const wxString& first, const wxString& second)
{
    return CompareCategoryNames(first, second) < 0;
}

void SortCategoryNames(wxArrayString& names)
{
    // The places are sorted and the names then swapped into theirs: wxString has no move, so
    // sorting the names themselves copies one at each step. Names that compare equal are the
    // same text, so the sort's instability shows nowhere.
    const size_t count = names.size();
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&names](size_t a, size_t b) { return CompareCategoryNames(names[a], names[b]) < 0; });
    // Place i takes the name at order[i], one cycle of the permutation at a time.
    std::vector<bool> placed(count);
    for (size_t start = 0; start < count; ++start) {
        size_t at = start;
        while (!placed[at] && order[at] != start) {
            names[at].swap(names[order[at]]);
            placed[at] = true;
            at = order[at];
        }
        placed[at] = true;
    }
}

std::vector<CategoryBranch> BuildCategoryBranches(wxArrayString& categories)
{
    SortCategoryNames(categories);
    std::vector<CategoryBranch> branches;
    for (const wxString& name : categories) {
        // SplitCategoryName's parts, the main part compared in place rather than copied.
        const int colon = name.Find(':');
        if (colon == wxNOT_FOUND || colon == 0) {
            branches.push_back({name, {}});
            continue;
        }
        const size_t mainLength = static_cast<size_t>(colon);
        if (branches.empty() || branches.back().main.length() != mainLength ||
            name.compare(0, mainLength, branches.back().main) != 0)
            branches.push_back({name.Left(mainLength), {}});
        branches.back().subs.push_back(name.Mid(mainLength + 1));
    }
    return branches;
}
