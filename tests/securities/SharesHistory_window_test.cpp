// The shares history, the instant shares report and the portfolio element detail as a person sees
// them, and the Shares history command of the main window.
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "support/ListWindowParts.h"
#include "actions/transaction_list_modes.h"
#include "app/Accounts.h"
#include "support/BooksOnDisk.h"
#include "app/FeatureWindowOpener.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "securities/DetailDesTitres.h"
#include "securities/SharesAccountHistory.h"
#include "securities/SharesInstantReport.h"
#include "securities/history_fixture.h"
#include "app/interface_language.h"
#include "support/InterfaceLanguageScope.h"
#include "support/TextFit.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/SharesListParts.h"
#include "store/movement_rows.h"
#include "view/TransactionListCtrl.h"

namespace {

// Reads one column as shown, top to bottom, so that a single comparison checks the number of rows,
// their order and their text. Blank cells are kept as empty strings and must appear in the
// expected list too; a grid without rows gives an empty vector.
std::vector<wxString> GridColumn(wxGrid* grid, int column)
{
    std::vector<wxString> cells;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        cells.push_back(grid->GetCellValue(row, column));
    return cells;
}

// Ties the bases a test adds to the share names and to a record for the dialog. The record carries
// addresses of the fixture's members, not copies, so a base added after RecordFor still reaches
// the dialog through the same list.
class SharesHistoryWindow : public HistoryBases {
protected:
    wxArrayString shares = [] { wxArrayString s; s.push_back("ACME"); s.push_back("BETA"); return s; }();

    // The history of the account over the fixture's bases and shares.
    SharesAccountHistoryDTX RecordFor(const wxString& account)
    {
        // Font and row colour keep their defaults here; a test that looks at either sets it on the
        // returned record.
        SharesAccountHistoryDTX record;
        record.m_account = account;
        record.m_baseFiles = &files;
        record.m_shareNames = &shares;
        // The same word that begins the base file names, as in Ravelund2025.db.
        record.m_baseWord = "Ravelund";
        return record;
    }
};

// Follows one average through three exercises and two accounts, then checks the colours, the title
// and the room the window takes. The operations cover a sale, a second share and shares received
// at no cost, since each acts on the average in its own way.
TEST_F(SharesHistoryWindow, AllStockAccountsOverThreeBasesWithAlternatingRows)
{
    // Cost and fees are in hundredths: "100000" and "500" are 1000.00 and 5.00. A sale carries a
    // negative quantity.
    AddBase("2023", {"PEA"}, {{"PEA", "2023-03-01", "Buy", "ACME", 10, "100000", "500"},
                              {"PEA", "2023-04-01", "Sell", "ACME", -5, "60000", "500"}});
    AddBase("2024", {"CTO"}, {{"CTO", "2024-05-01", "Buy", "ACME", 10, "120000", "500"},
                              {"CTO", "2024-05-02", "Buy", "BETA", 4, "4000", "0"}});
    AddBase("2025", {"PEA"}, {{"PEA", "2025-06-01", "No-cost shares addition", "ACME", 20, "0", "0"}});
    SharesAccountHistoryDTX record = RecordFor(wxGetTranslation("All stock accounts"));
    record.m_font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    record.m_rowColour = wxColour(220, 255, 220);
    SharesAccountHistory dialog(nullptr, "Shares history");
    dialog.SetRecord(record);
    RunModal(dialog, [&] {
        ProcessPendingEvents();
        wxGrid* grid = SharesHistoryParts(dialog).Grid();
        ASSERT_EQ(grid->GetNumberRows(), 5);
        // Fees count in the average and a sale leaves it alone, its own cell blank. ACME: 1005.00
        // / 10 = 100.50; then (1005.00 + 1205.00) / 20 = 110.50, the five sold shares not taken
        // off; then 2210.00 / 40 = 55.25 once twenty shares come at no cost. BETA is averaged
        // apart: 40.00 / 4 = 10.
        EXPECT_EQ(GridColumn(grid, kHistoryAverageColumn),
                  (std::vector<wxString>{"100.500000", "", "110.500000", "10.000000", "55.250000"}));
        EXPECT_EQ(grid->GetCellValue(0, kHistoryDateColumn), "01-03-2023");
        // The colour falls on rows 0, 2 and 4 here. Columns 3 and 0 are both looked at, so a
        // colour set on a single column would not pass.
        EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), wxColour(220, 255, 220));
        EXPECT_NE(grid->GetCellBackgroundColour(1, 3), wxColour(220, 255, 220));
        EXPECT_EQ(grid->GetCellBackgroundColour(2, 0), wxColour(220, 255, 220));
        EXPECT_TRUE(dialog.GetTitle().EndsWith(wxGetTranslation("All stock accounts")));
        const wxRect rect = dialog.GetScreenRect();
        EXPECT_LE(rect.GetRight(), 1280);
        EXPECT_LE(rect.GetBottom(), 1024);
        // Narrower than the screen, the window shows every column whole, the last one too.
        int columnsWidth = 0;
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            columnsWidth += grid->GetColSize(column);
        // Compared with the grid's inner window, which leaves out the row labels and scroll bars;
        // a sum larger than this would push the last column out of view.
        EXPECT_LE(columnsWidth, grid->GetGridWindow()->GetClientSize().x);
        SaveWindowPng(&dialog, "shares_history_all_accounts");
        EXPECT_TRUE(PressButton(SharesHistoryParts(dialog).Finished()));
    });
}

