// The reports on screen, from the Reports menu of a frame over a data folder with a year of
// transactions: the table by category, by third party and by budget, its level of details, its
// scrolling, and a click on an amount that lists the transactions behind it.
#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/wxsqlite3.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "actions/DetailDesOperations.h"
#include "support/ListWindowParts.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "app/Accounts.h"
#include "support/BooksOnDisk.h"
#include "reports/Report.h"
#include "reports/ReportParameters.h"
#include "reports/SubScrolledWindow.h"
#include "reports/report_balances.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"
#include "support/ReportChoiceParts.h"
#include "support/WindowParts.h"
#include "store/program_clock.h"

namespace {

// What is on screen in a window's rectangle, once the window has painted afresh.
wxImage ScreenImage(wxWindow* window)
{
    bool painted = false;
    const auto paint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, paint);
    window->Refresh();
    const bool shown = WaitFor([&] { return painted; });
    window->Unbind(wxEVT_PAINT, paint);
    if (!shown)
        return wxImage();
    const wxRect rect = window->GetScreenRect();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf)
        return wxImage();
    wxImage image(rect.width, rect.height);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// Pixels in a band of an image whose colour is near the given one.
int CountNear(const wxImage& image, const wxRect& band, unsigned char r, unsigned char g, unsigned char b)
{
    int count = 0;
    const wxRect inside = band.Intersect(wxRect(image.GetSize()));
    for (int y = inside.y; y < inside.GetBottom(); ++y)
        for (int x = inside.x; x < inside.GetRight(); ++x)
            if (std::abs(image.GetRed(x, y) - r) < 30 && std::abs(image.GetGreen(x, y) - g) < 30 &&
                std::abs(image.GetBlue(x, y) - b) < 30)
                ++count;
    return count;
}

// The report parameters answered with a choice, or cancelled.
AnswerDialog<ReportParameters> AnswerParameters(bool ok = true, const char* shot = nullptr)
{
    return AnswerDialog<ReportParameters>([ok, shot](ReportParameters* dialog) -> int {
        if (shot) {
            dialog->TransferDataToWindow();
            dialog->Show();
            SaveWindowPng(dialog, shot);
            dialog->Hide();
        }
        if (!ok)
            return wxID_CANCEL;
        dialog->Result().accountsChoice = SelectAll();
        dialog->Result().tiersChoice = SelectAll();
        dialog->Result().categoriesChoice = SelectAll();
        return wxID_OK;
    });
}

// The report parameters answered with a choice of accounts, every category.
AnswerDialog<ReportParameters> AnswerAccounts(const ReportSelection& accounts)
{
    return AnswerDialog<ReportParameters>([accounts](ReportParameters* dialog) {
        dialog->Result().accountsChoice = accounts;
        dialog->Result().tiersChoice = SelectAll();
        dialog->Result().categoriesChoice = SelectAll();
        return wxID_OK;
    });
}

// A person at the screen: acts on the modal dialog on top from inside its modal loop, as it comes.
class ModalUser {
public:
    std::function<void(ReportParameters&)> onParameters;
    std::function<void(DetailDesOperations&)> onList;

    ModalUser()
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.Start(50);
    }

private:
    void Look()
    {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* parameters = dynamic_cast<ReportParameters*>(top); parameters && parameters->IsModal()) {
                timer_.Stop();
                ProcessPendingEvents();
                if (onParameters)
                    onParameters(*parameters);
                if (parameters->IsModal())
                    parameters->EndModal(wxID_CANCEL);
                timer_.Start(50);
                return;
            }
            if (auto* list = dynamic_cast<DetailDesOperations*>(top); list && list->IsModal()) {
                if (ListOf(*list)->GetItemCount() == 0)
                    return; // filled 200 ms after it shows
                timer_.Stop();
                ProcessPendingEvents();
                if (onList)
                    onList(*list);
                if (list->IsModal())
                    list->EndModal(wxID_OK);
                timer_.Start(50);
                return;
            }
        }
    }

    wxTimer timer_;
};


