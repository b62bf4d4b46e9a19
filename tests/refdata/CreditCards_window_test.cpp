// The cards dialog as a person uses it: the grid of stored cards, the checking accounts as the
// only choices, a new row armed once both cells are filled, an edit, a duplicate, a delete.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "refdata/CreditCards.h"
#include "refdata/account_fixture.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// The dialog's grid and buttons, found by their identifiers.
struct CardsParts {
    explicit CardsParts(wxWindow* dialog)
        : grid(DialogPart<wxGrid>(dialog, CreditCards::ID_GRID)),
          add(DialogPart<wxButton>(dialog, CreditCards::ID_ADD)),
          modify(DialogPart<wxButton>(dialog, CreditCards::ID_MODIFY)),
          remove(DialogPart<wxButton>(dialog, CreditCards::ID_DELETE)),
          record(DialogPart<wxButton>(dialog, CreditCards::ID_RECORD))
    {
    }

    wxGrid* grid;
    wxButton* add;
    wxButton* modify;
    wxButton* remove;
    wxButton* record;
};

// The account cell's editor opened by a double click, as a person opens it; null when none opened.
wxComboBox* OpenAccountEditor(wxGrid* grid, int row)
{
    if (!DoubleClickGridCell(grid, row, 1))
        return nullptr;
    if (!WaitFor([&] { return EditingGridCell(grid, row, 1); })) {
        ADD_FAILURE() << "no editor on " << row << ",1";
        return nullptr;
    }
    wxGridCellEditor* editor = grid->GetCellEditor(row, 1);
    auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
    const bool choices = dynamic_cast<wxGridCellChoiceEditor*>(editor) != nullptr;
    editor->DecRef();
    EXPECT_TRUE(choices) << "the account cell of row " << row << " has no list of choices";
    return combo;
}

// Return closes the cell's editor, as a person ends the choice: its release reaches no window, the
// cell's value shows what it holds.
bool CloseEditorWithReturn(wxGrid* grid, int row, const wxString& value)
{
    wxUIActionSimulator().Char(WXK_RETURN);
    if (WaitFor([&] { return !grid->IsCellEditControlShown() && grid->GetCellValue(row, 1) == value; }))
        return true;
    ADD_FAILURE() << "the cell " << row << ",1 shows " << grid->GetCellValue(row, 1);
    return false;
}

class CreditCardsWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('1234', 'Courant'), ('5678', 'Joint')");
        record.accounts.push_back("Courant");
        record.accounts.push_back("Joint");
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new CreditCards(nullptr, "CreditCards");
        dialog->SetRecord(record, books);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // A card typed as a person does (TypeIntoGridCell); an account picked from the list a double
    // click opens, then Return.
    void Edit(wxGrid* grid, int row, int col, const wxString& value)
    {
        if (col == 0) {
            EXPECT_TRUE(TypeIntoGridCell(grid, row, col, value));
            return;
        }
        wxComboBox* combo = OpenAccountEditor(grid, row);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(ChooseComboItem(combo, combo->FindString(value)));
        EXPECT_TRUE(CloseEditorWithReturn(grid, row, value));
    }

    void Press(wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        EXPECT_TRUE(PressButton(button));
    }

    wxString Stored() { return Texts("SELECT Carte || '/' || Compte FROM CartesDeCredit ORDER BY rowid"); }

    CreditCardsDTX record;
    CreditCards* dialog = nullptr;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
};

TEST_F(CreditCardsWindow, GridShowsCardsWithCheckingAccountsAsOnlyChoices)
{
    Open();
    const CardsParts parts(dialog);
    wxGrid* grid = parts.grid;
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "4 last digits of the card");
    EXPECT_EQ(grid->GetColLabelValue(1), "Account debited");
    EXPECT_EQ(grid->GetCellValue(1, 0), "5678");
    EXPECT_EQ(grid->GetCellValue(1, 1), "Joint");
    // From the last row up: Return moves the cursor down, and a double click on the cell under the
    // cursor would open its editor on the first click.
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row) {
        // The cell's editor opened by a double click: its choices, then closed with nothing changed.
        wxComboBox* combo = OpenAccountEditor(grid, row);
        ASSERT_NE(combo, nullptr) << row;
        EXPECT_EQ(Joined(combo->GetStrings()), "Courant|Joint") << row;
        EXPECT_TRUE(combo->HasFlag(wxCB_READONLY)) << row;
        EXPECT_TRUE(CloseEditorWithReturn(grid, row, row == 0 ? "Courant" : "Joint"));
    }
    EXPECT_FALSE(parts.record->IsEnabled());
    SaveWindowPng(dialog, "credit_cards");
}

