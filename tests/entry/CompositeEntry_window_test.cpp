// A composite amount as a new user enters it in a real account: a deposit of three checks through
// the entry dialog, shown read-only from the list, then one line's amount changed through Modify.
#include <gtest/gtest.h>

#include <type_traits>

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/entry_window_support.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/CompositeParts.h"
#include "support/EntryDialogParts.h"
#include "support/ModalActor.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/BooksOnDisk.h"
#include "support/WindowParts.h"
#include "support/seed_movements.h"
#include "view/TransactionListCtrl.h"
#include "store/balances.h"
#include "view/transaction_list_fill.h"

namespace {

// Acts on the first modal dialog of class T that appears, from inside its modal loop.
template <class T>
class ShownDialog : public ModalActor<T> {
public:
    // Ready() supplies the condition to wait for before the action runs. For a type with no such
    // condition it returns an empty std::function.
    explicit ShownDialog(std::function<void(T&)> action) : ModalActor<T>(std::move(action), 200, 100, Ready()) {}

private:
    // The entry dialog finishes its set-up from a timer of its own: wait for it outside this one.
    static std::function<bool(T&)> Ready()
    {
        // The test on T must be made at compile time: with a plain if, SetUpDone() would have to
        // compile for every T, including the composite dialogs this is also used with.
        if constexpr (std::is_same_v<T, MouvementCC>)
            return [](T& dialog) { return dialog.SetUpDone(); };
        else
            return {};
    }
};

// Starts the program twice: a first run creates the bases, they are seeded while it is closed, and
// a second run opens them for the test. The helpers below drive the dialogs and read back what was
// stored.
class CompositeEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // Both paths are read while the frame is still alive, because seeding happens after it has
        // been destroyed.
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        CloseProgram(frame);
        ASSERT_TRUE(WaitDestroyed(frame));
        day = wxDateTime::Today();
        // Yesterday, except on the 1st, so that the day stays in the current month and is not
        // earlier than the salary, dated the 1st. On 15 March this gives 14 March; on 1 March it
        // stays 1 March.
        if (day.GetDay() > 1)
            day -= wxDateSpan::Days(1);
        {
            // An account with one salary already in it.
            wxSQLite3Database annual;
            // Without the create flag, a wrong path makes the open fail instead of silently
            // producing a new empty base.
            annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            wxSQLite3Database general;
            general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // 'Dons' must exist before the second start, since EnterLine picks it by name in the
            // category tree.
            annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Dons'), ('Salaire')");
            SeededOrdinals ordinals;
            // Amounts are stored in hundredths, so 250000 is 2500,00.
            SeedMovement(annual, general, "salary",
                         {"Courant", wxDateTime(1, day.GetMonth(), day.GetYear()).FormatISODate(), "C", "250000",
                          "Employeur", "Salaire", "", "salaire", "", "", "Transfer received"},
                         ordinals);
        }
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        // Also runs when an ASSERT stopped SetUp early, so the frame may be null or already closed
        // here.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    wxString Label(const wxString& english) const
    {
        // A name missing from the instrument list is returned unchanged, so a failed lookup shows
        // up later as a failed choice in the list.
        const int index = frame->TheBooks().Lists().InstrumentNames().Index(english);
        return index == wxNOT_FOUND ? english : frame->TheBooks().Lists().InstrumentLabels()[index];
    }