class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousClock = SetProgramClock([] { return Day(2025, 6, 15); });
        previousOpener = SetReportDetailOpener(
            [this](wxWindow*, const ReportDrillDown& drill, const ReportDetailContext&) { opened.push_back(drill); });
    }
    void TearDown() override
    {
        SetReportDetailOpener(previousOpener);
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
    }

    void Start(int startMonth = 1)
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking", startMonth);
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
    }

    void Book(const wxString& date, const char* direction, int cents, const wxString& thirdParty,
              const wxString& category)
    {
        SeedMovementOnDisk(frame, {"Courant", date, direction, std::to_string(cents).c_str(), thirdParty.utf8_str(),
                                   category.utf8_str(), "", "", "", "", "Card"});
        AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(), {category}, {thirdParty});
        frame->Reports().m_monthColumnWidth = 0; // measured again for the new names
    }

    // A year of transactions of the calendar exercise 2025.
    void BookAYear()
    {
        const char* mains[] = {"Food", "Car", "Salary", "Leisure", "Housing"};
        for (int month = 1; month <= 12; ++month) {
            const wxString day = wxString::Format("2025-%02d-", month);
            Book(day + "03", "C", 250000, "Employer", "Salary");
            Book(day + "05", "D", 12000 + month * 100, "Grocer", "Food");
            Book(day + "07", "D", 4550, "Bistro", "Food:Restaurant");
            Book(day + "09", "D", 6000, "Garage", "Car:Fuel");
            Book(day + "11", "D", 80000, "Landlord", "Housing");
            if (month % 3 == 0)
                Book(day + "15", "D", 2500, "Cinema", "Leisure:Cinema");
            Book(day + "20", "D", 1999, "O'Brien", mains[month % 5]);
        }
    }

    void Command(int id) { EXPECT_TRUE(ChooseMenuItem(frame, id)); }

    // The report window once its table is built; null when none came.
    Report* OpenedReport()
    {
        const auto opened = [this] { return dynamic_cast<Report*>(frame->Reports().m_reportWindow.get()); };
        WaitFor([&] { return !opened() || opened()->Table(); });
        Report* report = opened();
        return report && report->Table() ? report : nullptr;
    }

    Report* ReportByCategory(const char* shot = nullptr)
    {
        wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_CATEGORY), AnswerParameters(true, shot));
        return OpenedReport();
    }

    // The part of a table's part on the screen that no scroll bar of the table covers: GTK lays its
    // scroll bars over the table's edges.
    static wxRect Uncovered(SubScrolledWindow* table, wxWindow* part)
    {
        wxRect free = part->GetScreenRect();
        GtkWidget* outer = table->GetHandle();
        if (!GTK_IS_SCROLLED_WINDOW(outer))
            return free;
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(outer);
        for (GtkWidget* bar : {gtk_scrolled_window_get_hscrollbar(scrolled), gtk_scrolled_window_get_vscrollbar(scrolled)}) {
            if (!bar || !gtk_widget_get_mapped(bar))
                continue;
            GtkWidget* top = gtk_widget_get_toplevel(bar);
            int x = 0, y = 0, originX = 0, originY = 0;
            if (!gtk_widget_translate_coordinates(bar, top, 0, 0, &x, &y))
                continue;
            gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
            if (bar == gtk_scrolled_window_get_hscrollbar(scrolled))
                free.height = std::min(free.height, originY + y - free.y);
            else
                free.width = std::min(free.width, originX + x - free.x);
        }
        return free;
    }

    // A real click at a point of the whole table (the row labels' x does not scroll), once the mouse
    // wheel over the canvas has brought it into the part's shown area, as a person scrolls to it.
    // Returns once the part has received the click.
    static bool ClickTable(SubScrolledWindow* table, wxWindow* part, const wxPoint& at)
    {
        const bool canvas = part == table->Canvas();
        const auto shownAt = [&] {
            const wxPoint scrolled = table->CalcScrolledPosition(at);
            return wxPoint(canvas ? scrolled.x : at.x, scrolled.y);
        };
        const auto shownArea = [&] {
            wxRect free = Uncovered(table, part);
            free.SetPosition(part->ScreenToClient(free.GetPosition()));
            return free;
        };
        // The window just opened may still be laid out: a person waits for the table to show.
        if (!WaitClickable(part) || !WaitFor([&] {
                const wxRect canvas = table->Canvas()->GetRect();
                return wxSize(canvas.GetRight() + 1, canvas.GetBottom() + 1) == table->GetClientSize();
            })) {
            ADD_FAILURE() << "the table is not laid out";
            return false;
        }
        const wxPoint wheelSpot = MiddleOf(wxRect(table->Canvas()->GetClientSize()));
        while (!shownArea().Contains(shownAt())) {
            const wxRect area = shownArea();
            const wxPoint now = shownAt();
            const bool sideways = now.x < area.x || now.x > area.GetRight();
            const int notch = sideways ? (now.x < area.x ? -1 : 1) : (now.y < area.y ? -1 : 1);
            const wxPoint start = table->GetViewStart();
            if (!TurnWheelAt(table->Canvas(), wheelSpot, notch, sideways) ||
                !WaitFor([&] { return table->GetViewStart() != start || shownArea().Contains(shownAt()); })) {
                ADD_FAILURE() << "the wheel did not scroll the table to " << at.x << "," << at.y << " (at "
                              << shownAt().x << "," << shownAt().y << " of " << area.width << "x" << area.height
                              << " shown)";
                return false;
            }
        }
        const int before = MouseReleasesSeen();
        return ClickControlAt(part, shownAt()) && WaitFor([&] { return MouseReleasesSeen() > before; });
    }

    ProgramClock previousClock;
    ReportDetailOpener previousOpener;
    std::vector<ReportDrillDown> opened;
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(ReportWindow, ByCategoryShowsSubCategoriesGreyAndSwitchesTheLevelOfDetails)
{
    Start();
    BookAYear();
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    SubScrolledWindow* table = report->Table();
    const ReportState& state = report->State();
    const ReportTableLayout& layout = report->Layout();
    ASSERT_EQ(state.categories.rowLabels.Index("Food:Restaurant"), 3); // Car, Car:Fuel, Food, Food:Restaurant, ...
    EXPECT_EQ(report->GetId(), Report::ID_REPORT);
    SaveWindowPng(report, "report_by_category");
    // Everything fits on a 1280x1024 screen.
    EXPECT_LE(report->GetSize().x, 1280);
    EXPECT_LE(report->GetSize().y, 1024);

    // Exercise amounts: main rows blue, sub-category rows grey.
    const wxImage labels = ScreenImage(table->RowLabels());
    const int h = layout.rowHeight;
    const wxRect exercise(layout.cornerWidth - layout.columnWidth, 0, layout.columnWidth, h);
    EXPECT_GT(CountNear(labels, wxRect(exercise.x, 2 * h, exercise.width, h), 0, 0, 255), 0) << "Food in blue";
    EXPECT_EQ(CountNear(labels, wxRect(exercise.x, 2 * h, exercise.width, h), 120, 120, 120), 0);
    EXPECT_GT(CountNear(labels, wxRect(exercise.x, 3 * h, exercise.width, h), 120, 120, 120), 0) << "Restaurant in grey";
    EXPECT_EQ(CountNear(labels, wxRect(exercise.x, 3 * h, exercise.width, h), 0, 0, 255), 0);

    // A click on a name: main categories only, and the table back at its top-left.
    table->Scroll(2, 1);
    ProcessPendingEvents();
    ASSERT_TRUE(ClickTable(table, table->RowLabels(), wxPoint(10, h + 5)));
    EXPECT_TRUE(WaitFor([&] { return table->GetViewStart() == wxPoint(0, 0); }));
    EXPECT_FALSE(state.showSubcategories);
    EXPECT_EQ(state.categories.rowCount, static_cast<int>(state.categories.mainCategories.size()));
    EXPECT_EQ(table->GetViewStart(), wxPoint(0, 0));
    SaveWindowPng(report, "report_by_category_main_only");
    const wxImage mains = ScreenImage(table->RowLabels());
    EXPECT_EQ(CountNear(mains, wxRect(exercise.x, 0, exercise.width, state.categories.rowCount * h), 120, 120, 120), 0)
        << "no grey amount left";
    ASSERT_TRUE(ClickTable(table, table->RowLabels(), wxPoint(10, 5)));
    EXPECT_TRUE(WaitFor([&] { return state.showSubcategories; }));
    EXPECT_EQ(state.categories.rowCount, static_cast<int>(state.categories.rowLabels.size()));
    EXPECT_EQ(table->RowLabels()->GetSize().x, layout.cornerWidth);
}

