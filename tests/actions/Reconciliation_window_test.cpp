// The statement-matching window as a person uses it from the main window, and the small dialogs
// of statements: the presentation order and the statement start dates.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/PresentationReleve.h"
#include "actions/Rapprochement.h"
#include "actions/SelectBankStatement.h"
#include "app/Accounts.h"
#include "entry/entry_window_support.h"
#include "store/movement_rows.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/StatementBook.h"
#include "support/StartUpFixture.h"
#include "support/SteadyBars.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"
#include "support/BooksOnDisk.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"

namespace {

// The section heading above a line decides its side: the two lines under PAIEMENTS PAR CARTE
// become debits, those under VIREMENTS RECUS credits. The last line therefore reads as a credit of
// 9,99 on 01.08 although its label says CARTE, and it must not match the debit of 9,99 that the
// book holds on 2 August.
const char* const kStatement = "Releve de compte\r\n"
                               "PAIEMENTS PAR CARTE\r\n"
                               "10.07 10.07 CARTE X1234 BOULANGERIE 12,50\r\n"
                               "20.07 20.07 CARTE X1234 GARAGE 45,50\r\n"
                               "VIREMENTS RECUS\r\n"
                               "15.06 15.06 VIR SEPA RECU /DE EMPLOYEUR SA 2 500,00\r\n"
                               "01.08 01.08 CARTE INCONNUE 9,99\r\n";

// Puts a statement file on disk and a four-row book behind the main window, then lets a test walk
// the usual path: Reconcile opens the window, ChooseStatement names a file, Press runs Process,
// and Column reads the grid back. Stored reads the mark kept in the base and ListedMark the one
// the account list shows, so a tick can be followed through grid, base and list separately.
class ReconciliationWindow : public StatementBookTest {
protected:
    void SetUp() override
    {
        StatementBookTest::SetUp();
        statementFile = statementFolder.File("releve.txt");
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without its statement.
        ASSERT_TRUE(WriteFileBytes(statementFile, kStatement));
        // June's salary on a former statement, July's debits, one of them ticked, and August's.
        const char* card = "Debit card";
        // Amounts are whole cents, so 250000 is the statement's 2 500,00. The three kinds of mark
        // are all present: empty for a row not yet matched, r for a ticked one, and R-05-Juin for
        // one validated on a former statement.
        StartOnStatementBook({{"Employeur", CheckingRow("2026-06-15", "C", "250000", "Employeur", "R-05-Juin", card)},
                              {"Boulangerie", CheckingRow("2026-07-10", "D", "1250", "Boulangerie", "", card)},
                              {"Garage", CheckingRow("2026-07-20", "D", "4550", "Garage", "r", card)},
                              {"Librairie", CheckingRow("2026-08-02", "D", "999", "Librairie", "", card)}});
    }