// The bases are read in name order, the first exercise first, whatever order the caller lends
// them in; the caller's list stays as lent.
TEST_F(SharesHistoryWindow, BasesAreReadInNameOrderAndTheLentListStaysAsLent)
{
    // The later exercise is added first on purpose, so the lent list is out of name order.
    AddBase("2025", {"PEA"}, {{"PEA", "2025-06-01", "Buy", "ACME", 10, "300000", "0"}});
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 10, "100000", "0"}});
    // A copy taken before the dialog sees the list. The record holds the address of files itself,
    // so sorting in place would show up in the comparison at the end.
    const wxArrayString lent = files;
    SharesAccountHistory dialog(nullptr, "Shares history");
    dialog.SetRecord(RecordFor("PEA"));
    RunModal(dialog, [&] {
        ProcessPendingEvents();
        wxGrid* grid = SharesHistoryParts(dialog).Grid();
        // The first cell tells the order: 1000.00 / 10 = 100 when 2024 is read first, but 3000.00
        // / 10 = 300 if 2025 were. The last one, 4000.00 / 20 = 200, would be the same either way.
        EXPECT_EQ(GridColumn(grid, kHistoryAverageColumn), (std::vector<wxString>{"100.000000", "200.000000"}));
        EXPECT_TRUE(PressButton(SharesHistoryParts(dialog).Finished()));
    });
    EXPECT_EQ(files, lent);
}