TEST_F(ReportWindow, ScrollingMovesTheLabelsWithTheCanvasNeverTheCorner)
{
    Start();
    BookAYear();
    // Wide enough columns that the year does not fit: the table scrolls sideways.
    frame->Reports().m_monthColumnWidth = 0;
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    SubScrolledWindow* table = report->Table();
    table->SetSize(wxSize(table->GetSize().x / 2, table->GetSize().y / 2));
    report->SetClientSize(table->GetSize());
    ProcessPendingEvents();
    // The overlay scrollbars of the table may show over the labels' far edges: those are left out.
    const auto shot = [&] {
        const wxImage columns = ScreenImage(table->ColumnLabels());
        const wxImage rows = ScreenImage(table->RowLabels());
        return std::vector<wxImage>{ScreenImage(table->Corner()),
                                    columns.GetSubImage(wxRect(0, 0, columns.GetWidth() - 20, columns.GetHeight())),
                                    rows.GetSubImage(wxRect(0, 0, rows.GetWidth(), rows.GetHeight() - 20))};
    };
    const std::vector<wxImage> start = shot();
    table->Scroll(3, 0);
    const std::vector<wxImage> sideways = shot();
    SaveWindowPng(report, "report_scrolled_sideways");
    EXPECT_TRUE(SameImage(start[0], sideways[0])) << "corner";
    EXPECT_FALSE(SameImage(start[1], sideways[1])) << "column labels";
    EXPECT_TRUE(SameImage(start[2], sideways[2])) << "row labels";
    table->Scroll(3, 2);
    const std::vector<wxImage> down = shot();
    SaveWindowPng(report, "report_scrolled_down");
    EXPECT_TRUE(SameImage(start[0], down[0])) << "corner";
    EXPECT_TRUE(SameImage(sideways[1], down[1])) << "column labels";
    EXPECT_FALSE(SameImage(sideways[2], down[2])) << "row labels";
}