    // Goes through the menu item, then waits, since the window may take a few event loop turns to
    // appear. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; a null result is thus possible, and callers that go on to use the window test for it
    // first.
    Rapprochement* Reconcile()
    {
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_RECONCILE));
        EXPECT_TRUE(WaitFor([&] { return frame->ReconciliationWindow() && frame->ReconciliationWindow()->IsShown(); }));
        return frame->ReconciliationWindow();
    }

    // Sent: the picker's file dialog is GTK's own; the path it would hand back is given here.
    static void ChooseStatement(Rapprochement* window, const wxString& path)
    {
        // The path is set before the event is sent, so a handler finds the same file whether it
        // asks the picker or the event. ProcessEvent runs the handlers before it returns, which
        // lets a test check the Process button straight afterwards.
        PartOf<wxFilePickerCtrl>(window, Rapprochement::ID_STATEMENT_FILE)->SetPath(path);
        wxFileDirPickerEvent changed(wxEVT_FILEPICKER_CHANGED, PartOf<wxFilePickerCtrl>(window, Rapprochement::ID_STATEMENT_FILE),
                                     Rapprochement::ID_STATEMENT_FILE, path);
        PartOf<wxFilePickerCtrl>(window, Rapprochement::ID_STATEMENT_FILE)->GetEventHandler()->ProcessEvent(changed);
    }

    // A failed press is recorded but does not stop the test. Being a plain void call, it also fits
    // as the action inside wxTEST_DIALOG.
    static void Press(wxButton* button) { EXPECT_TRUE(PressButton(button)); }

    // Reads the cells from the first row to the last, including the empty row that ends the grid.
    // That is why expected lists close with an empty string, and why a grid not yet filled gives a
    // list of one empty string.
    static std::vector<wxString> Column(Rapprochement* window, int column)
    {
        std::vector<wxString> cells;
        for (int row = 0; row < PartOf<wxGrid>(window, Rapprochement::ID_GRID)->GetNumberRows(); ++row)
            cells.push_back(PartOf<wxGrid>(window, Rapprochement::ID_GRID)->GetCellValue(row, column));
        return cells;
    }

    // This one-argument form hides the base class's function of the same name, so the call has to
    // be qualified to reach the two-argument one.
    wxString Stored(const char* tier) { return SeededBookTest::Stored(tier, "Rapprochement"); }

    // Rows of the account written straight into its base, each known by its number.
    void Record(KeyedRows rows)
    {
        // Rows seeded by SetUp are looked up by a word such as Garage; these have no such word, so
        // the number is entered as its own key and the same lookups work for both.
        for (const auto& row : rows)
            ordinals[row.first] = row.first;
        SeedNumberedMovements(*AnnualOnDisk(frame), rows);
    }

    // A card payment or credit of the account on that day.
    static SeededRow Card(const char* date, const char* direction, const char* cents)
    {
        // Just the day, the direction (D or C) and the cents vary, so a match or a miss in a test
        // comes down to these three. The cents are text without a separator: 45678 stands for
        // 456,78.
        return {"Courant", date, direction, cents, "Banque", "Divers", "", "", "", "", "Debit card"};
    }

    // Finds the row by its number in column 0 and returns the mark in column 9. The special text
    // for a missing row keeps it apart from a row that is listed without a mark, which gives an
    // empty string.
    wxString ListedMark(const char* tier)
    {
        TransactionListCtrl* list = frame->Display().TransactionList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == ordinals[tier])
                return list->GetItemText(row, 9);
        return "<not listed>";
    }

    // Holds the statement written by SetUp as well as the FIFO and the oversized file that some
    // tests add.
    TempFolder statementFolder;
    wxString statementFile;
};

