// The shares held shown at one figure in every window a person opens, in English and in French:
// the global report's share line and shares total, the instant report its click opens, the
// portfolio, and the portfolio printed through GTK's dialog to a PDF, whose two-line column heads
// stand above its first row and whose every figure and date is whole.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "reports/GlobalReport.h"
#include "securities/RapportPortefeuille.h"
#include "securities/SharesInstantReport.h"
#include "store/movement_rows.h"
#include "view/print_layout.h"
#include "support/BooksOnDisk.h"
#include "support/GtkPrintToPdf.h"
#include "support/InterfaceLanguageScope.h"
#include "support/MessageBoxes.h"
#include "support/ModalWatch.h"
#include "support/PortfolioParts.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/SharesListParts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

wxString QuoteSites(const char* site)
{
    return "file://" + wxString(RAVELUND_TESTS_DIR) + "/securities/data/sites/" + site;
}

// Five shares of long accented names quoted in euros on the general site's pages (quotes/LONGn:US).
// By hand, each value cut to the cent: 999 999 x 99 999,99 = 99 999 890 000,01; 3 x 12,345 =
// 37,035; 7 x 0,295 = 2,065; 1 x 0,29; 999 999 x 15,125 = 15 124 984,875. Their sum as shown is
// 100 015 015 024,26; their unrounded sum would cut to ,27.
struct LongShare {
    const char* name;
    const char* code;
    int32_t count;
    const char* shown;
};
const LongShare kShares[] = {
    {"Compagnie Générale des Établissements Thermiques", "LONG1:US", 999999, "99999890000,01"},
    {"Société Européenne d'Équipements Hydrauliques SA", "LONG2:US", 3, "37,03"},
    {"Crédit Agricole Mutuel de l'Île-de-France Réuni", "LONG3:US", 7, "2,06"},
    {"Fédération Française des Coopératives Laitières", "LONG4:US", 1, "0,29"},
    {"Électricité Générale des Pyrénées Orientales SA", "LONG5:US", 999999, "15124984,87"},
};
const wxString kWhole = "100015015024,26";

class ShareFigures : public SeededBookTest, public ::testing::WithParamInterface<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // Only GTK's file printer: no print server is waited for.
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    }
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", QuoteSites("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", QuoteSites("quotes"));
        language.emplace(GetParam());
    }
    void TearDown() override
    {
        SeededBookTest::TearDown();
        language.reset();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }

    // A first start, a stocks account holding the five shares, and the program started again.
    void StartOnLongShares()
    {
        {
            wxSQLite3Database annual, general;
            StartFirstOnStocks(annual, general);
            for (const LongShare& share : kShares) {
                wxSQLite3Statement insert = general.PrepareStatement(
                    "INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, PAMP) "
                    "VALUES (?, 'NYSE', '', ?, 'EUR', ?, ?, '1.000000')");
                insert.Bind(1, wxString::FromUTF8(share.name));
                insert.Bind(2, share.code);
                insert.Bind(3, share.count);
                insert.Bind(4, share.count);
                insert.ExecuteUpdate();
            }
            // A weighted average cost as wide as its column's head allows on screen, beside a name
            // longer than any page holds.
            wxSQLite3Statement longer = general.PrepareStatement(
                "UPDATE Titres SET PAMP = '99999.500000', Nom = ? WHERE CodeExch = 'LONG4:US'");
            longer.Bind(1, wxString::FromUTF8("Fédération Française des Coopératives Laitières, Fromagères et "
                                              "Beurrières des Régions de l'Ouest et du Centre Réunies SA"));
            longer.ExecuteUpdate();
            annual.Close();
            general.Close();
            frame = nullptr;
        }
        StartAgainShown();
        ASSERT_TRUE(WaitFor([&] { return List() && List()->GetItemCount() > 0; }));
        ChangeBooksPreferences(frame->TheBooks(), [](ChosenPreferences& chosen) {
            chosen.principalCurrency = "EUR";
            chosen.displayPageSetupDialog = false;
        });
    }

    std::optional<InterfaceLanguageScope> language;
};

