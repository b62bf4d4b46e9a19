// The pending transactions list over the largest figures and long names, in English and French:
// every heading and figure whole and every column within the list; a name gives way only when the
// list has no room left for it.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/listctrl.h>
#include <wx/wxsqlite3.h>

#include "actions/list_window_support.h"
#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"

namespace {

const char* const kLongAccount = "Compte commun de l'association des amis du moulin";
const char* const kLongThirdParty = "Association des amis du vieux moulin de Ravelund";
const char* const kLongCategory =
    "Entretien et réparation des bâtiments communs:Remplacement des gouttières et descentes d'eau pluviale";
// 99 999 999 999,99: the largest an account holds.
const char* const kLargestCents = "9999999999999";

// A list cell's margins, as GTK draws them.
constexpr int kCellMargin = 6;

class PendingListFit : public SeededBookTest {
protected:
    void SetUp() override
    {
        InterfaceLanguageScope english("C");
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, wxString::FromUTF8(kLongAccount), "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        const auto pending = [](const char* direction) {
            return SeededRow{kLongAccount, "2026-11-02", direction, kLargestCents, kLongThirdParty, kLongCategory,
                             "", "", "", "", "Transfer sent", "MouvementsEnAttente"};
        };
        // A posted row, so that start-up shows the account instead of asking about an empty one; then,
        // beyond today, rows that start-up leaves pending: a debit and a credit, each the largest.
        SeedMovements(annual, general,
                      {{"posted", {kLongAccount, "2026-03-10", "D", "4550", "Garage", "Car", "", "", "", "", "Debit card"}},
                       {"debit", pending("D")},
                       {"credit", pending("C")}});
        annual.Close();
        general.Close();
        frame = nullptr;
    }

    // Every fault of the list as shown: a heading or a figure cut, a column past the right edge,
    // a name cut while the list still had room for it.
    static std::vector<wxString> Faults(wxListCtrl* list)
    {
        std::vector<wxString> faults;
        const int room = list->GetClientSize().x;
        int right = 0;
        bool nameCut = false;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            const int width = list->GetColumnWidth(column);
            if (width <= 0)
                continue;
            right += width;
            wxListItem heading;
            heading.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, heading);
            if (list->GetTextExtent(heading.GetText()).x + kCellMargin > width)
                faults.push_back("heading cut: " + heading.GetText());
            for (long row = 0; row < list->GetItemCount(); ++row) {
                const wxString text = list->GetItemText(row, column);
                if (text.empty() || list->GetTextExtent(text).x + kCellMargin <= width)
                    continue;
                const bool figure = text.find_first_not_of(wxString::FromUTF8("0123456789 .,-+\u00a0\u202f")) ==
                                    wxString::npos;
                if (figure)
                    faults.push_back("figure cut: " + text + " under " + heading.GetText());
                else
                    nameCut = true;
            }
        }
        if (right > room)
            faults.push_back(wxString::Format("columns end at %d, the list at %d", right, room));
        // The list keeps room for its vertical scroll bar beside the columns.
        constexpr int kScrollBarRoom = 40;
        if (nameCut && right < room - kScrollBarRoom)
            faults.push_back(wxString::Format("a name cut though %d pixels are free", room - right));
        return faults;
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

} // namespace

TEST_F(PendingListFit, HeadingsAndFiguresWholeAndEveryColumnInside)
{
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        InterfaceLanguageScope language(locale);
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));

        DialogAnswers answers;
        std::vector<wxString> faults;
        long rows = 0;
        ListWindowDriver driver([&](DetailDesOperations& window) {
            // Judged once the columns have their widths for the filled rows.
            WaitFor([&] { return Faults(ListOf(window)).empty(); });
            faults = Faults(ListOf(window));
            rows = ListOf(window)->GetItemCount();
            SaveWindowPng(&window, wxString("pending_list_fit_") + locale);
        });
        ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_PENDING_TRANSACTIONS));
        ASSERT_TRUE(WaitFor([&] { return driver.Acted(); }));
        EXPECT_GE(rows, 3); // the two rows and the summary below them
        wxString listed;
        for (const wxString& fault : faults)
            listed += "\n" + fault;
        EXPECT_TRUE(faults.empty()) << listed;
        EXPECT_TRUE(answers.messages.empty());
        ASSERT_TRUE(CloseProgram(frame));
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
}