// One full pass: Process fills the grid and writes ticks to the base, Finished hides the window
// and writes the results file, and the account list then catches up through a timer. The window is
// opened a second time to show what it keeps.
TEST_F(ReconciliationWindow, StatementRunTicksRowsAndFinishedWritesTheResults)
{
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(PartOf<wxChoice>(window, Rapprochement::ID_ACCOUNT)->GetStringSelection(), "Courant");
    EXPECT_EQ(PartOf<wxChoice>(window, Rapprochement::ID_BANK)->GetStringSelection(), "BNP");
    // The displayed exercise is preset; without a statement file Process waits.
    EXPECT_EQ(PartOf<wxChoice>(window, Rapprochement::ID_YEAR)->GetStringSelection(), "2026");
    EXPECT_FALSE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
    ChooseStatement(window, statementFile);
    ASSERT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());

    Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS));
    // Rows follow the order of the statement, not of the dates: 15.06 comes after 20.07 because
    // its section comes later in the file.
    EXPECT_EQ(Column(window, Rapprochement::kDate),
              (std::vector<wxString>{"10.07", "20.07", "15.06", "01.08", ""}));
    // The two dates and the amount are taken off the label. For the received transfer the text
    // before the slash goes too, so VIR SEPA RECU /DE EMPLOYEUR SA leaves DE EMPLOYEUR SA.
    EXPECT_EQ(Column(window, Rapprochement::kTiers),
              (std::vector<wxString>{"CARTE X1234 BOULANGERIE", "CARTE X1234 GARAGE", "DE EMPLOYEUR SA",
                                     "CARTE INCONNUE", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kDebit), (std::vector<wxString>{"12,50", "45,50", "", "", ""}));
    // The space between thousands is dropped: 2 500,00 is shown as 2500,00.
    EXPECT_EQ(Column(window, Rapprochement::kCredit), (std::vector<wxString>{"", "", "2500,00", "9,99", ""}));
    // The salary line is ticked in the grid because it matches, even though its row in the base
    // keeps the older validated mark. The fourth line differs from Librairie in both side and day,
    // so it stays unticked.
    EXPECT_EQ(Column(window, Rapprochement::kRap), (std::vector<wxString>{"r", "r", "r", "", ""}));
    // A statement's rows grow with the books: the grid's bars stay steady.
    EXPECT_TRUE(HasSteadyScrollbars(PartOf<wxGrid>(window, Rapprochement::ID_GRID)));
    // The base already holds the tick here, before Finished is pressed: Process writes it. Garage
    // was seeded with r, so Boulangerie is the row that proves the writing.
    EXPECT_EQ(Stored("Boulangerie"), "r");
    EXPECT_EQ(Stored("Garage"), "r");
    EXPECT_EQ(Stored("Employeur"), "R-05-Juin") << "matched, but its validated mark stays";
    EXPECT_EQ(Stored("Librairie"), "");
    // The window is expected against the right edge of the first display. Comparing with the width
    // alone holds where the client area starts at x 0.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(window->GetPosition().x + window->GetSize().x, area.GetWidth());
    EXPECT_LE(window->GetSize().x, 1280);
    EXPECT_LE(window->GetSize().y, 1024);
    SaveWindowPng(window, "reconciliation_run");

    // A right click ticks the grid only.
    EXPECT_TRUE(ClickGridCell(PartOf<wxGrid>(window, Rapprochement::ID_GRID), 3, 1, wxMOUSE_BTN_RIGHT));
    // Row 3 is CARTE INCONNUE, the one operation Process left unticked.
    EXPECT_EQ(PartOf<wxGrid>(window, Rapprochement::ID_GRID)->GetCellValue(3, Rapprochement::kRap), "r");
    EXPECT_EQ(Stored("Librairie"), "");

    Press(PartOf<wxButton>(window, Rapprochement::ID_FINISHED));
    EXPECT_FALSE(window->IsShown());
    const wxString results = frame->TheBooks().Bases().DataFolder() + "ExcelDir/Rapprochement-2026.csv";
    // Each grid row gives one line, the empty last row included, hence the five bare semicolons
    // for six columns. The instrument follows the section of the statement. The r on CARTE
    // INCONNUE comes from the right click, so the file records the grid as it stood and not the
    // marks in the base.
    const std::string block = "Date;Tiers;Instrument;Debit;Credit;Rap\r\n"
                              "10.07;CARTE X1234 BOULANGERIE;Card debit;12,50;;r\r\n"
                              "20.07;CARTE X1234 GARAGE;Card debit;45,50;;r\r\n"
                              "15.06;DE EMPLOYEUR SA;Transfer received;;2500,00;r\r\n"
                              "01.08;CARTE INCONNUE;Transfer received;;9,99;r\r\n"
                              ";;;;;\r\n";
    EXPECT_EQ(ReadFileBytes(results), block);

    // The account shows the ticks once the window is hidden.
    // Sent: the frame's own timer, ticked now rather than waited for; no person acts here.
    wxTimerEvent tick(frame->Timer(Accounts::ID_RECONCILE_TIMER));
    // The event is handled before this call returns, so the list can be read on the next line.
    frame->ProcessWindowEvent(tick);
    EXPECT_EQ(ListedMark("Boulangerie"), "r");
    SaveWindowPng(frame, "reconciliation_ticks_shown");

    // Shown again it lists each account and year once and keeps its grid; a second close appends.
    ASSERT_EQ(Reconcile(), window);
    EXPECT_EQ(PartOf<wxChoice>(window, Rapprochement::ID_ACCOUNT)->GetCount(), 1u);
    EXPECT_EQ(PartOf<wxChoice>(window, Rapprochement::ID_YEAR)->GetStrings(), frame->TheBooks().Bases().YearTexts());
    EXPECT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
    window->Close();
    EXPECT_TRUE(WaitFor([&] { return !window->IsShown(); }));
    EXPECT_FALSE(window->IsShown());
    // The whole block is there twice, heading line included: closing adds to the file instead of
    // replacing it, and the grid still held the rows of the first run.
    EXPECT_EQ(ReadFileBytes(results), block + block);
}