TEST_P(ShareFigures, TheGlobalReportsShareLineIsTheInstantReportsTotal)
{
    StartOnLongShares();
    wxString shareValues = wxGetTranslation("Share values M*ontant (D*evise)");
    shareValues.Replace("M*ontant", kWhole);
    shareValues.Replace("D*evise", "EUR");
    wxString sharesTotal = wxGetTranslation("Total shares (*)");
    sharesTotal.Replace("*", "EUR");

    MessageAnswers answers;
    wxString lineValue, totalValue, instantTotal;
    std::vector<wxString> instantRows;
    WhenShown<GlobalReport> report([&](GlobalReport& dialog) {
        ASSERT_TRUE(WaitFor([&] { return dialog.Completed(); }, 60000));
        ProcessPendingEvents();
        wxGrid* grid = GlobalReportParts(dialog).Grid();
        int shareLine = -1;
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            if (grid->GetCellValue(row, 0) == shareValues) {
                shareLine = row;
                lineValue = grid->GetCellValue(row, 1);
            }
            if (grid->GetCellValue(row, 0) == sharesTotal)
                totalValue = grid->GetCellValue(row, 1);
        }
        ASSERT_NE(shareLine, -1) << shareValues;
        SaveWindowPng(&dialog, wxString("share_figures_global_") + GetParam());
        WhenShown<SharesInstantReport> instant([&](SharesInstantReport& window) {
            const wxGrid* shown = InstantSharesParts(window).Grid();
            ASSERT_TRUE(WaitFor([&] { return shown->GetNumberRows() == static_cast<int>(std::size(kShares)) + 1; }));
            for (int row = 0; row < static_cast<int>(std::size(kShares)); ++row)
                instantRows.push_back(shown->GetCellValue(row, 7));
            EXPECT_EQ(shown->GetCellValue(static_cast<int>(std::size(kShares)), 0), wxGetTranslation("Total"));
            instantTotal = shown->GetCellValue(static_cast<int>(std::size(kShares)), 7);
            SaveWindowPng(&window, wxString("share_figures_instant_") + GetParam());
        });
        EXPECT_TRUE(ClickGridCell(grid, shareLine, 0));
        EXPECT_TRUE(instant.Acted());
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_GLOBAL_REPORT));
    EXPECT_TRUE(report.Acted());
    ASSERT_EQ(instantRows.size(), std::size(kShares));
    for (size_t i = 0; i < std::size(kShares); ++i)
        EXPECT_EQ(instantRows[i], kShares[i].shown) << kShares[i].name;
    EXPECT_EQ(lineValue, kWhole);
    EXPECT_EQ(totalValue, kWhole);
    EXPECT_EQ(instantTotal, kWhole);
    EXPECT_TRUE(answers.messages.empty());
}

