// The shares portfolio as a person opens it from the menu after a first start, in English and in
// French, on large holdings: each figure the one worked out here, the totals the sums of the rows
// shown, every text whole in its cell, and every column, the last one too, inside the window or
// brought there by its scroll bar; on small holdings, every column inside at once.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "securities/RapportPortefeuille.h"
#include "securities/securities_window_support.h"
#include "store/movement_rows.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShot.h"
#include "support/PortfolioParts.h"

namespace {

// Cents of a figure as shown ("-1234,56").
int64_t CentsShown(wxString text)
{
    text.Replace(",", "");
    long long cents = 0;
    return text.ToLongLong(&cents) ? cents : INT64_MIN;
}

class PortfolioFit : public SeededBookTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        if (!WindowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through scripts/own-display.sh --window-manager)";
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        // The pages come through a real browser, which a busy machine may take longer than the
        // program's 20 s a share to start: it would give the shares up and fill the report without
        // their figures. The test waits for the pages, however long they take.
        wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "600");
    }
    void TearDown() override
    {
        SeededBookTest::TearDown();
        // After the frame, whose own locale was made over this one: wx restores locales in turn.
        shownLanguage.locale.reset();
        languageScope.reset();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
    }

    // Waits until the report has its figures, or has given up and says why: the failure then names
    // what the report said rather than empty cells.
    static void AwaitFilled(RapportPortefeuille& dialog)
    {
        ASSERT_TRUE(WaitFor([&] { return dialog.Filled() || !dialog.Message().empty(); }, 600000))
            << "the report neither filled nor said why";
        ASSERT_TRUE(dialog.Filled()) << dialog.Message();
        ProcessPendingEvents();
        const wxString status = PortfolioParts(dialog).Status()->GetLabel();
        const wxString missing =
            wxGetTranslation("Not recorded: no quote or no exchange rate for %s").BeforeFirst('%');
        ASSERT_FALSE(status.StartsWith(missing)) << status;
    }

    std::optional<InterfaceLanguageScope> languageScope;
    InterfaceLanguage shownLanguage;

    // A first start, a stocks account holding the shares (the values of an INSERT INTO Titres), and
    // the program started again, showing its checking account.
    void StartOnShares(const char* shares)
    {
        {
            wxSQLite3Database annual, general;
            StartFirstOnStocks(annual, general);
            general.ExecuteUpdate(wxString("INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, "
                                           "NombrePamp, PAMP) VALUES ") + shares);
            annual.Close();
            general.Close();
            frame = nullptr;
        }
        StartAgainShown();
        // A person waits for the window to show its account before going to the menus.
        ASSERT_TRUE(WaitFor([&] { return List() && List()->GetItemCount() > 0; }));
        ASSERT_TRUE(WaitPainted(frame));
    }

    // A column's right edge, as the grid shows it now, inside the grid's visible area.
    static bool ColumnInside(wxGrid* grid, int column)
    {
        const wxRect cell = grid->CellToRect(0, column);
        int left = 0, right = 0, y = 0;
        grid->CalcScrolledPosition(cell.GetLeft(), 0, &left, &y);
        grid->CalcScrolledPosition(cell.GetRight(), 0, &right, &y);
        return left >= 0 && right < grid->GetGridWindow()->GetClientSize().x;
    }
};