TEST_F(SharesHistoryWindow, AnUnreadableBaseIsToldAndNothingShown)
{
    // A readable base comes first, so the empty grid expected below also proves that its row is
    // not left showing as a partial history.
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 10, "100000", "500"}});
    files.push_back(folder.File("Ravelund2025.db")); // listed, but gone
    SharesAccountHistory dialog(nullptr, "Shares history");
    dialog.SetRecord(RecordFor("PEA"));
    // The data is loaded by a direct call, without showing the dialog. wxTEST_DIALOG answers the
    // message box with OK; a box that fails to appear fails the test.
    wxTEST_DIALOG(dialog.TransferDataToWindow(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the unreadable base"));
    EXPECT_EQ(SharesHistoryParts(dialog).Grid()->GetNumberRows(), 0);
    // SQLite can create a file when asked to open one that is missing. Reading the history must
    // not leave an empty base behind.
    EXPECT_FALSE(wxFileExists(folder.File("Ravelund2025.db")));
}

// The largest figures an account holds and a long share name, in both languages and in the main
// window's list font: every heading and cell whole, the Pamp column too ("100.50000" was seen cut).
TEST_F(SharesHistoryWindow, LargeFiguresAndLongNamesShowWholeInBothLanguages)
{
    const char* share = "Compagnie générale des eaux et forêts";
    // In hundredths, the first cost is 99 999 999 999.99 and its fees 9 999 999.99. The ACME row,
    // with its short average, is there for the cut once seen in that column.
    AddBase("2025", {"Plan d'épargne en actions"},
            {{"Plan d'épargne en actions", "2025-03-01", "Buy", share, 999999, "9999999999999", "999999999"},
             {"Plan d'épargne en actions", "2025-04-01", "Sell", share, -1, "9999999999", "999999999"},
             {"Plan d'épargne en actions", "2025-05-01", "Buy", "ACME", 2, "20100", "0"}});
    // A copy, because the long name belongs to this test alone. It is declared outside the loop
    // since each pass lends its address to a dialog.
    wxArrayString names = shares;
    names.push_back(wxString::FromUTF8(share));
    for (const int language : {wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH}) {
        // The locale is set before the interface language is loaded, and both last for one pass,
        // so the French texts do not reach another test.
        InterfaceLanguageScope scope(language == wxLANGUAGE_FRENCH ? "fr_FR.UTF-8" : "C");
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, language);
        SharesAccountHistoryDTX record;
        // Translated inside the loop, after the language is in place, so that the account's name
        // is in the language of the dialog that receives it.
        record.m_account = wxGetTranslation("All stock accounts");
        record.m_baseFiles = &files;
        record.m_font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
        record.m_rowColour = wxColour(220, 255, 220);
        record.m_shareNames = &names;
        record.m_baseWord = "Ravelund";
        SharesAccountHistory dialog(nullptr, wxGetTranslation("Shares history"));
        dialog.SetRecord(record);
        wxString report;
        RunModal(dialog, [&] {
            ProcessPendingEvents();
            // Row 2 is the ACME purchase: 201.00 / 2 gives an average of 100.50. An empty cell
            // here would make the check for cut text pass without testing anything.
            EXPECT_FALSE(SharesHistoryParts(dialog).Grid()->GetCellValue(2, kHistoryAverageColumn).empty());
            SaveWindowPng(&dialog, language == wxLANGUAGE_FRENCH ? "shares_history_large_fr" : "shares_history_large_en");
            // Gathered while the dialog is on screen and judged after it has closed, so one
            // failure message names all that was cut both before and after scrolling.
            report = FitReport(&dialog, "shares history");
            // The columns past the screen's edge scroll into view: each is checked there too.
            SharesHistoryParts(dialog).Grid()->MakeCellVisible(0, kHistoryAverageColumn);
            ProcessPendingEvents();
            report += FitReport(&dialog, "shares history, scrolled");
            EXPECT_TRUE(PressButton(SharesHistoryParts(dialog).Finished()));
        });
        EXPECT_TRUE(report.empty()) << report;
    }
}

