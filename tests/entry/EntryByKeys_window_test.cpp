// The entry dialog by keys alone, from a first start in English and in French: back from each of
// its sub-dialogs the keyboard is where Return accepts, and its date is picked in the calendar or
// typed.
#include <gtest/gtest.h>

#include <functional>

#include <wx/checkbox.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/FutureTransaction.h"
#include "entry/MouvementCC.h"
#include "entry/Repetition.h"
#include "entry/entry_window_support.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "support/LanguageBookTest.h"
#include "support/KeyboardFocus.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/RepetitionParts.h"
#include "support/WaitFor.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "support/WindowParts.h"

namespace {

// A date field refused, or without a date.
const wxColour kRefused(255, 0, 0);

void TypeKeys(const wxString& text)
{
    for (const wxUniChar key : text)
        EXPECT_TRUE(PressRealKey(static_cast<int>(key)));
}

class EntryByKeys : public LanguageBookTest, public ::testing::WithParamInterface<BookLanguage> {
protected:
    void SetUp() override
    {
        StartIn(GetParam(), [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food')");
            // The picker lists the other accounts by their rank.
            annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 2, 'Savings'), "
                                 "('Joint', 3, 'Checking')");
            annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 2), "
                                 "('Joint', 'Checking', 3)");
            SeedMovement(annual, general, "garage",
                         {"Courant", "2026-08-01", "D", "4000", "Garage", "Food", "", "", "", ""});
        });
    }

    void InEntry(const std::function<void(MouvementCC&)>& action)
    {
        EntryDriver driver(action);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
    }

    // A transaction on the day shown, everything but its date's way in filled by the person.
    static void FillTheRest(MouvementCC& dialog)
    {
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Baker"));
        ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), wxGetTranslation("Check")));
        ASSERT_TRUE(ChooseCategory(dialog, "Food"));
    }

    wxString Stored(const wxString& query)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3ResultSet rows = onDisk->ExecuteQuery(query);
        wxString found;
        while (rows.NextRow())
            found += rows.GetAsString(0) + ";";
        return found;
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    // The notes after a save (copies written, a pending date) are read and acknowledged.
    MessageAnswers notes;
};

// Repetition accepted: Return then accepts the entry, where it opened Repetition again.
TEST_P(EntryByKeys, BackFromRepetitionReturnAccepts)
{
    int repetitions = 0;
    bool accepted = false;
    InEntry([&](MouvementCC& dialog) {
        PickDay(dialog, today.Day());
        FillTheRest(dialog);
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).RepetitionButton()->IsEnabled(); }));
        WhenShown<Repetition> repetition([&](Repetition& plan) {
            ++repetitions;
            const RepetitionParts parts(&plan);
            ASSERT_TRUE(TypeInto(parts.times, "2"));
            ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
            EXPECT_TRUE(ReturnEnds(plan));
        });
        ASSERT_TRUE(TabTo(EntryParts(dialog).RepetitionButton(), 40));
        wxUIActionSimulator().Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return repetition.Acted(); }));
        ASSERT_TRUE(WaitFor([&] { return HasKeyboard(EntryParts(dialog).OkButton()); })) << "the keyboard is with " << FocusName();
        accepted = ReturnEnds(dialog);
    });
    EXPECT_EQ(repetitions, 1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Stored("SELECT DateOperation FROM Mouvements WHERE Tier = 'Baker'"), "2026-08-20;");
    EXPECT_EQ(Stored("SELECT DateOperation FROM MouvementsEnAttente WHERE Tier = 'Baker' ORDER BY DateOperation"),
              "2026-09-20;2026-10-20;");
}

// A transfer by keys: Down chooses the first account of the picker, Return takes it, and back in
// the entry the keyboard is on the amount the transfer still lacks.
TEST_P(EntryByKeys, TransferByKeysToTheFirstAccount)
{
    bool accepted = false;
    InEntry([&](MouvementCC& dialog) {
        ASSERT_TRUE(TabTo(EntryParts(dialog).Calendar(), 40));
        ASSERT_TRUE(PressRealKey(WXK_SPACE)); // the day lit, today
        ASSERT_TRUE(WaitFor([&] { return !EntryParts(dialog).ThirdPartyText()->GetValue().empty() ||
                                         EntryParts(dialog).OkButton()->IsEnabled() || EntryParts(dialog).ThirdPartyText()->IsEnabled(); }));
        WhenShown<ChoixCompte> picker([&](ChoixCompte& accounts) {
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(PickerList(accounts)); }));
            ASSERT_TRUE(PressRealKey(WXK_DOWN));
            ASSERT_TRUE(WaitFor([&] { return PickerButton(accounts, wxID_OK)->IsEnabled(); }));
            EXPECT_TRUE(ReturnEnds(accounts));
        });
        ASSERT_TRUE(TabTo(EntryParts(dialog).TransferButton(), 40));
        ASSERT_TRUE(PressRealKey(WXK_SPACE));
        ASSERT_TRUE(WaitFor([&] { return picker.Acted(); }));
        ASSERT_TRUE(WaitFor([&] { return HasKeyboard(EntryParts(dialog).AmountText()); })) << "the keyboard is with " << FocusName();
        TypeKeys("500,00");
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); })) << EntryParts(dialog).AmountText()->GetValue();
        accepted = ReturnEnds(dialog);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Stored("SELECT Compte || ' ' || DebitCredit || ' ' || Montant FROM Mouvements WHERE Instrument IN "
                     "('Transfer sent', 'Transfer received') ORDER BY Compte"),
              "Courant D 50000;Livret C 50000;");
}