TEST_P(PortfolioFit, FiguresWholeAndEveryColumnWithinReach)
{
    InterfaceLanguageScope language(GetParam());
    // The quote pages give 45,67 EUR, 1234,50 USD and 1234,50 EUR, and 0,9234 EUR per USD.
    StartOnShares("('ALPHA BETA', 'Euronext', 'FR0000000001', '', 'EUR', 99999, 99999, '40.000000'), "
                  "('GAMMA', 'NYSE', '', 'XYZ:US', 'USD', 999999, 999999, '1000.000000'), "
                  "('DELTA', 'Euronext', 'FR0000000004', '', 'EUR', 999999, 999999, '99999.5')");

    // By hand: count x quote, its cost count x unit cost, in euros at the page's rate.
    const struct {
        const char* share;
        const char* value;
        const char* converted;
        const char* profitOrLoss;
    } rows[] = {
        // 99 999 x 45,67; 99 999 x (45,67 - 40)
        {"ALPHA BETA", "4566954,33", "4566954,33", "566994,33"},
        // 999 999 x 1234,50 $; x 0,9234 = 1 139 936 160,0627; (1 234 498 765,50 - 999 999 000) x 0,9234
        {"GAMMA", "1234498765,50", "1139936160,06", "216537083,46"},
        // 999 999 x 1234,50 - 999 999 x 99 999,5
        {"DELTA", "1234498765,50", "1234498765,50", "-98764901235,00"},
    };
    MessageAnswers answers;
    bool checked = false;
    WhenShown<RapportPortefeuille> report([&](RapportPortefeuille& dialog) {
        ASSERT_NO_FATAL_FAILURE(AwaitFilled(dialog));
        wxGrid* grid = PortfolioParts(dialog).Grid();
        ASSERT_EQ(grid->GetNumberRows(), 4);
        int64_t converted = 0, profitOrLoss = 0;
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(rows[row].share);
            EXPECT_EQ(grid->GetCellValue(row, RapportPortefeuille::Share), rows[row].share);
            EXPECT_EQ(grid->GetCellValue(row, RapportPortefeuille::Value), rows[row].value);
            EXPECT_EQ(grid->GetCellValue(row, RapportPortefeuille::Converted), rows[row].converted);
            EXPECT_EQ(grid->GetCellValue(row, RapportPortefeuille::ProfitOrLoss), rows[row].profitOrLoss);
            converted += CentsShown(rows[row].converted);
            profitOrLoss += CentsShown(rows[row].profitOrLoss);
        }
        // The totals are the sums of the rows above them, to the cent.
        EXPECT_EQ(converted, 237900187989);
        EXPECT_EQ(profitOrLoss, -9854779715721);
        EXPECT_EQ(CentsShown(grid->GetCellValue(3, RapportPortefeuille::Converted)), converted);
        EXPECT_EQ(CentsShown(grid->GetCellValue(3, RapportPortefeuille::ProfitOrLoss)), profitOrLoss);

        // Every text whole in its cell and the window on the screen.
        ASSERT_TRUE(WaitPainted(&dialog));
        // Judged once the window manager has placed and sized the window.
        WaitFor([&] { return FitReport(&dialog, "portfolio").empty(); });
        EXPECT_EQ(FitReport(&dialog, "portfolio"), "");
        const int last = RapportPortefeuille::ColumnCount - 1;
        // Where these figures make the grid wider than the screen, even with the long headings on two
        // lines, its scroll bar brings the last columns, the totals under them, inside the window.
        if (!ColumnInside(grid, last)) {
            wxWindow* cells = grid->GetGridWindow();
            EXPECT_TRUE(TurnWheelAt(cells, wxPoint(cells->GetClientSize().x / 2, 10), 40, true));
            EXPECT_TRUE(WaitFor([&] { return ColumnInside(grid, last); }));
        }
        for (int column = RapportPortefeuille::Value; column <= last; ++column)
            EXPECT_TRUE(ColumnInside(grid, column)) << column;
        // The grid within the window.
        EXPECT_LE(grid->GetPosition().x + grid->GetSize().x, dialog.GetClientSize().x);
        SaveWindowPng(&dialog, wxString("portfolio_fit_scrolled_") + GetParam());
        checked = true;
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
    EXPECT_TRUE(report.Acted());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(answers.messages.empty());
}

// A small portfolio opens with every column in the window, its last figure whole, in English and in
// French, where the long headings go on two lines rather than push the last column out.
TEST_P(PortfolioFit, ASmallPortfolioShowsEveryColumnAtOnce)
{
    languageScope.emplace(GetParam());
    shownLanguage = SetUpInterfaceLanguage(
        RAVELUND_PROGRAM_DIR, std::string(GetParam()) == "C" ? wxLANGUAGE_ENGLISH : wxLANGUAGE_FRENCH);
    // 48 shares at the page's 45,67 EUR: 2192,16, bought at 40: 272,16 gained.
    StartOnShares("('ALPHA BETA', 'Euronext', 'FR0000000001', '', 'EUR', 48, 48, '40.000000')");
    MessageAnswers answers;
    bool checked = false;
    WhenShown<RapportPortefeuille> report([&](RapportPortefeuille& dialog) {
        ASSERT_NO_FATAL_FAILURE(AwaitFilled(dialog));
        wxGrid* grid = PortfolioParts(dialog).Grid();
        EXPECT_EQ(grid->GetCellValue(0, RapportPortefeuille::Converted), "2192,16");
        EXPECT_EQ(grid->GetCellValue(0, RapportPortefeuille::ProfitOrLoss), "272,16");
        ASSERT_TRUE(WaitPainted(&dialog));
        WaitFor([&] { return FitReport(&dialog, "portfolio").empty(); });
        EXPECT_EQ(FitReport(&dialog, "portfolio"), "");
        // Unscrolled, the last column is inside the window.
        for (int column = 0; column < RapportPortefeuille::ColumnCount; ++column)
            EXPECT_TRUE(ColumnInside(grid, column)) << column;
        SaveWindowPng(&dialog, wxString("portfolio_small_") + GetParam());
        checked = true;
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
    EXPECT_TRUE(report.Acted());
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, PortfolioFit, ::testing::Values("C", "fr_FR.UTF-8"));

} // namespace
