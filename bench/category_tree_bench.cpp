// Building the category tree's shape from 5,000 unsorted names, against a plain sort of the same
// names: the tree's order by code units and its one pass should cost little beyond the sort.
#include <benchmark/benchmark.h>

#include <wx/arrstr.h>

#include "view/category_tree.h"

namespace {

wxArrayString UnsortedCategories()
{
    wxArrayString names;
    for (int main = 0; main < 500; ++main) {
        const wxString mainName = wxString::Format("Main %03d", (main * 7919) % 500);
        names.push_back(mainName);
        for (int sub = 0; sub < 9; ++sub)
            names.push_back(mainName + wxString::Format(":Sub %d", (sub * 5) % 9));
    }
    // A fixed shuffle so that every run sorts the same disorder.
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t j = (i * 2654435761u) % names.size();
        const wxString kept = names[i];
        names[i] = names[j];
        names[j] = kept;
    }
    return names;
}

void CategoryTree_Ravelund(benchmark::State& state)
{
    const wxArrayString names = UnsortedCategories();
    for (auto _ : state) {
        wxArrayString copy = names;
        benchmark::DoNotOptimize(BuildCategoryBranches(copy));
    }
}
BENCHMARK(CategoryTree_Ravelund)->Name("CategoryTree/Ravelund");

void CategoryTree_Bare(benchmark::State& state)
{
    const wxArrayString names = UnsortedCategories();
    for (auto _ : state) {
        wxArrayString copy = names;
        copy.Sort();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CategoryTree_Bare)->Name("CategoryTree/Bare");

} // namespace