TEST_F(ReportWindow, MonthCellAndExerciseColumnListTheirTransactions)
{
    Start();
    BookAYear();
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    SubScrolledWindow* table = report->Table();
    const ReportTableLayout& layout = report->Layout();
    const ReportState& state = report->State();
    const int food = state.categories.rowLabels.Index("Food");
    const int w = layout.columnWidth, h = layout.rowHeight;

    // March of Food, with the table scrolled one row down: the row under the pointer counts.
    table->SetSize(wxSize(table->GetSize().x, table->GetSize().y / 2));
    report->SetClientSize(table->GetSize());
    // The pointer is placed on the screen: the window's new size must be there first.
    ASSERT_TRUE(WaitFor([&] {
        const wxRect canvas = table->Canvas()->GetRect();
        return report->GetClientSize() == table->GetSize() &&
               wxSize(canvas.GetRight() + 1, canvas.GetBottom() + 1) == table->GetClientSize();
    }));
    // A size event still on its way may bring the view back to the top: the row is scrolled
    // until it stays there once the queued events have run.
    ASSERT_TRUE(WaitFor([&] {
        table->Scroll(0, 1);
        ProcessPendingEvents();
        return table->GetViewStart() == wxPoint(0, 1);
    }));
    ASSERT_TRUE(ClickTable(table, table->Canvas(), wxPoint(2 * w + 3, food * h + 3)));
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1u; }));
    EXPECT_EQ(opened[0].rowName, "Food");
    EXPECT_EQ(StoredDate(*opened[0].period.first), "2025-03-01");
    EXPECT_EQ(opened[0].heading, "Transactions for 'Food' during March for all accounts");
    EXPECT_TRUE(WaitFor([&] { return !report->ReturningToOrigin() && table->GetViewStart() == wxPoint(0, 0); }))
        << "back at the top-left after a category's list";

    // The exercise column of the row labels: the whole exercise.
    ASSERT_TRUE(ClickTable(table, table->RowLabels(), wxPoint(layout.cornerWidth - w / 2, food * h + 2)));
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 2u; }));
    EXPECT_EQ(StoredDate(*opened[1].period.first), "2025-01-01");
    EXPECT_EQ(StoredDate(*opened[1].period.last), "2025-12-31");
    EXPECT_EQ(opened[1].monthName, "Jan-Dec");
    // The table goes back to its top-left a moment after a list: a scroll before would be undone.
    ASSERT_TRUE(WaitFor([&] { return !report->ReturningToOrigin(); }));

    // Nothing behind an empty cell, the totals row or right of the last month.
    const int leisure = state.categories.rowLabels.Index("Leisure:Cinema");
    EXPECT_TRUE(ClickTable(table, table->Canvas(), wxPoint(0 * w + 3, leisure * h + 3))); // January: no cinema
    EXPECT_TRUE(ClickTable(table, table->Canvas(), wxPoint(3, state.categories.rowCount * h + 3)));
    EXPECT_TRUE(ClickTable(table, table->Canvas(), wxPoint(12 * w + 3, 3)));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ReportWindow, ByThirdPartyHasATotalsRowThatOpensNothing)
{
    Start();
    BookAYear();
    wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_THIRD_PARTY), AnswerParameters());
    Report* report = OpenedReport();
    ASSERT_NE(report, nullptr);
    const ReportState& state = report->State();
    ASSERT_EQ(state.parties.thirdParties.Last(), "Totals");
    SaveWindowPng(report, "report_by_third_party");
    const ReportTableLayout& layout = report->Layout();
    const int w = layout.columnWidth, h = layout.rowHeight;
    const int grocer = state.parties.thirdParties.Index("Grocer");
    // Debit and Credit cells of May open the same month.
    SubScrolledWindow* table = report->Table();
    ASSERT_TRUE(ClickTable(table, table->Canvas(), wxPoint(8 * w + 3, grocer * h + 3)));
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1u; }));
    ASSERT_TRUE(ClickTable(table, table->Canvas(), wxPoint(9 * w + 3, grocer * h + 3)));
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 2u; }));
    for (const ReportDrillDown& drill : opened) {
        EXPECT_EQ(StoredDate(*drill.period.first), "2025-05-01");
        EXPECT_EQ(drill.rowName, "Grocer");
        EXPECT_EQ(drill.modeTitle, "Details by third-party");
    }
    // The Totals row, and right of the last month, open nothing.
    EXPECT_TRUE(ClickTable(table, table->Canvas(), wxPoint(8 * w + 3, (state.categories.rowCount - 1) * h + 3)));
    EXPECT_TRUE(ClickTable(table, table->Canvas(), wxPoint(24 * w + 3, grocer * h + 3)));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ReportWindow, BudgetReportOfTheOnlyCheckingAccountOpensWithoutADialog)
{
    Start();
    BookAYear();
    // The account's opening balance, as its row in the base gives it to the display.
    AnnualOnDisk(frame)->ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 100000 WHERE Compte = 'Courant'");
    frame->DisplayChosenAccount("Courant");
    ASSERT_EQ(frame->Display().OpeningBalance(), Money(100000));
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -300, 'D', 'Courant'), "
        "('Food:Restaurant', 0, 'C', 'Courant'), ('Salary', 250, 'C', 'Courant')");
    Command(Accounts::ID_BUDGET_REPORT);
    Report* report = OpenedReport();
    ASSERT_NE(report, nullptr);
    const ReportState& state = report->State();
    EXPECT_TRUE(state.budgetMode);
    EXPECT_EQ(state.budget.amounts, (std::vector<Money>{-300_units, 0_units, 250_units}));
    SaveWindowPng(report, "report_budget");
    // The running balance under the last month: the opening balance and the twelve totals.
    Money expected = 100000_cents;
    for (int slot = 1; slot <= 12; ++slot)
        expected += state.categories.columnTotals[slot];
    EXPECT_EQ(report->Record().openingBalance, 100000_cents);
    EXPECT_NE(expected, 100000_cents);
    // The year-to-date note of a calendar year, in red, above the table.
    const wxImage shown = ScreenImage(report);
    const int tableTop = report->Table()->GetScreenPosition().y - report->GetScreenPosition().y;
    ASSERT_GT(tableTop, 0);
    EXPECT_GT(CountNear(shown, wxRect(0, 0, shown.GetWidth(), tableTop), 255, 0, 0), 0);
}