// A statement of large amounts after labels ending in letters and digits, two-date lines and a card
// section: every amount read whole or left unmatched, and a recorded 0,00 never ticked.
TEST_F(ReconciliationWindow, LargeAmountsAreReadWholeOrLeftUnmatched)
{
    // Several rows are traps for an amount read in part. 900001 would be found if just the closing
    // zeros of 100000,00 were read, 900004 if 123 456,78 lost its first group, and 900006 if 0,5
    // were taken for five cents. The others are to be matched by the full amount.
    Record({{"900001", Card("2026-03-05", "D", "0")},
            {"900002", Card("2026-03-05", "D", "10000000")},
            {"900003", Card("2026-03-07", "D", "123456789")},
            {"900004", Card("2026-03-09", "D", "45678")},
            {"900005", Card("2026-03-11", "D", "1234567")},
            {"900006", Card("2026-03-12", "D", "5")},
            {"900007", Card("2026-03-14", "C", "325000")}});
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    ChooseStatement(window, wxString(RAVELUND_TESTS_DIR) + "/actions/data/statements/large_amounts_two_dates.txt");
    ASSERT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
    Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS));
    EXPECT_EQ(Column(window, Rapprochement::kDate),
              (std::vector<wxString>{"05.03", "06.03", "07.03", "08.03", "09.03", "10.03", "11.03", "12.03", "13.03",
                                     "14.03", ""}));
    // Digits that end a label stay with it, such as the loan number 0458 or MOIS 3, and are not
    // joined to the amount that follows.
    EXPECT_EQ(Column(window, Rapprochement::kTiers),
              (std::vector<wxString>{"PRLV SEPA SOCIETE X", "PRLV SEPA SOCIETE X", "PRLV SEPA SOCIETE X",
                                     "PRLV SEPA ASSURANCE REF/2024", "ECHEANCE PRET 0458", "PRLV SEPA ASSURANCE MOIS 3",
                                     "FACTURE CARTE DU 100324 GARAGE", "FACTURE CARTE DU 110324 CAFE",
                                     "FACTURE CARTE DU 120324 HOTEL", "DE EMPLOYEUR SA", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kDebit),
              (std::vector<wxString>{"100000,00", "123456,78", "1234567,89", "12345,67", "123456,78", "12000,00",
                                     "12345,67", "0,5", "1050000,00", "", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kCredit),
              (std::vector<wxString>{"", "", "", "", "", "", "", "", "", "3250,00", ""}));
    // Day and amount must both agree: 12345,67 appears on 08.03 and 11.03, but the account holds
    // it on 11 March, so the second is ticked and the first is not. The amounts of 06.03, 10.03
    // and 13.03 have no row at all.
    EXPECT_EQ(Column(window, Rapprochement::kRap),
              (std::vector<wxString>{"r", "", "r", "", "", "", "r", "", "", "r", ""}));
    EXPECT_EQ(Stored("900001"), "") << "a recorded 0,00 is not ticked";
    EXPECT_EQ(Stored("900002"), "r");
    EXPECT_EQ(Stored("900003"), "r");
    EXPECT_EQ(Stored("900004"), "") << "456,78 is not read from 0458 123 456,78";
    EXPECT_EQ(Stored("900005"), "r");
    EXPECT_EQ(Stored("900006"), "") << "0,5 is not 5 cents";
    EXPECT_EQ(Stored("900007"), "r");
    // Hidden directly instead of through Finished or Close, the two ways the first test uses to
    // get the results file written.
    window->Hide();
}

// A statement in the shapes banks write: every operation line is a row of the grid, matched or not.
TEST_F(ReconciliationWindow, EveryOperationLineOfTheStatementIsARow)
{
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    ChooseStatement(window, wxString(RAVELUND_TESTS_DIR) + "/actions/data/statements/real_shapes.txt");
    Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS));
    EXPECT_EQ(Column(window, Rapprochement::kDate),
              (std::vector<wxString>{"02.03", "03.03", "05.03", "06.03", "07.03", "08.03", "09.03", "10.03", "11.03",
                                     "12.03", "13.03", "14.03", "15.03", ""}));
    // The line of 10.03 has no amount on either side, here or among the debits below, and is still
    // a row.
    EXPECT_EQ(Column(window, Rapprochement::kCredit),
              (std::vector<wxString>{"50,00", "2345,67", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // In 45 6 123,40 the group 6 is not three digits long, so the text does not form one number
    // with thousands. It is shown as it stands instead of being cut down to 6123,40 or 123,40.
    EXPECT_EQ(Column(window, Rapprochement::kDebit),
              (std::vector<wxString>{"", "", "250,00", "12,00", "123456,78", "23,90", "1234,50", "", "75,00", "20,00",
                                     "300,00", "45 6 123,40", "3,50", ""}));
    // Every text whole in its column.
    wxClientDC dc(PartOf<wxGrid>(window, Rapprochement::ID_GRID));
    // Text is measured in the font the cells are drawn with; another font would give widths that
    // say nothing about the columns.
    dc.SetFont(PartOf<wxGrid>(window, Rapprochement::ID_GRID)->GetDefaultCellFont());
    for (int col = 0; col < Rapprochement::kColumnCount; ++col)
        for (const wxString& text : Column(window, col))
            EXPECT_LT(dc.GetTextExtent(text).x, PartOf<wxGrid>(window, Rapprochement::ID_GRID)->GetColSize(col)) << text;
    SaveWindowPng(window, "reconciliation_real_shapes");
    window->Hide();
}

// A statement whose text keeps its columns, as a bank's text export gives it: every operation line
// is a row of the grid with its amount, ticked where the account holds it, listed where not.
TEST_F(ReconciliationWindow, AStatementInColumnsIsReadRowByRow)
{
    // The account's rows, worked out from the statement by hand; the café's 3,50 was never recorded.
    Record({{"910001", Card("2026-03-02", "C", "25000")},
            {"910002", Card("2026-03-03", "C", "234567")},
            {"910003", Card("2026-03-05", "D", "15000")},
            {"910004", Card("2026-03-06", "D", "7840")},
            {"910005", Card("2026-03-07", "D", "10000")},
            {"910006", Card("2026-03-08", "D", "123456")},
            {"910007", Card("2026-03-09", "D", "1200")},
            {"910008", Card("2026-03-10", "D", "4590")},
            {"910009", Card("2026-03-14", "D", "105000")},
            {"910010", Card("2026-03-11", "D", "1300")},
            {"910011", Card("2026-03-12", "D", "800")}});
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    ChooseStatement(window, wxString(RAVELUND_TESTS_DIR) + "/actions/data/statements/columns_layout_kept.txt");
    ASSERT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
    // Every line placed: nothing to tell.
    Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS));
    // 11.03 and 12.03 come after 16.03 because the rows keep the statement's own order.
    EXPECT_EQ(Column(window, Rapprochement::kDate),
              (std::vector<wxString>{"02.03", "03.03", "05.03", "06.03", "07.03", "08.03", "09.03", "10.03", "14.03",
                                     "15.03", "16.03", "11.03", "12.03", ""}));
    // A number closing a label must not slide into the amount. LOYER 3 is followed by 150,00, and
    // reading 3150,00 would miss the 15000 cents recorded for 5 March. The double spaces around
    // EDF are kept as they were in the file.
    EXPECT_EQ(Column(window, Rapprochement::kTiers),
              (std::vector<wxString>{"DE DUPONT MARIE", "DE EMPLOYEUR SA", "PRLV SEPA LOYER 3", "PRLV SEPA  EDF  CLIENT 2",
                                     "CB BOULANGERIE PARIS 11", "CB FNAC 2", "CB PHARMACIE 12", "CB LIBRAIRIE 9",
                                     "CB GARAGE 7", "CB CAFE DES ARTS", "CB SANS MONTANT", "FRAIS TENUE 2,0",
                                     "COMMISSION INTERVENTION 1", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kCredit),
              (std::vector<wxString>{"250,00", "2345,67", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kDebit),
              (std::vector<wxString>{"", "", "150,00", "78,40", "100,00", "1234,56", "12,00", "45,90", "1050,00", "3,50",
                                     "", "13,00", "8,00", ""}));
    // Eleven ticks answer the eleven recorded rows. The two gaps are the café, which the account
    // does not hold, and CB SANS MONTANT, which has no amount to match.
    EXPECT_EQ(Column(window, Rapprochement::kRap),
              (std::vector<wxString>{"r", "r", "r", "r", "r", "r", "r", "r", "r", "", "", "r", "r", ""}));
    // The loop checks the base as well as the grid. The text made by to_string lives until the end
    // of the statement, long enough for the pointer handed to Stored.
    for (int ordinal = 910001; ordinal <= 910011; ++ordinal)
        EXPECT_EQ(Stored(std::to_string(ordinal).c_str()), "r") << ordinal;
    SaveWindowPng(window, "reconciliation_columns");
    window->Hide();
}

// Lines that start with a date the layout cannot place are told, naming each, after the rows are
// shown; a statement that cannot be read is told and leaves the grid as it was.
TEST_F(ReconciliationWindow, LinesThatCannotBePlacedAreTold)
{
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    const wxString path = wxString(RAVELUND_TESTS_DIR) + "/actions/data/statements/dates_of_other_forms.txt";
    ChooseStatement(window, path);
    wxString told;
    // The message box is modal and would hold the test up, so it is answered by the expectation,
    // which also copies its text into told.
    wxTEST_DIALOG(Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)), ExpectMessageBox(&told).Describe("the lines not placed"));
    // The three lines fail in different ways: one has a single date, one carries the year, one
    // uses slashes. The message gives their count, the form expected, and each line with its
    // number in the file.
    EXPECT_EQ(told, "Lines of " + path + " that could not be placed: 3. An operation line starts with its date and its "
                    "value date, written DD.MM DD.MM.\n\n"
                    "Line 3: 06.03 CB BOULANGERIE 12,00\n"
                    "Line 4: 06.03.26 06.03.26 CB GARAGE 45,00\n"
                    "Line 5: 07/03 07/03 CB PHARMACIE 9,90");
    // The one well-formed line is still listed; lines that cannot be placed do not stop the rest.
    EXPECT_EQ(Column(window, Rapprochement::kDate), (std::vector<wxString>{"08.03", ""}));
    EXPECT_EQ(Column(window, Rapprochement::kDebit), (std::vector<wxString>{"20,00", ""}));

    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a plain open would hang the test.
    const wxString fifo = statementFolder.File("statement.fifo");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    ChooseStatement(window, fifo);
    wxTEST_DIALOG(Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)), ExpectMessageBox(&told).Describe("cannot read"));
    EXPECT_EQ(told, "Cannot read " + fifo);
    // The row of 08.03 from the earlier statement is still there, so the failed read did not clear
    // the grid.
    EXPECT_EQ(Column(window, Rapprochement::kDate), (std::vector<wxString>{"08.03", ""}));
    ::unlink(fifo.fn_str());
    window->Hide();
}

