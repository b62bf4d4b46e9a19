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
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

class CreditCardsWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('1234', 'Courant'), ('5678', 'Joint')");
        record.db = &base;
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
        dialog->SetRecord(record);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // A card typed as a person does (TypeIntoGridCell); an account picked from the list a double
    // click opens, then Return.
    void Edit(CreditCards& on, int row, int col, const wxString& value)
    {
        wxGrid* grid = on.m_grid;
        if (col == 0) {
            EXPECT_TRUE(TypeIntoGridCell(grid, row, col, value));
            return;
        }
        ASSERT_TRUE(DoubleClickGridCell(grid, row, col));
        ASSERT_TRUE(WaitFor([&] { return EditingGridCell(grid, row, col); })) << "no editor on " << row << "," << col;
        wxGridCellEditor* editor = grid->GetCellEditor(row, col);
        auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(ChooseComboItem(combo, combo->FindString(value)));
        // The editor takes the key and closes: its release reaches no window, the cell's value shows it.
        wxUIActionSimulator().Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !grid->IsCellEditControlShown() && grid->GetCellValue(row, col) == value; }))
            << "the cell " << row << "," << col << " shows " << grid->GetCellValue(row, col);
    }

    void Press(CreditCards& on, wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        EXPECT_TRUE(PressButton(button));
    }

    wxString Stored() { return Texts("SELECT Carte || '/' || Compte FROM CartesDeCredit ORDER BY rowid"); }

    CreditCardsDTX record;
    CreditCards* dialog = nullptr;
};

TEST_F(CreditCardsWindow, GridShowsCardsWithCheckingAccountsAsOnlyChoices)
{
    Open();
    wxGrid* grid = dialog->m_grid;
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "4 last digits of the card");
    EXPECT_EQ(grid->GetColLabelValue(1), "Account debited");
    EXPECT_EQ(grid->GetCellValue(1, 0), "5678");
    EXPECT_EQ(grid->GetCellValue(1, 1), "Joint");
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        // Open the cell's editor as a double-click does and look at its choices.
        grid->SetGridCursor(row, 1);
        grid->EnableCellEditControl();
        wxGridCellEditor* editor = grid->GetCellEditor(row, 1);
        ASSERT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr) << row;
        auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
        ASSERT_NE(combo, nullptr) << row;
        EXPECT_EQ(Joined(combo->GetStrings()), "Courant|Joint") << row;
        EXPECT_TRUE(combo->HasFlag(wxCB_READONLY)) << row;
        grid->DisableCellEditControl();
        editor->DecRef();
    }
    EXPECT_FALSE(dialog->m_recordButton->IsEnabled());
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
        wxGrid* grid = dialog->m_grid;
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
    modal.SetRecord(record);
    const int result = RunModal(modal, [&] {
        // Showing the dialog selects no row by itself: a Delete now would have no row to delete.
        EXPECT_EQ(modal.m_currentRow, -1);
        Press(modal, modal.m_add);
        const int row = modal.m_grid->GetNumberRows() - 1;
        EXPECT_EQ(modal.m_grid->GetCellValue(row, 1), "Double-click for list");
        Edit(modal, row, 0, "12'4");
        EXPECT_FALSE(modal.m_recordButton->IsEnabled());
        Edit(modal, row, 1, "Joint");
        EXPECT_TRUE(modal.m_recordButton->IsEnabled());
        SaveWindowPng(&modal, "credit_cards_new_row");
        Press(modal, modal.m_recordButton);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint|12'4/Joint");
}

TEST_F(CreditCardsWindow, EditedRowIsUpdatedWhole)
{
    CreditCards modal(nullptr, "CreditCards");
    modal.SetRecord(record);
    const int result = RunModal(modal, [&] {
        Press(modal, modal.m_modify);
        Edit(modal, 0, 0, "4321");
        Edit(modal, 0, 1, "Joint");
        Press(modal, modal.m_recordButton);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored(), "4321/Joint|5678/Joint");
}

TEST_F(CreditCardsWindow, DuplicateCardIsReportedAndTheDialogStays)
{
    CreditCards modal(nullptr, "CreditCards");
    modal.SetRecord(record);
    std::vector<wxString> texts;
    bool stillOpen = false;
    const int result = RunModal(modal, [&] {
        Press(modal, modal.m_add);
        const int row = modal.m_grid->GetNumberRows() - 1;
        Edit(modal, row, 0, "5678");
        Edit(modal, row, 1, "Courant");
        wxTEST_DIALOG(Press(modal, modal.m_recordButton), ExpectMessageBox(&texts));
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
    Press(*dialog, dialog->m_delete); // no row selected yet
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint");
    ASSERT_TRUE(ClickGridCell(dialog->m_grid, 0, 1));
    ASSERT_TRUE(WaitFor([&] { return dialog->m_currentRow == 0; }));
    Press(*dialog, dialog->m_delete);
    EXPECT_EQ(Stored(), "5678/Joint");
    ASSERT_EQ(dialog->m_grid->GetNumberRows(), 1);
    EXPECT_EQ(dialog->m_grid->GetCellValue(0, 0), "5678");
}

} // namespace
