// Amounts and dates as a person chose them in the preferences window, in every place that writes one
// for a person: the bank-statement choice of the main window, the message of Totalize, the
// repetition dialog. In English and in French, with the preferences as they come (a comma, the day
// first) and with the point and another date order chosen in the window.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/MouvementCC.h"
#include "entry/Repetition.h"
#include "entry/entry_window_support.h"
#include "settings/Preferences.h"
#include "store/movement_rows.h"
#include "support/AccountPickerParts.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/LanguageBookTest.h"
#include "support/ModalWatch.h"
#include "support/PreferencesParts.h"
#include "support/RealInput.h"
#include "support/RepetitionParts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/ChoixCompte.h"
#include "view/transaction_list_columns.h"

namespace {

// The decimal mark and date order a person leaves or chooses, and what each place must then show.
struct ShownForms {
    const char* name;
    bool choosePoint;   // the point chosen in the window; otherwise as they come
    int dateRadio;      // Preferences::ID_DATE_YMD, _DMY or _MDY; 0 as they come
    const char* statementDate; // the issue day 28 of the month before today's
    const char* total;         // Totalize over the salary and the rent
    const char* repeatedDate;  // the entry's day, 3 December 2026
    const char* repeatedAmount;
};

const ShownForms kAsTheyCome{"AsTheyCome", false, 0, "28-11-2026", "Total = 1365,44", "03-12-2026", "35,00"};
const ShownForms kPointYearFirst{"PointYearFirst", true, Preferences::ID_DATE_YMD, "2026-11-28", "Total = 1365.44",
                              "2026-12-03", "35.00"};
const ShownForms kPointMonthFirst{"PointMonthFirst", true, Preferences::ID_DATE_MDY, "11-28-2026", "Total = 1365.44",
                               "12-03-2026", "35.00"};

struct FigureCase {
    BookLanguage language;
    ShownForms formats;
};

const FigureCase kFigureCases[] = {{kBookLanguages[0], kAsTheyCome},
                       {kBookLanguages[1], kAsTheyCome},
                       {kBookLanguages[0], kPointYearFirst},
                       {kBookLanguages[1], kPointMonthFirst}};

class ShownFigures : public LanguageBookTest, public ::testing::WithParamInterface<FigureCase> {
protected:
    void SetUp() override
    {
        StartIn(GetParam().language, [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            // Statements end on the 28th; a savings account to transfer to.
            annual.ExecuteUpdate("UPDATE ComptesCourants SET JourReleve = '28' WHERE Compte = 'Courant'");
            annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type, SoldeInitial, Currency, Modifiable, "
                                 "JourReleve, CardCutoffDay, CardDebitDay, Etablissement) "
                                 "VALUES ('Livret', 1, 'Savings', 0, 'EUR', 'Y', '5', '0', '0', 'Banque')");
            annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 1)");
            SeedMovements(annual, general,
                          {{"salary",
                            {"Courant", "2026-12-01", "C", "260000", "Employer", "Salary", "", "", "", "",
                             "Transfer received"}},
                           {"rent", {"Courant", "2026-12-02", "D", "123456", "Landlord", "Rent", "", "", "", ""}}});
        });
        if (GetParam().formats.choosePoint)
            ChooseInPreferences();
    }

    // The point and the date order, chosen in the preferences window as a person chooses them.
    void ChooseInPreferences()
    {
        const ShownForms formats = GetParam().formats;
        WhenShown<Preferences> preferences([&](Preferences& dialog) {
            const PreferencesParts parts(dialog);
            ASSERT_TRUE(ChooseRadioButton(parts.point));
            ASSERT_TRUE(ChooseRadioButton(formats.dateRadio == Preferences::ID_DATE_YMD ? parts.dateYmd
                                                                                        : parts.dateMdy));
            ASSERT_TRUE(PressButton(parts.ok));
        });
        ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES));
        ASSERT_TRUE(WaitFor([&] { return preferences.Acted(); })) << "the preferences were not shown";
        ASSERT_TRUE(WaitFor([&] { return !frame->TheBooks().Preferences().CommaSeparator() && List()->GetItemCount() > 0; }));
    }

    long RowOf(const wxString& thirdParty) const
    {
        for (long row = 0; row < List()->GetItemCount(); ++row)
            if (List()->GetItemText(row, kThirdPartyColumn) == thirdParty)
                return row;
        return -1;
    }

    // A real double click on the day in the entry dialog's calendar.
    static bool ClickDay(MouvementCC& dialog, const wxDateTime& wanted)
    {
        wxGenericCalendarCtrl* calendar = EntryParts(dialog).Calendar();
        const wxSize size = calendar->GetClientSize();
        for (int y = 0; y < size.y; y += 3)
            for (int x = 0; x < size.x; x += 3) {
                wxDateTime hit;
                if (calendar->HitTest(wxPoint(x, y), &hit) != wxCAL_HITTEST_DAY || !hit.IsSameDate(wanted))
                    continue;
                return DoubleClickAt(calendar->ClientToScreen(wxPoint(x + 4, y + 4))) && WaitUntil([&] {
                           return EntryParts(dialog).ThirdPartyText()->IsEnabled() &&
                                  !EntryParts(dialog).DateText()->GetValue().empty();
                       });
            }
        return false;
    }

    FixedToday today{wxDateTime(16, wxDateTime::Dec, 2026)};
};