// A statement far beyond a sensible size is refused with a message, before anything is read; the
// grid keeps what it showed.
TEST_F(ReconciliationWindow, AStatementBeyondASensibleSizeIsRefused)
{
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    ChooseStatement(window, statementFile);
    // A good statement is processed first, so there are rows to lose: four operations and the
    // empty last row.
    Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS));
    const std::vector<wxString> shown = Column(window, Rapprochement::kTiers);
    ASSERT_EQ(shown.size(), 5u);

    const wxString large = statementFolder.File("large.txt");
    std::string bytes = "Releve de compte\r\nPAIEMENTS PAR CARTE\r\n";
    // Lines are added until the size is strictly over the limit, by less than one line. Each is a
    // valid operation, so the size is the one thing that can get this file refused.
    while (bytes.size() <= kLargestStatementBytes)
        bytes += "10.07 10.07 CARTE X1234 BOULANGERIE 12,50\r\n";
    ASSERT_TRUE(WriteFileBytes(large, bytes));
    ChooseStatement(window, large);
    wxString told;
    wxTEST_DIALOG(Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)),
                  ExpectMessageBox(&told).Describe("the statement is too large"));
    EXPECT_TRUE(told.Contains("large.txt")) << told;
    EXPECT_TRUE(told.Contains("2 MB")) << told;
    EXPECT_EQ(Column(window, Rapprochement::kTiers), shown);
    window->Hide();
}