    // Fills the line dialog that "Add amount" or a click on a line opens.
    void EnterLine(CompositeAmountItem& line, const wxString& tier, const wxString& amount)
    {
        const CompositeLineParts parts(&line);
        // Date, instrument and category are filled only when blank, so the same helper serves a
        // new line and the correction of an existing one, whose values are kept.
        if (parts.dateText->GetValue().empty()) {
            ASSERT_TRUE(PickCalendarDate(parts.calendar, day));
        }
        ASSERT_TRUE(TypeInto(parts.thirdPartyText, tier)) << parts.thirdPartyText->GetValue();
        ASSERT_TRUE(TypeInto(parts.amountText, amount)) << parts.amountText->GetValue();
        if (parts.instrumentText->GetValue().empty()) {
            ASSERT_TRUE(ChooseInList(parts.instrumentList, Label("Deposit Check or Cash")));
        }
        if (parts.categoryText->GetValue().empty()) {
            wxTreeCtrl* tree = parts.categoryTree;
            wxTreeItemIdValue cookie;
            // Walks only the direct children of the root, so the category has to be a top-level
            // one.
            for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
                 item = tree->GetNextChild(tree->GetRootItem(), cookie))
                if (tree->GetItemText(item) == "Dons") {
                    ASSERT_TRUE(PickTreeItem(tree, item));
                }
        }
        // The button is waited for rather than clicked at once, as it must be enabled before the
        // click can count.
        ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
        ClickButton(parts.ok);
    }

    void AddLine(CompositeAmount& composite, const wxString& tier, const wxString& amount)
    {
        // The actor has to exist before the click, because the click opens a modal dialog and
        // something must already be waiting to fill it in.
        ShownDialog<CompositeAmountItem> line([&](CompositeAmountItem& dialog) { EnterLine(dialog, tier, amount); });
        ClickButton(CompositeParts(&composite).add);
        EXPECT_TRUE(line.Acted());
    }

    long RowOf(const wxString& note)
    {
        TransactionListCtrl* list = frame->Display().TransactionList();
        // Returns the first transaction row carrying the note, skipping rows of other kinds, or -1
        // when there is none. Callers check for that before using the row.
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, kNoteColumn) == note && list->Rows().GetItemKind(row) == RowKind::Transaction)
                return row;
        return -1;
    }

    std::vector<wxString> Stored()
    {
        std::vector<wxString> rows;
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        // Ordering by Ordinal makes the result comparable with a fixed list. Each row becomes
        // Tier|Montant|Nature|Note, and a plain movement has an empty Nature, hence the double bar
        // in "Employeur|250000||salaire".
        wxSQLite3ResultSet result = onDisk->ExecuteQuery(
            "SELECT Tier, Montant, Nature, Note FROM Mouvements ORDER BY Ordinal");
        while (result.NextRow())
            rows.push_back(result.GetAsString(0) + "|" + result.GetAsString(1) + "|" + result.GetAsString(2) + "|" +
                           result.GetAsString(3));
        return rows;
    }

    bool BalancesMatchTheBase()
    {
        // Today and the opening balance come from the program itself, so a mismatch points at the
        // movements: the figures on screen no longer agree with the rows on disk.
        return frame->Display().ShownFigures().balances ==
               ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(), frame->Display().OpeningBalance());
    }

    // Declared first so that it is set up before the other members and destroyed after them.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxDateTime day;
};