// Three shares cover the three cases of a line: one in a foreign currency, one in the principal
// currency, and one with a quote but no shares held.
TEST(SharesInstantReportWindow, ShowsValuesAndTheTotal)
{
    // The arrays are parallel: one index gives a share's currency, exchange, name, quantity, time
    // and quote. The rates pair with rateCurrencies in the same way, so an entry added to one list
    // needs its partner in the others.
    wxArrayString rateCurrencies, currencies, exchanges, names, quotes;
    for (const char* c : {"EUR", "USD"}) rateCurrencies.push_back(c);
    std::vector<double> rates = {1.0, 0.9};
    for (const char* c : {"USD", "EUR", "EUR"}) currencies.push_back(c);
    for (const char* c : {"NYSE", "PAR", "PAR"}) exchanges.push_back(c);
    for (const char* c : {"US Steel", "Alpha", "Beta"}) names.push_back(c);
    std::vector<int32_t> quantities = {3, 4, 0};
    // The hour is free text, so "17:35" and "11h30" must both come out as given. The default
    // QuoteTime has no date and shows as a blank cell.
    const std::vector<QuoteTime> times = {QuoteTime{CivilDate{2026, 12, 13}, "17:35", "CET"},
                                          QuoteTime{CivilDate{2026, 12, 13}, "11h30", "EDT"}, QuoteTime()};
    for (const char* c : {"12,5", "10,25", "3,1"}) quotes.push_back(c);
    SharesInstantReportDTX record;
    record.m_rateCurrencies = &rateCurrencies;
    record.m_rates = &rates;
    record.m_font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    record.m_oddRowColour = wxColour(220, 255, 220);
    record.m_principalCurrency = "EUR";
    record.m_currencies = &currencies;
    record.m_exchanges = &exchanges;
    record.m_names = &names;
    record.m_quantities = &quantities;
    record.m_quoteTimes = &times;
    record.m_quotes = &quotes;
    // Declared after the arrays, so it is destroyed before the data its record points to.
    SharesInstantReport dialog;
    ASSERT_TRUE(dialog.Create(nullptr, "Shares Instant Report"));
    dialog.SetRecord(record);
    RunModal(dialog, [&] {
        ProcessPendingEvents();
        wxGrid* grid = InstantSharesParts(dialog).Grid();
        ASSERT_EQ(grid->GetNumberRows(), 4);
        EXPECT_EQ(GridColumn(grid, 4), (std::vector<wxString>{"13 Dec 2026 17:35 CET", "13 Dec 2026 11h30 EDT", "", ""}));
        // Values in the share's own currency: 3 x 12.5 = 37.50 and 4 x 10.25 = 41.00. Beta has a
        // quote but a quantity of zero, so its value is blank rather than 0,00; the total row is
        // blank too, as these amounts are not in one currency.
        EXPECT_EQ(GridColumn(grid, 6), (std::vector<wxString>{"37,50", "41,00", "", ""}));
        // Converted to the principal currency: 37.50 x 0.9 = 33.75, and 41.00 x 1.0 stays as it
        // is. The last row adds them: 74.75.
        EXPECT_EQ(GridColumn(grid, 7), (std::vector<wxString>{"33,75", "41,00", "", "74,75"}));
        EXPECT_EQ(grid->GetCellValue(3, 0), wxGetTranslation("Total"));
        EXPECT_EQ(grid->GetColLabelValue(7), "Value (EUR)");
        EXPECT_EQ(grid->GetCellBackgroundColour(1, 4), wxColour(220, 255, 220));
        SaveWindowPng(&dialog, "shares_instant_report");
        dialog.EndModal(wxID_CANCEL);
    });
    // The quotes go back to the caller's array once the dialog has ended, with a decimal point in
    // place of the comma: "12,5" becomes "12.5".
    dialog.Result().KeepQuotesIn(quotes);
    EXPECT_EQ(quotes[0], "12.5");
}

// Prepares a portfolio of two shares with a transaction each, and a dialog that has its record but
// is not yet shown. The record points to the members below, so a test may still change them before
// it runs the dialog.
class ElementDetailWindow : public HistoryBases {
protected:
    void SetUp() override
    {
        AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "Alpha", 10, "100000", "500"},
                                  {"PEA", "2024-03-02", "Buy", "Beta", 2, "2000", "0"}});
        for (const char* c : {"FR0000000001", "FR0000000002"}) isin.push_back(c);
        for (const char* c : {"Alpha", "Beta"}) names.push_back(c);
        // One quote with a comma and one with a point: both marks have to be understood for the
        // values to come out.
        for (const char* c : {"12,5", "3.25"}) quotes.push_back(c);
        accounts.push_back("PEA");
        base.Open(files[0], wxEmptyString, WXSQLITE_OPEN_READONLY);
        // Made by class name through wxWidgets' run-time class information, so the class must stay
        // registered under this very name; an unknown name gives null. The cast relies on that
        // name, as nothing checks it at run time.
        dialog = static_cast<DetailDesTitres*>(wxCreateDynamicObject("DetailDesTitres"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Create(nullptr, "Detail"));
        DetailDesTitresDTX& record = dialog->Record();
        record.m_accounts = &accounts;
        record.m_baseFiles = &files;
        record.m_baseWord = "Ravelund";
        record.m_dateOrder = 1;
        record.m_currency = "EUR";
        record.m_font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        record.m_oddRowColour = wxColour(220, 255, 220);
        record.m_listOddRowColour = wxColour(140, 240, 140);
        record.m_header = "Portfolio PEA";
        record.m_isinCodes = &isin;
        record.m_names = &names;
        record.m_quantities = &quantities;
        record.m_quotes = &quotes;
        record.m_windows = &windows;
        dialog->SetHost(books);
    }
    // The dialog was made on the heap and without a parent, so no other window deletes it; Destroy
    // does.
    void TearDown() override { dialog->Destroy(); }

    wxArrayString isin, names, quotes, accounts;
    std::vector<int32_t> quantities = {10, 2};
    wxSQLite3Database base;
    // Keeps the address of base, which is declared first and so outlives it.
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
    DetailDesTitres* dialog = nullptr;
    FeatureWindowOpener windows;
};