// The grid shows both columns whole, with few cards or more than it has room for: a grid
// narrower than its columns hid part of the account and scrolled sideways as it was chosen.
TEST_F(CreditCardsWindow, BothColumnsShowWhole)
{
    for (const int more : {0, 10}) {
        SCOPED_TRACE(more);
        for (int i = 0; i < more; ++i)
            base.ExecuteUpdate(wxString::Format("INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('%d', 'Joint')", 9000 + i));
        Open();
        wxGrid* grid = CardsParts(dialog).grid;
        ASSERT_TRUE(WaitClickable(grid));
        const int columns = grid->GetColSize(0) + grid->GetColSize(1);
        EXPECT_TRUE(WaitFor([&] { return grid->GetGridWindow()->GetClientSize().x >= columns; }))
            << grid->GetGridWindow()->GetClientSize().x << " shown of " << columns;
        dialog->Destroy();
        dialog = nullptr;
        ProcessPendingEvents();
    }
}

TEST_F(CreditCardsWindow, NewRowStaysArmedUntilBothCellsAreFilled)
{
    CreditCards modal(nullptr, "CreditCards");
    modal.SetRecord(record, books);
    const int result = RunModal(modal, [&] {
        const CardsParts parts(&modal);
        // Showing the dialog selects no row by itself: a Delete now has no row to delete.
        Press(parts.remove);
        EXPECT_EQ(parts.grid->GetNumberRows(), 2);
        EXPECT_EQ(Stored(), "1234/Courant|5678/Joint");
        Press(parts.add);
        const int row = parts.grid->GetNumberRows() - 1;
        EXPECT_EQ(parts.grid->GetCellValue(row, 1), "Double-click for list");
        Edit(parts.grid, row, 0, "12'4");
        EXPECT_FALSE(parts.record->IsEnabled());
        Edit(parts.grid, row, 1, "Joint");
        EXPECT_TRUE(parts.record->IsEnabled());
        SaveWindowPng(&modal, "credit_cards_new_row");
        Press(parts.record);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint|12'4/Joint");
}

TEST_F(CreditCardsWindow, EditedRowIsUpdatedWhole)
{
    CreditCards modal(nullptr, "CreditCards");
    modal.SetRecord(record, books);
    const int result = RunModal(modal, [&] {
        const CardsParts parts(&modal);
        Press(parts.modify);
        Edit(parts.grid, 0, 0, "4321");
        Edit(parts.grid, 0, 1, "Joint");
        Press(parts.record);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored(), "4321/Joint|5678/Joint");
}

TEST_F(CreditCardsWindow, DuplicateCardIsReportedAndTheDialogStays)
{
    CreditCards modal(nullptr, "CreditCards");
    modal.SetRecord(record, books);
    std::vector<wxString> texts;
    bool stillOpen = false;
    const int result = RunModal(modal, [&] {
        const CardsParts parts(&modal);
        Press(parts.add);
        const int row = parts.grid->GetNumberRows() - 1;
        Edit(parts.grid, row, 0, "5678");
        Edit(parts.grid, row, 1, "Courant");
        wxTEST_DIALOG(Press(parts.record), ExpectMessageBox(&texts));
        stillOpen = IsStillModal(modal);
        modal.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Card 5678 is already in the table");
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint");
}

TEST_F(CreditCardsWindow, DeleteNeedsASelectedRowAndWritesAtOnce)
{
    Open();
    const CardsParts parts(dialog);
    Press(parts.remove); // no row selected yet
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint");
    EXPECT_EQ(parts.grid->GetNumberRows(), 2);
    ASSERT_TRUE(ClickGridCell(parts.grid, 0, 1));
    ASSERT_TRUE(WaitFor([&] { return parts.grid->GetGridCursorRow() == 0 && parts.grid->GetGridCursorCol() == 1; }));
    Press(parts.remove);
    EXPECT_EQ(Stored(), "5678/Joint");
    ASSERT_EQ(parts.grid->GetNumberRows(), 1);
    EXPECT_EQ(parts.grid->GetCellValue(0, 0), "5678");
}

} // namespace