TEST_F(ReportWindow, SeptemberToAugustHeadingsAndTheDotSeparator)
{
    Start(9);
    // Today is 2025-06-15: the exercise runs from September 2024 to August 2025.
    ASSERT_EQ(frame->TheBooks().Exercise().Values().startYear, 2024);
    Book("2024-09-10", "D", 12345, "Grocer", "Food");
    Book("2025-02-10", "C", 50000, "Employer", "Salary");
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.commaSeparator = false; });
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(ReportColumnHeading(report->State(), report->MonthNames(), 0), "Sept24");
    EXPECT_EQ(ReportColumnHeading(report->State(), report->MonthNames(), 5), "Febr25");
    EXPECT_FALSE(report->Record().commaSeparator);
    SaveWindowPng(report, "report_september_to_august");
}

TEST_F(ReportWindow, SecondCommandClosesTheFirstReport)
{
    Start();
    BookAYear();
    Report* first = ReportByCategory();
    ASSERT_NE(first, nullptr);
    wxWeakRef<wxWindow> watched(first);
    wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_THIRD_PARTY), AnswerParameters(false));
    EXPECT_TRUE(WaitFor([&] { return !watched; }));
    EXPECT_FALSE(frame->Reports().m_reportWindow);
}

TEST_F(ReportWindow, MissingPreviousBaseOfAFiscalExerciseKeepsTheMenus)
{
    Start(9);
    wxMenuBar* menus = frame->GetMenuBar();
    menus->Enable(Accounts::ID_REPORT_BY_CATEGORY, true);
    menus->Enable(Accounts::ID_BUDGET_REPORT, false);
    ASSERT_FALSE(wxFileExists(frame->TheBooks().Bases().PreviousYearBaseFile()));
    wxString text;
    wxTEST_DIALOG(frame->UpdateReportMenus(*frame->TheBooks().Bases().AnnualBase()), ExpectMessageBox(&text));
    EXPECT_EQ(text, "Incoherent bases for a non-standard year.\n\nReport abandoned.");
    EXPECT_TRUE(menus->IsEnabled(Accounts::ID_REPORT_BY_CATEGORY));
    EXPECT_FALSE(menus->IsEnabled(Accounts::ID_BUDGET_REPORT));
    EXPECT_FALSE(wxFileExists(frame->TheBooks().Bases().PreviousYearBaseFile()));
}

TEST_F(ReportWindow, BudgetReportWithoutBudgetOrCheckingAccountSaysSo)
{
    Start();
    wxString text;
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_REPORT), ExpectMessageBox(&text));
    EXPECT_EQ(text, "No budgets defined. Use Management/Budget menu to define");
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -300, 'D', 'Courant')");
    // Budget lines left on an account that is no longer a checking account.
    wxSQLite3Database& annual = *frame->TheBooks().Bases().AnnualBase();
    annual.ExecuteUpdate("UPDATE ComptesCourants SET Type = 'Savings' WHERE Compte = 'Courant'");
    frame->TheBooks().LoadReferenceLists(annual);
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_REPORT), ExpectMessageBox(&text));
    EXPECT_EQ(text, "There is no checking account.");
    EXPECT_FALSE(frame->Reports().m_reportWindow);
}