// A FIFO or a folder chosen as the statement is refused at once, never waited on.
TEST_F(ReconciliationWindow, AFifoOrAFolderChosenAsTheStatementIsNotRead)
{
    Rapprochement* window = Reconcile();
    ASSERT_NE(window, nullptr);
    const wxString fifo = statementFolder.File("statement.fifo");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    // Process is enabled for both paths, so choosing does not look at the kind of file; the
    // refusal comes when Process is pressed.
    for (const wxString& path : {fifo, statementFolder.Path()}) {
        ChooseStatement(window, path);
        ASSERT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
        wxString told;
        wxTEST_DIALOG(Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)), ExpectMessageBox(&told).Describe("cannot read"));
        EXPECT_TRUE(told.Contains(path)) << told;
        // Nothing was processed before in this window, so the grid still has its single empty row.
        EXPECT_EQ(Column(window, Rapprochement::kDate), (std::vector<wxString>{""})) << path;
    }
    ::unlink(fifo.fn_str());
    window->Hide();
}

// The message is expected twice, on choosing the year and again at Process, and the file is looked
// for after each, because SQLite by default creates a missing database when it opens one.
TEST_F(ReconciliationWindow, AYearWithoutBaseIsReportedAndNotCreated)
{
    Rapprochement* window = Reconcile();
    ChooseStatement(window, statementFile);
    ASSERT_TRUE(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)->IsEnabled());
    // The year is added to the list by hand so that it can be chosen although no base exists for
    // it.
    PartOf<wxChoice>(window, Rapprochement::ID_YEAR)->Append("2031");
    wxTEST_DIALOG(EXPECT_TRUE(ChooseChoiceItem(PartOf<wxChoice>(window, Rapprochement::ID_YEAR), PartOf<wxChoice>(window, Rapprochement::ID_YEAR)->FindString("2031"))),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Cannot open the base"));
    const wxString missing = frame->TheBooks().Bases().DataFolder() + frame->TheBooks().Bases().BaseWord() + "2031.db";
    EXPECT_FALSE(wxFileName::FileExists(missing));
    wxTEST_DIALOG(Press(PartOf<wxButton>(window, Rapprochement::ID_PROCESS)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Cannot open the base at Process"));
    EXPECT_FALSE(wxFileName::FileExists(missing));
    // No tick went to the displayed year's base in place of the missing one.
    EXPECT_EQ(Stored("Boulangerie"), "");
    window->Hide();
}

TEST_F(ReconciliationWindow, EscapeClosesLikeFinished)
{
    Rapprochement* window = Reconcile();
    ASSERT_TRUE(window->IsShown());
    window->Raise();
    PartOf<wxGrid>(window, Rapprochement::ID_GRID)->SetFocus();
    // A simulated key goes to whichever window has the keyboard focus. Without this wait, Escape
    // could be sent before the window is active and be lost. The focus sits on the grid, so the
    // key has to work from a child control too.
    ASSERT_TRUE(WaitFor([&] { return window->IsActive() && window->IsDescendant(wxWindow::FindFocus()); }));
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !window->IsShown(); }));
    EXPECT_FALSE(window->IsShown());
    // The results file is written as by Finished. Process was never run, so it holds the heading
    // and the grid's one empty row.
    EXPECT_EQ(ReadFileBytes(frame->TheBooks().Bases().DataFolder() + "ExcelDir/Rapprochement-2026.csv"),
              "Date;Tiers;Instrument;Debit;Credit;Rap\r\n;;;;;\r\n");
}

