// The VAT report as an opener would run it: created by class name, its record filled, shown.
#include <gtest/gtest.h>

#include <vector>

#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "refdata/account_fixture.h"
#include "refdata/vat_rates.h"
#include "reports/ReportVAT.h"
#include "store/general_base.h"
#include "support/RealInput.h"
#include "support/seed_movements.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"

namespace {

// Either pointer is null when no class of that name is registered, so callers assert both before
// use. The caller owns the pair: it ends the dialog with Destroy and deletes the record.
std::pair<ReportVAT*, ReportVatDTX*> CreateByName()
{
    auto* dialog = dynamic_cast<ReportVAT*>(wxCreateDynamicObject("ReportVAT"));
    auto* record = dynamic_cast<ReportVatDTX*>(wxCreateDynamicObject("ReportVatDTX"));
    if (dialog)
        dialog->Create(nullptr, ReportVAT::ID_DIALOG, "VAT", wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
    return {dialog, record};
}

// The figures' grid, found by its identifier as a person finds it.
wxGrid* VatGrid(const ReportVAT& dialog)
{
    wxGrid* grid = PartOf<wxGrid>(&dialog, ReportVAT::ID_GRID);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a pointer cannot do.
    EXPECT_NE(grid, nullptr) << "the VAT report has no grid";
    return grid;
}

// A key pressed while the dialog is modal; it has done its work when the dialog has ended.
void PressKey(wxDialog& dialog, int key)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
    // The simulated key comes back through the event queue, so Char may return before the dialog
    // has dealt with it.
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "the key did not end the dialog";
}

// Joins the three columns with bars, so a rate without movements reads "10.00||" and empty cells
// stay visible in a comparison.
wxString Row(wxGrid* grid, int row)
{
    return grid->GetCellValue(row, 0) + "|" + grid->GetCellValue(row, 1) + "|" + grid->GetCellValue(row, 2);
}

class ReportVatWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, generalFolder.Path(), "Ravelund").ok);
        // A rate's position in this list is the class number that categories refer to. A text that
        // can't be read becomes -1 instead of being skipped, which would shift the later classes.
        for (const wxString& text : ReadVatRates(general))
            rates.push_back(ReadVatRate(text).value_or(-1));
        base.ExecuteUpdate("DELETE FROM Mouvements");
        base.ExecuteUpdate("DELETE FROM Categories");
        // Class 0 is the first rate, 20.0, and class 2 the third, 5.5. Class 7 lies past the five
        // rates, to exercise the fallback to the first one.
        base.ExecuteUpdate("INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Food', 0), ('Books', 2), "
                           "('Odd', 7)");
        // Amounts are in cents. The "Grouped" 120,00 is the summary of the two Detail rows, 70,00
        // + 50,00, so counting it too would double them. The 500,00 credit must not appear under
        // expenditure.
        const char* rows[][3] = {{"D", "12000", "Food"},    {"D", "1000", "Books"}, {"C", "50000", "Food"},
                                 {"D", "12000", "Grouped"}, {"D", "7000", "Food"},  {"D", "5000", "Books"},
                                 {"D", "1200", "Odd"}};
        // Read in step with the rows by index: seven entries for seven rows.
        const char* natures[] = {"", "", "", "Global", "Detail", "Detail", ""};
        for (size_t i = 0; i < std::size(rows); ++i)
            SeedMovement(base, general,
                         {"Current", "2026-02-02", rows[i][0], rows[i][1], "Shop", rows[i][2], "", "", natures[i], ""});
    }
    void TearDown() override { general.Close(); }

    // Declared before the base it holds, so it is destroyed after it.
    TempFolder generalFolder;
    wxSQLite3Database general;
    // The records point at this list instead of copying it, so it has to outlive their use; as a
    // fixture member it lasts for the whole test.
    std::vector<double> rates;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
};