TEST_F(CompositeEntry, ADepositOfThreeChecksEnteredShownAndModified)
{
    // A deposit of three checks, entered as a composite amount.
    ShownDialog<MouvementCC> entry([&](MouvementCC& dialog) {
        PickDay(dialog, day);
        EntryParts(dialog).ThirdPartyText()->SetValue("Remise de cheques");
        ShownDialog<CompositeAmount> composite([&](CompositeAmount& window) {
            EXPECT_EQ(window.Record().mode, CompositeMode::New);
            ASSERT_TRUE(TypeInto(CompositeParts(&window).reference, "Remise 7"));
            ASSERT_TRUE(ChooseRadioButton(CompositeParts(&window).credit));
            AddLine(window, "Dupont", "20,00");
            AddLine(window, "Durand", "35,50");
            AddLine(window, "Martin", "14,50");
            // 20,00 + 35,50 + 14,50 = 70,00.
            EXPECT_EQ(CompositeParts(&window).total->GetValue(), "70,00");
            SaveWindowPng(&window, "composite_deposit_three_checks");
            ClickButton(CompositeParts(&window).ok);
        });
        ClickButton(EntryParts(dialog).CompositeButton());
        EXPECT_TRUE(composite.Acted());
        // On OK the composite hands its total and reference back to the entry dialog, as amount
        // and note. The category names Dons, which every line was given.
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), "70,00");
        EXPECT_EQ(EntryParts(dialog).NoteText()->GetValue(), "Remise 7");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Grouped Dons");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    ASSERT_TRUE(WaitFor([&] { return entry.Acted(); }));
    // One Global row holds the total and three Detail rows hold the checks: 2000 + 3550 + 1450 =
    // 7000. All four share the reference as their note.
    EXPECT_EQ(Stored(), (std::vector<wxString>{"Employeur|250000||salaire", "Remise de cheques|7000|Global|Remise 7", "Dupont|2000|Detail|Remise 7",
                                               "Durand|3550|Detail|Remise 7", "Martin|1450|Detail|Remise 7"}));
    EXPECT_TRUE(BalancesMatchTheBase());

    // Opened read-only by a right click right of the Category column.
    long row = RowOf("Remise 7");
    ASSERT_GE(row, 0);
    {
        ShownDialog<CompositeAmount> shown([&](CompositeAmount& window) {
            EXPECT_EQ(window.Record().mode, CompositeMode::DisplayOnly);
            EXPECT_FALSE(CompositeParts(&window).ok->IsShown());
            EXPECT_EQ(CompositeParts(&window).grid->GetNumberRows(), 3);
            // Grid rows count from 0, so row 1 is the second check.
            EXPECT_EQ(CompositeParts(&window).grid->GetCellValue(1, CompositeAmount::ColTier), "Durand");
            EXPECT_EQ(CompositeParts(&window).total->GetValue(), MoneyText(Money(7000), frame->TheBooks().Preferences().CommaSeparator()));
            SaveWindowPng(&window, "composite_from_the_list");
            ClickButton(CompositeParts(&window).cancel);
        });
        // The horizontal position decides what a right click does: just past the Category column
        // it shows the composite, while near the left edge, as used further down, it pops up the
        // menu.
        EXPECT_TRUE(ClickListRowAt(frame->Display().TransactionList(), row,
                                   frame->Display().ClickRanges().category->right + 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(WaitFor([&] { return shown.Acted(); })) << "the composite was not shown";
    }

    // Modify: Durand's check was 36,50.
    ShownDialog<MouvementCC> modify([&](MouvementCC& dialog) {
        ShownDialog<CompositeAmount> composite([&](CompositeAmount& window) {
            EXPECT_EQ(window.Record().mode, CompositeMode::Modify);
            ShownDialog<CompositeAmountItem> line(
                [&](CompositeAmountItem& item) { EnterLine(item, "Durand", "36,50"); });
            // Index 1 is Durand again. The line actor above must already be waiting, since the
            // click opens the line dialog.
            window.ClickLine(1);
            EXPECT_TRUE(line.Acted());
            // 20,00 + 36,50 + 14,50 = 71,00.
            EXPECT_EQ(CompositeParts(&window).total->GetValue(), "71,00");
            ClickButton(CompositeParts(&window).ok);
        });
        ClickButton(EntryParts(dialog).CompositeButton());
        EXPECT_TRUE(composite.Acted());
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), "71,00");
        ClickButton(EntryParts(dialog).OkButton());
    });
    // Modify/Repeat, first in the row's pop-up menu.
    ASSERT_TRUE(ClickListRow(frame->Display().TransactionList(), row));
    {
        // Created before the right click so that it is ready to choose the first item once the
        // menu is up.
        PopUpChoice choice(1);
        EXPECT_TRUE(ClickListRowAt(frame->Display().TransactionList(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }
    ASSERT_TRUE(WaitFor([&] { return modify.Acted(); }));
    // Still five rows in the same order: the change must alter Durand's Detail and the Global
    // total without adding or dropping a movement.
    EXPECT_EQ(Stored(), (std::vector<wxString>{"Employeur|250000||salaire", "Remise de cheques|7100|Global|Remise 7", "Dupont|2000|Detail|Remise 7",
                                               "Durand|3650|Detail|Remise 7", "Martin|1450|Detail|Remise 7"}));
    // Looked up again because the row number from before the change may no longer be valid.
    row = RowOf("Remise 7");
    ASSERT_GE(row, 0);
    EXPECT_EQ(frame->Display().TransactionList()->GetItemText(row, kCreditColumn),
              MoneyText(Money(7100), frame->TheBooks().Preferences().CommaSeparator()));
    EXPECT_TRUE(BalancesMatchTheBase());
    SaveWindowPng(frame, "composite_modified_in_the_list");
}

} // namespace