TEST_P(ShownFigures, StatementChoiceNamesItsEndInTheChosenOrder)
{
    auto* radio = FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO);
    ASSERT_NE(radio, nullptr);
    const wxString expected = Word("Bank statement (=> ", "Relevé bancaire (=> ") + GetParam().formats.statementDate + ")";
    EXPECT_TRUE(WaitFor([&] { return radio->GetLabel() == expected; })) << radio->GetLabel() << " / " << expected;
}

TEST_P(ShownFigures, TotalizeWritesTheMarkTheListShows)
{
    const long salary = RowOf("Employer");
    const long rent = RowOf("Landlord");
    ASSERT_GE(salary, 0);
    ASSERT_GE(rent, 0);
    // The list's cells, as the message must agree with them.
    const wxString mark = GetParam().formats.choosePoint ? "." : ",";
    EXPECT_EQ(List()->GetItemText(salary, kCreditColumn), "2600" + mark + "00");
    // A click on the first, Shift+Down takes the next, a right click and the menu's one item.
    ASSERT_TRUE(ClickListRowAt(List(), std::min(salary, rent), List()->GetColumnWidth(0) + 5));
    ASSERT_TRUE(PressRealKey(WXK_DOWN, wxMOD_SHIFT));
    ASSERT_TRUE(WaitFor([&] { return List()->GetSelectedItemCount() == 2; }));
    MessageAnswers messages;
    PopUpChoice choice(1);
    EXPECT_TRUE(ClickListRowAt(List(), std::max(salary, rent), List()->GetColumnWidth(0) + 5, wxMOUSE_BTN_RIGHT));
    EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    ASSERT_TRUE(WaitFor([&] { return !messages.messages.empty(); }));
    EXPECT_TRUE(messages.messages[0].StartsWith(GetParam().formats.total)) << messages.messages[0];
    EXPECT_TRUE(messages.messages[0].Contains("1234" + mark + "56")) << messages.messages[0];
    EXPECT_TRUE(messages.messages[0].Contains("2600" + mark + "00")) << messages.messages[0];
    EXPECT_FALSE(messages.messages[0].Contains("%")) << messages.messages[0];
}

TEST_P(ShownFigures, RepetitionShowsTheEntryAsTheProgramDoes)
{
    wxString date, amount;
    bool repeated = false;
    WhenShown<MouvementCC> entry([&](MouvementCC& dialog) {
        ASSERT_TRUE(ClickDay(dialog, wxDateTime(3, wxDateTime::Dec, 2026)));
        ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "35"));
        WhenShown<ChoixCompte> picker([&](ChoixCompte& shown) {
            const int livret = PickerList(shown)->FindString("Livret", true);
            ASSERT_NE(livret, wxNOT_FOUND);
            ASSERT_TRUE(ChooseListBoxItem(PickerList(shown), livret));
            ASSERT_TRUE(WaitUntil([&] { return PickerButton(shown, wxID_OK)->IsEnabled(); }));
            ClickOn(PickerButton(shown, wxID_OK));
            WaitUntil([&] { return !shown.IsModal(); });
        }, {}, wxID_CANCEL);
        ClickOn(EntryParts(dialog).TransferButton());
        ASSERT_TRUE(WaitUntil([&] { return picker.Acted() && EntryParts(dialog).RepetitionButton()->IsEnabled(); }));
        WhenShown<Repetition> repetition([&](Repetition& shown) {
            const RepetitionParts parts(&shown);
            date = parts.date->GetValue();
            amount = parts.amount->GetValue();
            SaveWindowPng(&shown, wxString("shown_figures_repetition_") + GetParam().formats.name);
        }, {}, wxID_CANCEL);
        ClickOn(EntryParts(dialog).RepetitionButton());
        ASSERT_TRUE(WaitUntil([&] { return repetition.Acted() && dialog.IsModal(); }));
        repeated = true;
    }, {}, wxID_CANCEL);
    ClickOn(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON));
    ASSERT_TRUE(WaitFor([&] { return entry.Acted(); })) << "the entry was not shown";
    EXPECT_TRUE(repeated);
    EXPECT_EQ(date, GetParam().formats.repeatedDate);
    EXPECT_EQ(amount, GetParam().formats.repeatedAmount);
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, ShownFigures, ::testing::ValuesIn(kFigureCases),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                             return std::string(info.param.language.name) + info.param.formats.name;
                         });

} // namespace