// The future-date warning opens with its box unticked; Return says "Seen", and back in the entry
// the keyboard is past the calendar, so that a second Return opens no second warning.
TEST_P(EntryByKeys, FutureWarningSeenByReturnOnce)
{
    int warnings = 0;
    bool tickedAtOpening = true;
    InEntry([&](MouvementCC& dialog) {
        WhenShown<FutureTransaction> warning([&](FutureTransaction& box) {
            ++warnings;
            tickedAtOpening = DialogPart<wxCheckBox>(&box, FutureTransaction::ID_DONT_SHOW)->GetValue();
            EXPECT_TRUE(ReturnEnds(box));
        });
        ASSERT_TRUE(TabTo(EntryParts(dialog).Calendar(), 40));
        ASSERT_TRUE(PressRealKey(WXK_RIGHT)); // tomorrow
        ASSERT_TRUE(WaitFor([&] { return warning.Acted(); }));
        ASSERT_TRUE(WaitFor([&] { return !HasKeyboard(EntryParts(dialog).Calendar()) && HasKeyboard(&dialog); }))
            << "the keyboard is with " << FocusName();
        ASSERT_TRUE(PressRealKey(WXK_RETURN));
        WaitFor([&] { return warnings > 1; }, 500);
        EXPECT_EQ(dialog.Result().operationDate, (CivilDate{2026, 8, 21}));
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(tickedAtOpening);
    BaseOnDisk general = GeneralOnDisk(frame);
    wxSQLite3ResultSet preference = general->ExecuteQuery("SELECT DisplayFutureTransactionWarning FROM Preferences");
    ASSERT_TRUE(preference.NextRow());
    EXPECT_EQ(preference.GetAsString(0), "Y") << "Seen leaves the warning on";
}

// Space on the day the calendar lights when it opens, today, takes it as the date.
TEST_P(EntryByKeys, SpaceTakesTheLitDay)
{
    bool accepted = false;
    InEntry([&](MouvementCC& dialog) {
        ASSERT_TRUE(TabTo(EntryParts(dialog).Calendar(), 40));
        ASSERT_TRUE(PressRealKey(WXK_SPACE));
        ASSERT_TRUE(WaitFor([&] { return dialog.Result().operationDate == CivilDate{2026, 8, 20}; }))
            << "the date is '" << EntryParts(dialog).DateText()->GetValue() << "'";
        EXPECT_NE(EntryParts(dialog).DateText()->GetBackgroundColour(), kRefused);
        FillTheRest(dialog);
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        ASSERT_TRUE(TabTo(EntryParts(dialog).OkButton(), 40));
        accepted = ReturnEnds(dialog);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Stored("SELECT DateOperation FROM Mouvements WHERE Tier = 'Baker'"), "2026-08-20;");
}

// A date typed key by key in the order the preferences show dates: the calendar follows it and it
// is the transaction's date; a day that does not exist is refused in the field, and OK goes off.
TEST_P(EntryByKeys, ATypedDateIsTheDate)
{
    const int order = frame->TheBooks().Preferences().DateOrder();
    bool accepted = false;
    InEntry([&](MouvementCC& dialog) {
        const auto typeDate = [&](const char* iso) {
            ASSERT_TRUE(TabTo(EntryParts(dialog).DateText(), 40));
            ASSERT_TRUE(PressRealKey('A', wxMOD_CONTROL)); // what the field holds is typed over
            TypeKeys(IsoToDisplayDate(iso, order));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).DateText()->GetValue() == IsoToDisplayDate(iso, order); }));
        };
        typeDate("2026-08-10");
        ASSERT_TRUE(WaitFor([&] { return dialog.Result().operationDate == CivilDate{2026, 8, 10}; }))
            << "the field shows '" << EntryParts(dialog).DateText()->GetValue() << "'";
        FillTheRest(dialog);
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        typeDate("2026-02-31");
        EXPECT_EQ(EntryParts(dialog).DateText()->GetBackgroundColour(), kRefused);
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        typeDate("2026-08-14");
        ASSERT_TRUE(WaitFor([&] { return dialog.Result().operationDate == CivilDate{2026, 8, 14}; }));
        EXPECT_TRUE(EntryParts(dialog).Calendar()->GetDate().IsSameDate(wxDateTime(14, wxDateTime::Aug, 2026)));
        EXPECT_NE(EntryParts(dialog).DateText()->GetBackgroundColour(), kRefused);
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        ASSERT_TRUE(TabTo(EntryParts(dialog).OkButton(), 40));
        accepted = ReturnEnds(dialog);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Stored("SELECT DateOperation FROM Mouvements WHERE Tier = 'Baker'"), "2026-08-14;");
}

// Opened again to modify, a transaction shows its date taken, not refused.
TEST_P(EntryByKeys, ModifyShowsTheDateTaken)
{
    wxColour shown;
    EntryDriver driver([&](MouvementCC& dialog) {
        shown = EntryParts(dialog).DateText()->GetBackgroundColour();
        wxUIActionSimulator().Char(WXK_ESCAPE);
        WaitFor([&] { return !dialog.IsModal(); });
    });
    const long row = RowOf("garage");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickListRow(List(), row));
    PopUpChoice choice(1);
    ASSERT_TRUE(ClickListRow(List(), row, wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(WaitFor([&] { return driver.Acted(); }));
    EXPECT_NE(shown, kRefused);
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, EntryByKeys, ::testing::ValuesIn(kBookLanguages),
                         [](const ::testing::TestParamInfo<BookLanguage>& info) { return info.param.name; });

} // namespace