TEST_F(ElementDetailWindow, ShowsLinesAndTotal)
{
    RunModal(*dialog, [&] {
        // The lines come from a timer a moment after the window shows.
        // The grid starts with one empty row; the timer's fill brings two shares and the total.
        wxGrid* grid = ShareDetailParts(*dialog).Grid();
        ASSERT_TRUE(WaitFor([&] { return grid->GetNumberRows() == 3; }));
        ASSERT_EQ(grid->GetNumberRows(), 3);
        // 10 x 12.5 = 125.00 and 2 x 3.25 = 6.50, with their sum on the last row.
        EXPECT_EQ(GridColumn(grid, 5), (std::vector<wxString>{"125.00", "6.50", "131.50"}));
        EXPECT_EQ(GridColumn(grid, 0), (std::vector<wxString>{"Alpha", "Beta", "Total"}));
        EXPECT_EQ(grid->GetCellTextColour(2, 5), wxColour(0, 0, 255));
        EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), wxColour(220, 255, 220));
        EXPECT_EQ(ShareDetailParts(*dialog).Header()->GetLabel(), "Portfolio PEA");
        SaveWindowPng(dialog, "portfolio_element_detail");
        dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(ElementDetailWindow, ClickOnALineListsThatSharesTransactions)
{
    // Starts at -1, so that a list that never opened can be told from one that opened empty.
    long listed = -1;
    wxString header, share;
    // The actor is set up before the click because the list opens as a second modal dialog over
    // the first. What it shows is copied out here, since the window is gone by the time the checks
    // run.
    ModalActor<DetailDesOperations> list([&](DetailDesOperations& opened) {
        EXPECT_TRUE(WaitFor([&] { return ListOf(opened)->GetItemCount() != 0; }));
        listed = ListOf(opened)->GetItemCount();
        if (listed > 0)
            share = ListOf(opened)->Rows().GetItemText(0, kShareNameColumn);
        header = opened.GetTitle();
        SaveWindowPng(&opened, "portfolio_element_share_transactions");
    }, 100, kWaitDeadlineMs / 50);
    RunModal(*dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return ShareDetailParts(*dialog).Grid()->GetNumberRows() == 3; }));
        // Row 1 is Beta. The base holds an Alpha purchase as well, so a list that ignored the
        // clicked share would have three rows with its totals, not two.
        EXPECT_TRUE(ClickGridCell(ShareDetailParts(*dialog).Grid(), 1, 0));
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(list.Acted());
    EXPECT_EQ(listed, 2) << "the one Beta transaction and the totals";
    // Compared without regard to case, so a list that shows share names in capitals passes too.
    EXPECT_TRUE(share.IsSameAs("Beta", false)) << share;
}

// Runs the whole program on its own data folder. TearDown closes a frame that a failed check left
// open, and the events still pending are handled before the next test.
class SharesHistoryCommand : public ::testing::Test {
protected:
    ProgramDataScope scope;
    Accounts* frame = nullptr;
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }
};