// The portfolio's total is the same figure, and its printout, read back from the PDF GTK's file
// printer wrote, holds each row's figure and the total, its column heads (two lines where the
// screen breaks them) all above its first row.
TEST_P(ShareFigures, ThePortfolioAndItsPrintoutShowTheSameTotalUnderAWholeHeading)
{
    StartOnLongShares();
    const wxString printer = FilePrinterName();
    ASSERT_FALSE(printer.empty()) << "GTK offers no file printer";
    wxFileName::Mkdir(RAVELUND_TEST_OUTPUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path =
        wxFileName(RAVELUND_TEST_OUTPUT_DIR, wxString("share_figures_portfolio_") + GetParam() + ".pdf").GetFullPath();
    if (wxFileExists(path))
        wxRemoveFile(path);

    MessageAnswers answers;
    wxString total;
    wxArrayString headings;
    std::vector<wxString> whole; // every figure, code and date of the grid
    bool printed = false;
    WhenShown<RapportPortefeuille> report([&](RapportPortefeuille& dialog) {
        ASSERT_TRUE(WaitFor([&] { return dialog.Filled(); }, 60000));
        ProcessPendingEvents();
        wxGrid* grid = PortfolioParts(dialog).Grid();
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(std::size(kShares)) + 1);
        for (int row = 0; row < static_cast<int>(std::size(kShares)); ++row)
            EXPECT_EQ(grid->GetCellValue(row, RapportPortefeuille::Converted), kShares[row].shown) << row;
        total = grid->GetCellValue(static_cast<int>(std::size(kShares)), RapportPortefeuille::Converted);
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
            headings.push_back(grid->GetColLabelValue(column));
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                if (grid->GetColSize(column) > 0 && IsWholePrintText(grid->GetCellValue(row, column)))
                    whole.push_back(grid->GetCellValue(row, column));
        }
        SaveWindowPng(&dialog, wxString("share_figures_portfolio_") + GetParam());
        AnswerPrintDialog answer(printer, path);
        EXPECT_TRUE(PressButton(PortfolioParts(dialog).Print()));
        EXPECT_TRUE(WaitFor([&] { return answer.Answered() && wxFileExists(path); }, 30000));
        printed = answer.Answered();
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
    EXPECT_TRUE(report.Acted());
    EXPECT_EQ(total, kWhole);
    ASSERT_TRUE(printed);
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(path) && !PdfText(path).empty(); }, 30000)) << path;
    EXPECT_TRUE(answers.messages.empty());

    // The screen breaks some heads over two lines, or this shows nothing.
    EXPECT_TRUE(std::any_of(headings.begin(), headings.end(), [](const wxString& h) { return h.Contains("\n"); }))
        << wxJoin(headings, '|');
    const wxString text = PdfText(path);
    for (const LongShare& share : kShares)
        EXPECT_NE(text.Find(share.shown), wxNOT_FOUND) << share.shown << "\n" << text;
    EXPECT_NE(text.Find(kWhole), wxNOT_FOUND) << text;
    // Every figure and date on paper as on screen, none cut: the names give up their room first.
    ASSERT_GT(whole.size(), 3 * std::size(kShares)) << wxJoin(headings, '|');
    for (const wxString& cell : whole)
        EXPECT_NE(text.Find(cell), wxNOT_FOUND) << "'" << cell << "' not whole\n" << text;

    // Every line of every head stands above the first row: none is printed over it. (A head wider
    // than its column at the smallest print size is shortened with a mark, as a cell is: the word
    // then stands above the row shortened.)
    const PdfPage page = PdfFirstPage(path);
    // The first row's name, whole or shortened.
    const PdfWord* firstRow = nullptr;
    for (const PdfWord& word : page.words)
        if (!firstRow && word.text.StartsWith("Compagnie"))
            firstRow = &word;
    ASSERT_NE(firstRow, nullptr) << text;
    for (const wxString& heading : headings) {
        for (const wxString& word : wxSplit(wxString(heading).Trim(), ' ', '\0')) {
            for (const wxString& part : wxSplit(word, '\n', '\0')) {
                if (part.empty())
                    continue;
                bool above = false;
                for (const PdfWord& printedWord : page.words) {
                    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
                    const bool same = printedWord.text == part ||
                                      (printedWord.text.EndsWith(ellipsis) &&
                                       part.StartsWith(printedWord.text.Left(printedWord.text.length() - 1)));
                    if (!same || printedWord.yMin > firstRow->yMax)
                        continue;
                    EXPECT_LE(printedWord.yMax, firstRow->yMin + 0.5) << "'" << part << "' over the first row";
                    above = true;
                }
                EXPECT_TRUE(above) << "'" << part << "' not printed above the rows\n" << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishAndFrench, ShareFigures, ::testing::Values("C", "fr_FR.UTF-8"));

} // namespace