TEST_F(ReconciliationWindow, PresentationOrderIsTypedAndSaved)
{
    // The dialog is made by class name through the wxWidgets class table, which default-constructs
    // it. It therefore needs Create before use, and the cast checks that the name gave the
    // expected type.
    wxObject* made = wxCreateDynamicObject("PresentationReleve");
    ASSERT_NE(made, nullptr);
    auto* dialog = dynamic_cast<PresentationReleve*>(made);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Create(frame, PresentationReleve::ID_DIALOG, "Statement presentation order"));
    PresentationReleveDTX record;
    record.Account = "Courant";
    record.Font = frame->Look().m_dialogFont;
    record.AccountTypeColumn = "Loan";
    BooksOnBases host = frame->Host();
    dialog->SetRecord(record, host);
    // An ASSERT that fails inside this function leaves the function alone, not the whole test.
    const int result = RunModal(*dialog, [&] {
        auto* grid = PartOf<wxGrid>(dialog, PresentationReleve::ID_GRID);
        ASSERT_EQ(grid->GetNumberRows(), 3);
        EXPECT_EQ(grid->GetRowLabelValue(0), wxGetTranslation("Direct debit"));
        // The row label is compared in translation, while the instrument cell holds the plain
        // name, the same text the base is expected to store.
        EXPECT_EQ(grid->GetCellValue(2, PresentationReleve::kInstrumentColumn), "Transfer sent");
        EXPECT_TRUE(HasSteadyScrollbars(grid));
        // Ranks go to the first and third rows, against the order of the grid; the middle row is
        // left without one.
        EXPECT_TRUE(TypeIntoGridCell(grid, 0, PresentationReleve::kRankColumn, "2"));
        EXPECT_TRUE(TypeIntoGridCell(grid, 2, PresentationReleve::kRankColumn, "1"));
        EXPECT_LE(dialog->GetSize().y, 1024);
        SaveWindowPng(dialog, "presentation_order");
        ClickButton(PartOf<wxButton>(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // The result set reads through this connection, so it has to stay open until the last row is
    // fetched.
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet saved =
        onDisk->ExecuteQuery("SELECT Instrument, Rank FROM PresentationReleve WHERE Compte = 'Courant'");
    std::vector<wxString> rows;
    while (saved.NextRow())
        rows.push_back(saved.GetAsString(0) + ":" + saved.GetAsString(1));
    // Two rows for the three in the grid: the instrument given no rank is not among the saved
    // ones.
    EXPECT_EQ(rows, (std::vector<wxString>{"Transfer sent:1", "Direct debit:2"}));
    // The dialog was created on the heap, so it is released through Destroy, unlike the one on the
    // stack in the next test.
    dialog->Destroy();
}

TEST_F(ReconciliationWindow, StatementStartOnTheFirstAndCancelAfterAChoice)
{
    SelectBankStatement dialog(frame, SelectBankStatement::ID_DIALOG, "Statement starting date");
    // The starts run backwards one month at a time from the given day: entry 0 is 2024-03-01, and
    // entry 11, eleven months earlier, is 2023-04-01, across the change of year.
    OfferStatementStarts(dialog, CivilDate{2024, 3, 1}, 1);
    const int result = RunModal(dialog, [&] {
        auto* dates = PartOf<wxListBox>(&dialog, SelectBankStatement::ID_DATES);
        EXPECT_EQ(dates->GetString(0), "2024-03-01");
        EXPECT_EQ(dates->GetString(11), "2023-04-01");
        // A date is picked before cancelling to show that a selection does not turn the answer
        // into an acceptance.
        ASSERT_TRUE(ChooseInList(dates, "2023-12-01"));
        SaveWindowPng(&dialog, "statement_start_dates");
        ClickButton(PartOf<wxButton>(&dialog, wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

} // namespace
