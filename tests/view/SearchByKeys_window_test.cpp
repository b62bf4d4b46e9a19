// The search beside the transaction list, an amount typed key by key from a first start in English
// and in French: read as every amount field reads it, under either decimal mark, it finds the row
// that shows it.
#include <gtest/gtest.h>

#include <vector>

#include <wx/combobox.h>

#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/LanguageBookTest.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "view/TransactionListCtrl.h"

namespace {

struct SearchCase {
    BookLanguage language;
    const char* typed;
};

class SearchByKeys : public LanguageBookTest, public ::testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override
    {
        StartIn(GetParam().language, [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            SeedMovements(annual, general,
                          {{"Garage", {"Courant", "2026-08-01", "D", "4000", "Garage", "", "", "", "", ""}},
                           {"Landlord", {"Courant", "2026-08-01", "D", "112050", "Landlord", "", "", "", "", ""}},
                           {"Baker", {"Courant", "2026-08-01", "D", "1250", "Baker", "", "", "", "", ""}}});
        });
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

// The amount of 1 120,50 as people type it; the list shows it with the decimal mark of the
// preferences as they come.
std::vector<SearchCase> SearchCases()
{
    std::vector<SearchCase> cases;
    for (const BookLanguage& language : kBookLanguages)
        for (const char* typed : {"1,120.50", "1 120,50", "1120.50", "1120,50", "1.120,50"})
            cases.push_back({language, typed});
    return cases;
}

TEST_P(SearchByKeys, ATypedAmountFindsItsRow)
{
    auto* field = FrameControl<wxComboBox>(frame, Accounts::ID_SEARCH_COMBO);
    ASSERT_NE(field, nullptr);
    MessageAnswers notFound;
    ASSERT_TRUE(TypeInto(field, GetParam().typed));
    ASSERT_TRUE(PressButton(PartOf(frame, Accounts::ID_SEARCH_BUTTON)));
    TransactionListCtrl* list = List();
    const long chosen = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(notFound.messages.empty()) << notFound.messages.front().utf8_string();
    ASSERT_GE(chosen, 0) << "no row found";
    EXPECT_EQ(list->GetItemText(chosen, kThirdPartyColumn), "Landlord");
}

INSTANTIATE_TEST_SUITE_P(SearchField, SearchByKeys, ::testing::ValuesIn(SearchCases()),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             wxString name = wxString(info.param.language.name) + "_" + info.param.typed;
                             for (const char mark : {',', '.', ' '})
                                 name.Replace(wxString(mark), mark == ',' ? "c" : mark == '.' ? "p" : "_");
                             return std::string(name.utf8_str());
                         });

} // namespace