// Tried as a new user would: a year of transactions, Reports > By Category over all accounts and all
// categories, a click on a month cell, its list, then the budget report of the only checking account.
TEST_F(ReportWindow, NewUserGoesFromTheReportToTheListAndTheBudget)
{
    SetReportDetailOpener(previousOpener); // the real list window
    Start();
    BookAYear();
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -2500, 'D', 'Courant'), "
        "('Food:Restaurant', -500, 'D', 'Courant'), ('Salary', 30000, 'C', 'Courant')");
    SaveWindowPng(frame, "user_report_1_main_window");

    ModalUser user;
    bool parametersSeen = false;
    user.onParameters = [&](ReportParameters& dialog) {
        parametersSeen = true;
        EXPECT_TRUE(ChooseRadioButton(ReportChoiceParts(dialog).AllAccounts()));
        EXPECT_TRUE(ReportChoiceParts(dialog).AllCategories()->GetValue());
        SaveWindowPng(&dialog, "user_report_2_parameters");
        EXPECT_TRUE(PressButton(PartOf(&dialog, wxID_OK)));
    };
    Command(Accounts::ID_REPORT_BY_CATEGORY);
    EXPECT_TRUE(parametersSeen);
    Report* report = OpenedReport();
    ASSERT_NE(report, nullptr);
    SaveWindowPng(report, "user_report_3_table");

    // March of Food: the grocer and, under its sub-category, the bistro.
    const ReportState& state = report->State();
    const ReportTableLayout& layout = report->Layout();
    const int food = state.categories.rowLabels.Index("Food");
    wxString heading;
    std::vector<wxString> rows;
    user.onList = [&](DetailDesOperations& list) {
        heading = HeaderOf(list);
        for (const wxString& party : ColumnCells(*ListOf(list), 5, false))
            if (!party.empty())
                rows.push_back(party); // the summary lines have none
        SaveWindowPng(&list, "user_report_4_list");
    };
    ASSERT_TRUE(ClickTable(report->Table(), report->Table()->Canvas(),
                           wxPoint(2 * layout.columnWidth + 3, food * layout.rowHeight + 3)));
    EXPECT_TRUE(WaitFor([&] { return !heading.empty(); }));
    EXPECT_EQ(heading, "Transactions for 'Food' during March for all accounts");
    EXPECT_EQ(rows, (std::vector<wxString>{"Grocer", "Bistro"}));
    ProcessPendingEvents();
    SaveWindowPng(report, "user_report_5_back_to_the_table");

    // The budget report of the only checking account opens without asking.
    parametersSeen = false;
    Command(Accounts::ID_BUDGET_REPORT);
    Report* budget = OpenedReport();
    ASSERT_NE(budget, nullptr);
    EXPECT_FALSE(parametersSeen);
    EXPECT_TRUE(budget->State().budgetMode);
    SaveWindowPng(budget, "user_report_6_budget");
}

TEST_F(ReportWindow, NothingToShowAndBaseFailuresCloseTheReportAndTheProgramGoesOn)
{
    Start();
    // A calendar exercise without transactions: the report says so and goes.
    wxString text;
    // The table is built a moment after the window opens: the message comes then.
    wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_CATEGORY);
                  WaitFor([&] { return !text.empty() && !frame->Reports().m_reportWindow; }), AnswerParameters(),
                  ExpectMessageBox(&text));
    EXPECT_EQ(text, "No data to display");
    EXPECT_FALSE(frame->Reports().m_reportWindow);

    // The base fails while the report is built.
    BookAYear();
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE Mouvements RENAME TO Hidden");
    text.clear();
    wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_CATEGORY);
                  WaitFor([&] { return !text.empty() && !frame->Reports().m_reportWindow; }), AnswerParameters(),
                  ExpectMessageBox(&text));
    EXPECT_EQ(text, "The operation failed.\n\nThe database reported an error.\nno such table: Mouvements");
    EXPECT_FALSE(frame->Reports().m_reportWindow);
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE Hidden RENAME TO Mouvements");

    // The base fails under a click on an amount.
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE Mouvements RENAME TO Hidden");
    const int food = report->State().categories.rowLabels.Index("Food");
    text.clear();
    wxTEST_DIALOG(EXPECT_TRUE(ClickTable(report->Table(), report->Table()->Canvas(),
                                         wxPoint(3, food * report->Layout().rowHeight + 3)));
                  WaitFor([&] { return !frame->Reports().m_reportWindow; }), ExpectMessageBox(&text));
    EXPECT_EQ(text, "The operation failed.\n\nThe database reported an error.\nno such table: Mouvements");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(frame->Reports().m_reportWindow);
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE Hidden RENAME TO Mouvements");

    // And under the menu states.
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE TousLesComptes RENAME TO Hidden");
    text.clear();
    wxTEST_DIALOG(frame->UpdateReportMenus(*frame->TheBooks().Bases().AnnualBase()), ExpectMessageBox(&text));
    EXPECT_EQ(text, "The operation failed.\n\nThe database reported an error.\nno such table: TousLesComptes");
    AnnualOnDisk(frame)->ExecuteUpdate("ALTER TABLE Hidden RENAME TO TousLesComptes");
    EXPECT_FALSE(frame->IsClosed());
}

// A base an older program wrote may hold amounts past what a field takes: where a report's sums or its
// running balance would pass what the books hold, the report closes with the refusal, as a base
// failure does, rather than showing wrapped figures.
TEST_F(ReportWindow, SumsPastWhatTheBooksHoldCloseTheReportWithTheRefusal)
{
    Start();
    Book("2025-01-03", "C", 1000, "Employer", "Salary");
    Book("2025-02-03", "C", 1000, "Employer", "Salary");
    const struct {
        const char* what;
        const char* amount;
        const char* opening;
    } cases[] = {
        {"a row over two months", "5000000000000000000", "0"},
        {"the running balance from the opening balance", "1000", "9223372036854775800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnualOnDisk(frame)->ExecuteUpdate(wxString("UPDATE Mouvements SET Montant = ") + c.amount);
        AnnualOnDisk(frame)->ExecuteUpdate(wxString("UPDATE ComptesCourants SET SoldeInitial = ") + c.opening +
                                           " WHERE Compte = 'Courant'");
        wxString text;
        wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_CATEGORY);
                      WaitFor([&] { return !text.empty() && !frame->Reports().m_reportWindow; }), AnswerParameters(),
                      ExpectMessageBox(&text));
        EXPECT_EQ(text, "The operation failed.\n\nA sum of amounts is too large for the books: it is refused rather "
                        "than shown wrong.");
        EXPECT_FALSE(frame->Reports().m_reportWindow);
    }
    EXPECT_FALSE(frame->IsClosed());
}