TEST_F(SharesHistoryCommand, AllStockAccountsAfterBuysInTwoExercises)
{
    frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    // The paths are taken while the program runs, since its books cannot be asked once it is
    // closed.
    const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
    CloseProgram(frame);
    ProcessPendingEvents();
    const int year = wxDateTime::Today().GetYear();
    const wxString previousFile = annualFile.BeforeLast('/') + "/Ravelund" + wxString::Format("%d", year - 1) + ".db";
    {
        // The rows are written while the program is closed, and this block ends before it starts
        // again, so both connections are released by then.
        wxSQLite3Database general;
        general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 0, 0, 0)");
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bourse', 'Stocks', 2)");
        // Courant has a transaction, so that the opening shows it without a message.
        SeededOrdinals ordinals;
        SeedMovement(annual, general, "bread",
                     {"Courant", wxDateTime::Today().FormatISODate(), "D", "1250", "Boulangerie", "Alimentation", "",
                      "", "", ""},
                     ordinals);
    }
    frame = new Accounts(nullptr, 10005, "Ravelund");
    frame->StartUp();
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    // The previous exercise, as the year change would have left it.
    ASSERT_TRUE(wxCopyFile(annualFile, previousFile));
    // The file was copied after the program had started, so it is added to the list by hand. It
    // goes last although its exercise is earlier; the averages below still need it read first.
    wxArrayString files = frame->TheBooks().Bases().AnnualBaseFiles();
    files.push_back(previousFile);
    frame->TheBooks().Bases().SetBaseFiles(files);
    // Tells the passes apart: 0 is the previous exercise, 1 the current one. The date and the cost
    // below both follow from it.
    int exercise = 0;
    for (const wxString& file : {previousFile, annualFile}) {
        wxSQLite3Database annual;
        annual.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The copy keeps none of this year's transactions: the previous exercise holds only its own dates.
        if (exercise == 0) {
            // Dates are stored as ISO text, year first, so comparing them as text is comparing
            // them in time.
            wxSQLite3Statement drop = annual.PrepareStatement("DELETE FROM Mouvements WHERE DateOperation > ?");
            drop.Bind(1, wxString::Format("%d-12-31", year - 1));
            drop.ExecuteUpdate();
        }
        wxSQLite3Statement insert = annual.PrepareStatement(
            "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,"
            "Categorie,Rapprochement,Note) VALUES ('Bourse',?,'Buy','ACME',10,?,500,100.0,'Investment','','')");
        insert.Bind(1, wxString::Format("%d-02-01", year - 1 + exercise));
        // Gives the averages expected below: (1000.00 + 5.00) / 10 = 100.50, then (1005.00 +
        // 1205.00) / 20 = 110.50. The second figure needs both bases.
        insert.Bind(2, exercise == 0 ? 100000 : 120000);
        insert.ExecuteUpdate();
        ++exercise;
    }

    // The average takes the decimal mark of the preference, as the program's other figures do.
    const std::pair<bool, std::vector<wxString>> marks[] = {{false, {"100.500000", "110.500000"}},
                                                            {true, {"100,500000", "110,500000"}}};
    for (const auto& [comma, expected] : marks) {
        SCOPED_TRACE(comma ? "comma" : "point");
        // Changed in the running program, with no restart between the passes, so the history must
        // take up the preference each time it opens.
        ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.commaSeparator = comma; });
        wxArrayString offered;
        // Both actors are in place before the menu item is chosen, because the command opens its
        // two dialogs one after the other and has ended when the checks below are made.
        ModalActor<ChoixCompte> chooser([&](ChoixCompte& picker) {
            offered = PickerList(picker)->GetStrings();
            // A double click on the row accepts it.
            EXPECT_TRUE(DoubleClickListBoxItem(PickerList(picker), 0));
        }, 100, kWaitDeadlineMs / 50);
        std::vector<wxString> averages;
        std::unique_ptr<ModalActor<SharesAccountHistory>> history;
        // The history opens once the chooser has ended: its actor waits for it.
        history = std::make_unique<ModalActor<SharesAccountHistory>>([&](SharesAccountHistory& shown) {
            ProcessPendingEvents();
            averages = GridColumn(SharesHistoryParts(shown).Grid(), kHistoryAverageColumn);
            SaveWindowPng(&shown, "shares_history_command");
            shown.EndModal(wxID_OK);
        }, 100, kWaitDeadlineMs / 50);
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_HISTORY));
        EXPECT_TRUE(chooser.Acted());
        EXPECT_TRUE(history->Acted());
        // Courant is a checking account and must not be offered. Row 0, the one double-clicked, is
        // the choice of all the accounts.
        EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()),
                  (std::vector<wxString>{wxGetTranslation("All stock accounts"), "Bourse"}));
        EXPECT_EQ(averages, expected);
    }
}

} // namespace