TEST_F(ReportVatWindow, CreatedByNameShowsTheClassesColouredRowsAndBoldTotals)
{
    auto [dialog, record] = CreateByName();
    ASSERT_TRUE(dialog && record);
    // The expected rows below depend on these rates and their order, so a different list stops the
    // test here.
    ASSERT_EQ(rates, (std::vector<double>{20.0, 10.0, 5.5, 2.1, 0.0}));
    const wxColour colour(255, 240, 200);
    record->vatRates = &rates;
    record->font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    record->rowColour = colour;
    dialog->SetRecord(*record, books);
    // A failed ASSERT inside this lambda leaves only the lambda, not the test.
    const int result = RunModal(*dialog, [&] {
        wxGrid* grid = VatGrid(*dialog);
        ASSERT_EQ(grid->GetNumberRows(), 6);
        ASSERT_EQ(grid->GetNumberCols(), 3);
        EXPECT_EQ(grid->GetRowLabelSize(), 0);
        EXPECT_EQ(grid->GetColLabelValue(0), "Rate");
        EXPECT_EQ(grid->GetColLabelValue(1), "Expenditure");
        EXPECT_EQ(grid->GetColLabelValue(2), "Vat");
        // Food: 120,00 + 70,00 + the class-7 12,00; the composite's summary is not counted.
        EXPECT_EQ(Row(grid, 0), "20.00|202,00|33,66");
        EXPECT_EQ(Row(grid, 1), "10.00||");
        // The tax is the part contained in the amount, cut to the cent: 60,00 x 5.5 / 105.5 =
        // 3,127 gives 3,12. Likewise 202,00 x 20 / 120 = 33,666 gives 33,66.
        EXPECT_EQ(Row(grid, 2), "5.50|60,00|3,12");
        EXPECT_EQ(Row(grid, 3), "2.10||");
        EXPECT_EQ(Row(grid, 4), "0.00||");
        // The total adds the cut figures: 33,66 + 3,12 = 36,78.
        EXPECT_EQ(Row(grid, 5), "Totals|262,00|36,78");
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 3; ++col) {
                // Rows 1, 3 and 5 are coloured, so the totals row is both coloured and bold.
                EXPECT_EQ(grid->GetCellBackgroundColour(row, col) == colour, row % 2 == 1) << row << "," << col;
                EXPECT_EQ(grid->GetCellFont(row, col).GetWeight() == wxFONTWEIGHT_BOLD, row == 5) << row << "," << col;
                int horizontal = 0, vertical = 0;
                grid->GetCellAlignment(row, col, &horizontal, &vertical);
                EXPECT_EQ(horizontal, wxALIGN_RIGHT);
            }
        EXPECT_LE(dialog->GetSize().GetWidth(), 1280);
        EXPECT_LE(dialog->GetSize().GetHeight(), 1024);
        SaveWindowPng(dialog, "byname_report_vat");
        PressKey(*dialog, WXK_RETURN); // wherever the focus is, the grid included
    });
    EXPECT_EQ(result, wxID_OK);
    // wxWidgets puts off deleting a top-level window until its pending events are handled, hence
    // Destroy; the record is no window and takes a plain delete.
    dialog->Destroy();
    delete record;
}

TEST_F(ReportVatWindow, OkButtonAcceptsAndEscapeCancels)
{
    // Each answer gets a new dialog and record, so nothing carries over from the first pass.
    for (const int answer : {wxID_OK, wxID_CANCEL}) {
        auto [dialog, record] = CreateByName();
        ASSERT_TRUE(dialog && record);
        record->vatRates = &rates;
        dialog->SetRecord(*record, books);
        const int result = RunModal(
            *dialog,
            [&] {
                if (answer == wxID_CANCEL) {
                    // A key reaches the window that has the focus: the dialog's, on a slow machine too.
                    ASSERT_TRUE(WaitFor([&] {
                        // The focus may be null for a moment, or on a child such as the grid, so
                        // its top-level parent is compared.
                        wxWindow* focus = wxWindow::FindFocus();
                        return focus && wxGetTopLevelParent(focus) == dialog;
                    }));
                    PressKey(*dialog, WXK_ESCAPE);
                    // Without this return the Cancel pass would go on to press OK as well.
                    return;
                }
                EXPECT_TRUE(PressButton(PartOf(dialog, ReportVAT::ID_OK)));
            },
            kWaitDeadlineMs);
        EXPECT_EQ(result, answer);
        dialog->Destroy();
        delete record;
    }
}

TEST_F(ReportVatWindow, AnUnreadableBaseSaysSoAndKeepsWhatWasFilled)
{
    // Only the movements table goes: the rates were already read in SetUp, so the failure comes
    // from reading the movements.
    base.ExecuteUpdate("DROP TABLE Mouvements");
    auto [dialog, record] = CreateByName();
    ASSERT_TRUE(dialog && record);
    record->vatRates = &rates;
    dialog->SetRecord(*record, books);
    wxString message, caption;
    ExpectMessageBox box(&message);
    box = box.Caption(&caption);
    // The dialog is filled directly, without being shown; the hook answers the message box, which
    // would otherwise wait for a person.
    wxTEST_DIALOG(dialog->TransferDataToWindow(), box);
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(message, "error vat report\n\nThe database reported an error.\nno such table: Mouvements");
    EXPECT_EQ(VatGrid(*dialog)->GetColLabelValue(1), "Expenditure");
    // A successful fill puts 20.00 here; after the failure the headings and the bold totals row
    // stand, but this cell is blank.
    EXPECT_EQ(VatGrid(*dialog)->GetCellValue(0, 0), "");
    EXPECT_EQ(VatGrid(*dialog)->GetCellFont(5, 0).GetWeight(), wxFONTWEIGHT_BOLD);
    dialog->Destroy();
    delete record;
}

} // namespace