TEST_F(ReportWindow, LongReportFitsTheScreenAndScrollsToItsLastRow)
{
    Start();
    for (int i = 0; i < 70; ++i)
        Book("2025-04-02", "D", 100 + i, "Shop", wxString::Format("Category %02d", i));
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    SaveWindowPng(report, "report_long");
    EXPECT_LE(report->GetSize().y, 1024);
    EXPECT_LE(report->GetScreenRect().GetBottom(), 1024);
    SubScrolledWindow* table = report->Table();
    table->Scroll(0, 1000);
    ProcessPendingEvents();
    int rows = 0;
    table->GetViewStart(nullptr, &rows);
    // The last row and the two summary rows come into the canvas.
    const int shown = table->Canvas()->GetClientSize().y / report->Layout().rowHeight;
    EXPECT_GE(rows + shown, report->State().categories.rowCount + 2);
    SaveWindowPng(report, "report_long_scrolled_to_the_end");
}

// Seven-digit figures each keep a room of their own: two neighbours never run together
// ("112565,13109485,80" was seen in the cumulative row).
TEST_F(ReportWindow, LargeFiguresKeepApartInEveryColumn)
{
    Start();
    for (int month = 1; month <= 12; ++month) {
        const wxString day = wxString::Format("2025-%02d-", month);
        Book(day + "03", "C", 987654321, "Employer", "Salary");
        Book(day + "05", "D", 12345678, "Grocer", "Food");
    }
    const wxString sep = frame->TheBooks().Preferences().CommaSeparator() ? "," : ".";
    // Each month adds 9 876 543,21 - 123 456,78 = 9 753 086,43: December's running balance and the
    // exercise's total are 117 037 037,16; the exercise's credits 118 518 518,52.
    const struct {
        int command;
        const char* widest;
        int margin; // figures sit this far inside their cell's right edge, and need a few pixels more
    } reports[] = {{Accounts::ID_REPORT_BY_CATEGORY, "117037037%s16", 5},
                   {Accounts::ID_REPORT_BY_THIRD_PARTY, "118518518%s52", 10}};
    for (const auto& kind : reports) {
        wxTEST_DIALOG(Command(kind.command), AnswerParameters(true));
        Report* report = OpenedReport();
        ASSERT_NE(report, nullptr);
        SaveWindowPng(report, wxString::Format("report_large_figures_%d", kind.command));
        wxClientDC dc(report->Table()->Canvas());
        dc.SetFont(report->Record().look.font);
        const int figure = dc.GetTextExtent(wxString::Format(kind.widest, sep)).x;
        EXPECT_GE(report->Layout().columnWidth, figure + kind.margin + 4) << kind.widest;
        EXPECT_LE(report->GetScreenRect().GetRight(), 1280);
        report->Close(true);
        ASSERT_TRUE(WaitFor([&] { return !frame->Reports().m_reportWindow; }));
    }
}

} // namespace

// The running balance starts from the opening balances of the accounts the report covers, whichever
// account is displayed.
TEST_F(ReportWindow, RunningBalanceStartsFromTheChosenAccountsOpenings)
{
    Start();
    AnnualOnDisk(frame)->ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 100000 WHERE Compte = 'Courant'");
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial) VALUES ('Epargne', 25000)");
    const struct {
        const char* account;
        const char* date;
        const char* direction;
        int cents;
        const char* category;
    } rows[] = {{"Courant", "2025-01-10", "C", 200000, "Salary"},
                {"Courant", "2025-03-05", "D", 15000, "Food"},
                {"Epargne", "2025-02-01", "C", 10000, "Interest"},
                {"Epargne", "2025-04-01", "D", 3000, "Fees"}};
    for (const auto& row : rows) {
        SeedMovementOnDisk(frame, {row.account, row.date, row.direction, std::to_string(row.cents).c_str(), "Bank",
                                   row.category, "", "", "", "", "Card"});
        AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(), {row.category});
    }
    AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(), {}, {"Bank"});
    frame->Reports().m_monthColumnWidth = 0;
    frame->DisplayChosenAccount("Courant");
    ASSERT_EQ(frame->Display().OpeningBalance(), Money(100000));

    struct Case {
        ReportSelection accounts;
        const char* opening;
        std::vector<const char*> months; // January to April; May to December as April
    };
    ReportSelection both;
    both.kind = ReportSelection::Kind::Group;
    both.name = "Both";
    both.members.push_back("Courant");
    both.members.push_back("Epargne");
    const Case cases[] = {
        {SelectOne("Epargne"), "(250,00)", {"250,00", "350,00", "350,00", "320,00"}},
        {SelectOne("Courant"), "(1000,00)", {"3000,00", "3000,00", "2850,00", "2850,00"}},
        {SelectAll(), "(1250,00)", {"3250,00", "3350,00", "3200,00", "3170,00"}},
        {both, "(1250,00)", {"3250,00", "3350,00", "3200,00", "3170,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accounts.IsAll() ? wxString("all") : c.accounts.name);
        wxTEST_DIALOG(Command(Accounts::ID_REPORT_BY_CATEGORY), AnswerAccounts(c.accounts));
        Report* report = OpenedReport();
        ASSERT_NE(report, nullptr);
        // The row the window paints under its totals.
        const ReportBalances shown = ReportRunningBalances(report->State(), report->Record().openingBalance);
        const bool comma = report->Record().commaSeparator;
        EXPECT_EQ(ReportOpeningBalanceText(shown.opening, comma), c.opening);
        ASSERT_EQ(shown.months.size(), 12u);
        for (size_t m = 0; m < 12; ++m)
            EXPECT_EQ(ReportBalanceText(shown.months[m], comma), c.months[std::min<size_t>(m, 3)]) << m + 1;
    }
}

// A composite's lines carry its categories and third parties: the list behind a report's figure holds
// exactly the rows that figure adds up, its lines among them and never its summary.
TEST_F(ReportWindow, DrillDownsListTheLinesOfComposites)
{
    SetReportDetailOpener(previousOpener); // the real list window
    Start();
    const struct {
        const char* date;
        int cents;
        const char* category;
        const char* note;
        const char* nature;
    } rows[] = {{"2025-01-02", 6435, "Groceries", "", ""},
                {"2025-01-20", 12000, "Grouped debits", "S1", "Global"},
                {"2025-01-20", 8000, "Groceries", "S1", "Detail"},
                {"2025-01-20", 4000, "Household", "S1", "Detail"},
                {"2025-02-05", 1500, "Groceries", "", ""}};
    for (const auto& row : rows) {
        SeedMovementOnDisk(frame, {"Courant", row.date, "D", std::to_string(row.cents).c_str(), "Supermarket",
                                   row.category, "", row.note, row.nature, "", "Card"});
    }
    AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(), {"Groceries", "Household"},
                    {"Supermarket"});
    frame->Reports().m_monthColumnWidth = 0;

    ModalUser user;
    std::vector<wxString> listed; // debit and category of each row, then the totals' debit
    Money listedDebits;           // of the transaction rows
    user.onList = [&](DetailDesOperations& list) {
        const TransactionRows& r = ListOf(list)->Rows();
        for (long row = 0; row < r.GetItemCount(); ++row) {
            listed.push_back(r.GetItemText(row, kDebitColumn) + " " + r.GetItemText(row, kCategoryColumn));
            if (r.GetItemKind(row) == RowKind::Transaction)
                listedDebits += ReadShownMoney(r.GetItemText(row, kDebitColumn));
        }
    };
    struct Case {
        int command;
        const char* row;
        std::vector<wxString> listed;
        int64_t figure; // January's figure of the row, by hand
    };
    const Case cases[] = {
        // Groceries in January: 64,35 + 80,00.
        {Accounts::ID_REPORT_BY_CATEGORY, "Groceries", {"64,35 Groceries", "80,00 Groceries", "144,35 "}, 14435},
        // Supermarket in January: 64,35 + 80,00 + 40,00.
        {Accounts::ID_REPORT_BY_THIRD_PARTY,
         "Supermarket",
         {"64,35 Groceries", "80,00 Groceries", "40,00 Household", "184,35 "},
         18435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        wxTEST_DIALOG(Command(c.command), AnswerParameters());
        Report* report = OpenedReport();
        ASSERT_NE(report, nullptr);
        const ReportState& state = report->State();
        const ReportTableLayout& layout = report->Layout();
        const int row = (state.byThirdParty ? state.parties.thirdParties : state.categories.rowLabels).Index(c.row);
        ASSERT_NE(row, wxNOT_FOUND);
        listed.clear();
        listedDebits = Money();
        // The figure the cell shows, a debit, against the rows the list it opens shows.
        const Money figure = state.byThirdParty ? state.parties.debitAmounts[1][static_cast<size_t>(row)]
                                                  : -state.categories.rowAmounts[1][static_cast<size_t>(row)];
        EXPECT_EQ(figure, Money(c.figure));
        // January's cell of the row (its debit by third party), clicked.
        const wxPoint january(layout.columnWidth / 2, row * layout.rowHeight + layout.rowHeight / 2);
        ASSERT_TRUE(ClickControlAt(report->Table()->Canvas(), january));
        ASSERT_TRUE(WaitFor([&] { return !listed.empty(); }));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(listedDebits, figure);
    }
}
