// The printouts drawn on bitmaps, the month chooser, and the page set-up question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/wxsqlite3.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "app/Accounts.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "support/GtkPrintToPdf.h"
#include "support/InterfaceLanguageScope.h"
#include "store/money.h"
#include "store/text_dates.h"
#include "view/TransactionListCtrl.h"

#include "interchange/ListCtrlPrint.h"
#include "view/PrintGrid.h"
#include "interchange/SelectMonthToPrint.h"
#include "support/RealInput.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/StartUpFixture.h"
#include "support/StatementBook.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"
#include "store/movement_rows.h"
#include "support/values.h"

namespace {

// A4 landscape at 96 dots to the inch.
constexpr int kPageWidth = 1123;
constexpr int kPageHeight = 794;

wxPageSetupDialogData A4Landscape()
{
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxLANDSCAPE);
    wxPageSetupDialogData setup(data);
    setup.SetPaperSize(wxSize(210, 297));
    setup.SetMarginTopLeft(wxPoint(20, 20));
    setup.SetMarginBottomRight(wxPoint(20, 20));
    return setup;
}

// Draws one page of a printout on a bitmap of its own, as a preview does.
wxImage RenderPage(wxPrintout& printout, int page)
{
    wxBitmap bitmap(kPageWidth, kPageHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(kPageWidth, kPageHeight);
    printout.SetPageSizeMM(297, 210);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnPrintPage(page);
    dc.SelectObject(wxNullBitmap);
    printout.SetDC(nullptr);
    return bitmap.ConvertToImage();
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

wxString SavePng(const wxImage& image, const wxString& name)
{
    wxFileName path(RAVELUND_TEST_OUTPUT_DIR, name + ".png");
    wxFileName::Mkdir(path.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return image.SaveFile(path.GetFullPath(), wxBITMAP_TYPE_PNG) ? path.GetFullPath() : wxString();
}

// Ink (non-white pixels) in a band of rows of the page.
int InkIn(const wxImage& image, int top, int bottom)
{
    int ink = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.GetHeight()); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                ++ink;
    return ink;
}

class PrintingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Printing", wxDefaultPosition, wxSize(1000, 700));
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // The account view's list: hidden ordinal, date, transaction, third party, debit, credit, category.
    wxListCtrl* MonthList()
    {
        auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 600), wxLC_REPORT);
        const struct {
            const char* title;
            int width;
        } columns[] = {{"Ordinal", 0},   {"Date", 90},  {"Transaction", 110}, {"Third party", 200},
                       {"Debit", 90},    {"Credit", 90}, {"Category", 180}};
        for (const auto& c : columns)
            list->AppendColumn(c.title, wxLIST_FORMAT_LEFT, c.width);
        long row = 0;
        auto add = [&](const wxString& date, const wxString& party, const wxString& debit, const wxString& credit) {
            list->InsertItem(row, wxString::Format("%ld", row + 1));
            list->SetItem(row, 1, date);
            list->SetItem(row, 2, "Transfer");
            list->SetItem(row, 3, party);
            list->SetItem(row, 4, debit);
            list->SetItem(row, 5, credit);
            list->SetItem(row, 6, "Food:Groceries");
            ++row;
        };
        add("2025-01-10", "Salary", "", "2,000.00");
        for (int day = 1; day <= 28; ++day) {
            add(wxString::Format("2025-02-%02d", day), wxString::Format("Shop %d", day), "12.50", "");
            add(wxString::Format("2025-02-%02d", day), wxString::Format("Market %d", day), "7.25", "");
            if (day == 14) {
                list->InsertItem(row, wxString());
                list->SetItem(row, 1, "Totals to-date");
                list->SetItem(row, 4, "277.50");
                ++row;
            }
        }
        add("2025-03-02", "Rent", "500.00", "");
        return list;
    }

    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(PrintingWindow, MonthPagesComeOutTheSameInAnyOrder)
{
    wxListCtrl* list = MonthList();
    const PrintTable table = TableOfList(*list);
    ListPrintRequest request;
    request.soldeInitial = Money(10000);
    request.month = 2;
    request.exerciseText = "2025";
    for (const char* name : {"All", "January", "February", "March"})
        request.monthNames.push_back(name);
    const ListPrintChoice choice = ChooseListRows(table, request);
    ASSERT_EQ(choice.rows.size(), 57u);
    EXPECT_EQ(choice.openingBalance, Money(210000)); // 100.00 + the January salary

    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    ListCtrlPrint inOrder(table, "Courant", choice, "Checking", false, 0, 8, font, A4Landscape());
    ListCtrlPrint shuffled(table, "Courant", choice, "Checking", false, 0, 8, font, A4Landscape());
    std::vector<wxImage> pages;
    pages.push_back(RenderPage(inOrder, 1));
    const int count = inOrder.Layout().pageCount;
    ASSERT_GE(count, 3);
    for (int page = 2; page <= count; ++page)
        pages.push_back(RenderPage(inOrder, page));
    for (int page : {3, 1, 2})
        EXPECT_TRUE(SameImage(RenderPage(shuffled, page), pages[page - 1])) << page;
    EXPECT_EQ(inOrder.Layout().debitTotal, Money(28 * 1250 + 28 * 725));

    EXPECT_FALSE(SavePng(pages.front(), "printing_month_first_page").empty());
    EXPECT_FALSE(SavePng(pages.back(), "printing_month_last_page").empty());
    EXPECT_GT(InkIn(pages.front(), 0, kPageHeight), 1000);
}

TEST_F(PrintingWindow, TwelveColumnGridPrintsEveryRowOnce)
{
    auto* grid = new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 600));
    grid->CreateGrid(70, 12);
    for (int c = 0; c < 12; ++c) {
        grid->SetColLabelValue(c, wxString::Format("Column %d", c + 1));
        grid->SetColSize(c, c == 0 ? 160 : 70);
    }
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < 12; ++c)
            grid->SetCellValue(r, c, c == 0 ? wxString::Format("Share number %d", r + 1)
                                            : wxString::Format("%d.%02d", r * c, c));
    grid->SetCellValue(69, 0, "Totals");
    PrintGrid printout(grid, "Shares portfolio?Quotes of today", A4Landscape(), 8,
                       wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), 0);
    const wxImage first = RenderPage(printout, 1);
    const GridPrintLayout& layout = printout.Layout();
    ASSERT_TRUE(layout.ok);
    ASSERT_GE(layout.pageCount, 2);
    int printed = 0;
    for (int page = 1; page <= layout.pageCount; ++page)
        printed += layout.EndRow(page) - layout.FirstRow(page);
    EXPECT_EQ(printed, 70);
    EXPECT_EQ(layout.columnPositions[11] + layout.columnWidths[11], layout.columnPositions[0] +
                                                                        [&] {
                                                                            int sum = 0;
                                                                            for (int w : layout.columnWidths)
                                                                                sum += w;
                                                                            return sum;
                                                                        }());
    EXPECT_FALSE(SavePng(first, "printing_grid_twelve_columns").empty());
    EXPECT_FALSE(SavePng(RenderPage(printout, layout.pageCount), "printing_grid_last_page").empty());
}

TEST_F(PrintingWindow, MonthChooserWaitsForAMonth)
{
    wxArrayString months;
    for (const char* name : {"All", "January", "February", "March"})
        months.push_back(name);
    for (const bool enabled : {true, false}) {
        SelectMonthToPrint dialog(frame, "Select month to print");
        SelectMonthToPrintDTX record;
        record.pageSetupEnabled = enabled;
        record.lastMonth = 2;
        record.monthNames = &months;
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] {
            EXPECT_EQ(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetCount(), 3u); // "All" to the latest month
            EXPECT_FALSE(PartOf<wxButton>(&dialog, wxID_OK)->IsEnabled());
            EXPECT_FALSE(PartOf<wxButton>(&dialog, SelectMonthToPrint::ID_PAGE_SETUP)->IsEnabled());
            EXPECT_EQ(PartOf<wxStaticText>(&dialog, SelectMonthToPrint::ID_HINT)->IsShown(), !enabled);
            SaveWindowPng(&dialog, enabled ? "month_chooser_page_setup_on" : "month_chooser_page_setup_off");
            EXPECT_TRUE(ChooseListBoxItem(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST), 2));
            EXPECT_TRUE(PartOf<wxButton>(&dialog, wxID_OK)->IsEnabled());
            EXPECT_EQ(PartOf<wxButton>(&dialog, SelectMonthToPrint::ID_PAGE_SETUP)->IsEnabled(), enabled);
            EXPECT_TRUE(PressButton(PartOf<wxButton>(&dialog, wxID_OK)));
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.Record().month, 2);
    }
}

// "All" and the twelve months: every row in sight, December without scrolling.
TEST_F(PrintingWindow, MonthChooserShowsTheThirteenRows)
{
    wxArrayString months;
    months.push_back("All");
    for (int m = 0; m < 12; ++m)
        months.push_back(wxDateTime::GetEnglishMonthName(static_cast<wxDateTime::Month>(m)));
    for (const bool exportMode : {false, true}) {
        SelectMonthToPrint dialog(frame, "Select month to print");
        SelectMonthToPrintDTX record;
        record.exportMode = exportMode;
        record.lastMonth = 12;
        record.monthNames = &months;
        dialog.SetRecord(record);
        RunModal(dialog, [&] {
            ASSERT_EQ(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetCount(), 13u);
            // The rows the list shows at once, as GTK lays them out.
            EXPECT_TRUE(WaitFor([&] { return PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetCountPerPage() >= 13; }))
                << PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetCountPerPage() << (exportMode ? " export" : " print");
            SaveWindowPng(&dialog, exportMode ? "month_chooser_export_13" : "month_chooser_print_13");
            dialog.EndModal(wxID_CANCEL);
        });
    }
}

TEST(PrintCommand, DeactivatingThePageSetupButtonIsStored)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = true; });
    int shown = 0;
    SetPageSetupPrompt([&](wxWindow*, wxPageSetupDialogData& setup) {
        ++shown;
        // The printout's defaults reach the page set-up.
        EXPECT_EQ(setup.GetMarginTopLeft(), wxPoint(20, 20));
        EXPECT_EQ(setup.GetPrintData().GetOrientation(), wxLANDSCAPE);
        return false;
    });
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_PRINT_BUTTON))),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Deactivate Page Setup button?"),
                  wxExpectDismissableModal<SelectMonthToPrint>(wxID_CANCEL).Describe("month chooser"));
    SetPageSetupPrompt({});
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(frame->TheBooks().Preferences().DisplayPageSetupDialog());
    BaseOnDisk onDisk = GeneralOnDisk(frame);
    wxSQLite3ResultSet row = onDisk->ExecuteQuery("SELECT DisplayPageSetupDialog FROM Preferences");
    ASSERT_TRUE(row.NextRow());
    EXPECT_EQ(row.GetAsString(0), "N");
    row.Finalize();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

namespace {

// Prints through GTK's own printer and its dialog to PDF files, on its own or from the program
// started on the statement's book.
template <class Base>
class PrintingToPdf : public Base {
protected:
    static void SetUpTestSuite()
    {
        // Only the file backend: no print server is looked for (GTK waits for one that is not there).
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    }
    void SetUp() override
    {
        Base::SetUp();
        printer = FilePrinterName();
        ASSERT_FALSE(printer.empty()) << "GTK offers no file printer";
        wxFileName::Mkdir(RAVELUND_TEST_OUTPUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    wxString Output(const wxString& name)
    {
        const wxString path = wxFileName(RAVELUND_TEST_OUTPUT_DIR, name).GetFullPath();
        if (wxFileExists(path))
            wxRemoveFile(path);
        return path;
    }

    // Prints every month of the shown list through GTK's dialog to `path`, then closes the
    // program; gives the messages shown on the way.
    std::vector<wxString> PrintEveryMonthAndClose(const wxString& path)
    {
        std::vector<wxString> shown;
        {
            AnswerPrintDialog answer(printer, path);
            MessageAnswers messages;
            ModalActor<SelectMonthToPrint> all([](SelectMonthToPrint& dialog) {
                EXPECT_TRUE(ChooseListBoxItem(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST), 0));
                EXPECT_TRUE(PressButton(PartOf<wxButton>(&dialog, wxID_OK)));
            });
            EXPECT_TRUE(PressButton(PartOf(this->frame, Accounts::ID_PRINT_BUTTON)));
            EXPECT_TRUE(all.Acted());
            EXPECT_TRUE(answer.Answered());
            shown = messages.messages;
        }
        SetPageSetupPrompt({});
        ProcessPendingEvents();
        CloseProgram(this->frame);
        EXPECT_TRUE(WaitDestroyed(this->frame));
        this->frame = nullptr;
        return shown;
    }

    wxString printer;
};
using GtkPrinting = PrintingToPdf<::testing::Test>;
using GtkStatementPrinting = PrintingToPdf<StatementBookTest>;

} // namespace

// The Print button, a month, GTK's printer to a PDF file: the file holds the month's statement
// with its opening and closing balances, on one page.
TEST_F(GtkStatementPrinting, PrintsTheMonthsStatementToAPdf)
{
    StartOnStatementBook({{"Employeur", CheckingRow("2026-06-15", "C", "250000", "Employeur")},
                          {"Boulangerie", CheckingRow("2026-07-10", "D", "1250", "Boulangerie")},
                          {"Garage", CheckingRow("2026-07-20", "D", "4550", "Garage")},
                          {"Pharmacie", CheckingRow("2026-07-31", "D", "1234", "Pharmacie")},
                          {"Librairie", CheckingRow("2026-08-05", "D", "990", "Librairie")}});
    ASSERT_FALSE(HasFatalFailure());
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = false; });

    const wxString path = Output("printing_month_statement.pdf");
    {
        AnswerPrintDialog answer(printer, path);
        MessageAnswers messages; // a printer error, "Printing abandoned"
        ModalActor<SelectMonthToPrint> july([](SelectMonthToPrint& dialog) {
            EXPECT_TRUE(ChooseListBoxItem(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST), 7));
            EXPECT_TRUE(PressButton(PartOf<wxButton>(&dialog, wxID_OK)));
        });
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_PRINT_BUTTON)));
        EXPECT_TRUE(july.Acted());
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    }
    ProcessPendingEvents();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    frame = nullptr;

    ASSERT_TRUE(wxFileExists(path)) << path;
    EXPECT_EQ(PdfPages(path), 1);
    const wxString text = PdfText(path);
    // The opening balance carries June's salary; July's three debits make the closing one.
    for (const char* expected : {"Account Courant", "Page 1/1", "Opening balance", "2500,00", "Boulangerie", "12,50",
                                 "Garage", "45,50", "Pharmacie", "12,34", "Totals", "70,34", "Closing balance",
                                 "2429,66"})
        EXPECT_NE(text.Find(expected), wxNOT_FOUND) << expected << "\n" << text;
    EXPECT_EQ(text.Find("Librairie"), wxNOT_FOUND); // August is not July
    EXPECT_EQ(text.Find("Employeur"), wxNOT_FOUND); // June is in the opening balance
}

// The whole list printed: each heading and each figure in a column of its own, apart from its
// neighbours, and the opening and closing balances under the balance heading.
TEST_F(GtkStatementPrinting, EachHeadingAndFigureStandsInItsOwnColumn)
{
    StartOnStatementBook({{"Employeur", CheckingRow("2026-02-10", "C", "50000", "Employeur")},
                          {"Notaire", CheckingRow("2026-03-20", "D", "1234567890", "Notaire")}},
                         [](wxSQLite3Database& annual) {
                             annual.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 297610 WHERE Compte = 'Courant'");
                         });
    ASSERT_FALSE(HasFatalFailure());
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = false; });

    const wxString path = Output("printing_list_columns.pdf");
    const std::vector<wxString> messages = PrintEveryMonthAndClose(path);
    EXPECT_TRUE(messages.empty()) << messages.front();

    ASSERT_TRUE(wxFileExists(path)) << path;
    const wxString text = PdfText(path);
    // Each line as its words, as the layout keeps them apart; a word's right edge is its column.
    auto lineWith = [&](const wxString& word) {
        for (const wxString& line : wxSplit(text, '\n', '\0'))
            if (line.Contains(word))
                return line;
        return wxString();
    };
    auto words = [](const wxString& line) {
        wxArrayString found;
        for (const wxString& word : wxSplit(line, ' ', '\0'))
            if (!word.empty())
                found.push_back(word);
        return found;
    };
    auto rightEdge = [](const wxString& line, const wxString& word) {
        const int at = line.Find(word);
        return at == wxNOT_FOUND ? -100 : at + static_cast<int>(word.length());
    };
    const wxString headings = lineWith("Debit");
    for (const char* heading : {"Debit", "Credit", "Category"})
        EXPECT_NE(words(headings).Index(heading), wxNOT_FOUND) << heading << "\n" << text;
    // 2976,10 + 500,00; 12 345 678,90 - 500,00 = 12 345 178,90; 3476,10 - 12 345 678,90 = -12 342 202,80.
    const struct {
        const char* line;
        std::vector<const char*> figures;
    } rows[] = {{"Opening balance", {"2976,10"}},
                {"Employeur", {"500,00", "Divers"}},
                {"Notaire", {"12345678,90", "Divers"}},
                {"Totals", {"12345678,90", "500,00"}},
                {"Results", {"12345178,90"}},
                {"Closing balance", {"-12342202,80"}}};
    for (const auto& row : rows) {
        const wxString line = lineWith(row.line);
        ASSERT_FALSE(line.empty()) << row.line << "\n" << text;
        for (const char* figure : row.figures)
            EXPECT_NE(words(line).Index(figure), wxNOT_FOUND) << row.line << ": " << figure << "\n" << text;
    }
    // Figures end where their headings end: the balances under Balance when the list shows it,
    // else under Credit (a negative one under Debit).
    const bool balanceShown = words(headings).Index("Balance") != wxNOT_FOUND;
    const int balanceEdge = rightEdge(headings, balanceShown ? "Balance" : "Credit");
    EXPECT_NEAR(rightEdge(lineWith("Opening balance"), "2976,10"), balanceEdge, 2) << text;
    EXPECT_NEAR(rightEdge(lineWith("Closing balance"), "-12342202,80"),
                balanceShown ? balanceEdge : rightEdge(headings, "Debit"), 2) << text;
    EXPECT_NEAR(rightEdge(lineWith("Employeur"), "500,00"), rightEdge(headings, "Credit"), 2) << text;
    EXPECT_NEAR(rightEdge(lineWith("Notaire"), "12345678,90"), rightEdge(headings, "Debit"), 2) << text;
    // The frame sits between the margins, as far from either edge.
    ExpectWithinMargins(path, "Account");
}

namespace {

class GtkListPrinting : public PrintingToPdf<StatementBookTest>, public ::testing::WithParamInterface<const char*> {
};

} // namespace

// Eleven-digit amounts beside long names, the whole list printed through GTK's printer in English and
// in French on a page the page set-up turned upright: every figure and date the list shows stands
// whole on paper, and so do the sums worked out by hand; the long names and notes may be shortened.
TEST_P(GtkListPrinting, EveryFigureAndDateStandsWhole)
{
    InterfaceLanguageScope language(GetParam());
    const char* const kLong = "Compagnie Générale des Établissements Thermiques, Hydrauliques, Frigorifiques et "
                              "Électriques des Régions de l'Ouest, du Centre et du Sud-Ouest Réunies SA";
    static const char* const kLongNote = "Remboursement anticipé du prêt immobilier de la résidence principale, "
                                         "échéance de mars, frais de dossier et indemnités de remboursement compris";
    StartOnStatementBook({{"first", CheckingRow("2026-02-10", "C", "9876543210987", kLong)},
                          {"second", CheckingRow("2026-03-20", "D", "4567890123456", kLong)},
                          {"third", SeededRow{"Courant", "2026-03-21", "D", "5", "Société Européenne d'Équipements",
                                              "Divers", "", kLongNote, "", ""}}},
                         [](wxSQLite3Database& annual) {
                             annual.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 123456789012 "
                                                  "WHERE Compte = 'Courant'");
                         });
    ASSERT_FALSE(HasFatalFailure());
    printer = FilePrinterName(); // named in the program's language once it started
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = true; });
    SetPageSetupPrompt([](wxWindow*, wxPageSetupDialogData& setup) {
        setup.GetPrintData().SetOrientation(wxPORTRAIT);
        return true;
    });
    const bool comma = frame->TheBooks().Preferences().CommaSeparator();
    const int dateOrder = frame->TheBooks().Preferences().DateOrder();
    // What the list shows that may never be cut.
    std::vector<wxString> whole;
    TransactionListCtrl* list = List();
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 1; column < list->GetColumnCount(); ++column) {
            const wxString text = list->GetItemText(row, column);
            if (list->GetColumnWidth(column) > 0 && IsWholePrintText(text))
                whole.push_back(text);
        }
    ASSERT_FALSE(whole.empty());
    // By hand: 1 234 567 890,12 + 98 765 432 109,87 (the books' largest balance, 99 999 999 999,99)
    // - 45 678 901 234,56 - 0,05 = 54 321 098 765,38; debits 45 678 901 234,61, credits
    // 98 765 432 109,87, their result 53 086 530 875,26.
    for (const int64_t cents : {123456789012LL, 4567890123461LL, 9876543210987LL, 5308653087526LL, 5432109876538LL})
        whole.push_back(MoneyTextOrBlank(Money(cents), comma));
    // The program's today (the book's fixture fixes it), in the preferences' order.
    whole.push_back(wxGetTranslation("Printed on") + " " + ShownDate(CivilDate{2026, 8, 20}, dateOrder));

    const wxString path = Output(wxString("printing_list_whole_") + GetParam() + ".pdf");
    // Only the question that follows the page set-up: no refusal, no "Printing abandoned".
    const wxString question = wxGetTranslation("Deactivate Page Setup button?"); // while the program's language holds
    for (const wxString& message : PrintEveryMonthAndClose(path))
        EXPECT_EQ(message, question);

    ASSERT_TRUE(wxFileExists(path)) << path;
    const wxString text = PdfText(path);
    for (const wxString& figure : whole)
        EXPECT_NE(text.Find(figure), wxNOT_FOUND) << "'" << figure << "' not whole\n" << text;
}

// Payee and note holding long references, which an upright page cannot hold beside the dates and
// amounts even at the smallest size: the page is turned to landscape for this printout, and every
// figure, date and reference prints whole, with no refusal.
TEST_P(GtkListPrinting, FiguresAnUprightPageCannotHoldPrintWholeInLandscape)
{
    InterfaceLanguageScope language(GetParam());
    const char* const kPayee = "4024 0071 8932 5561 2026 0315 8812 4409 1177 3356 9021 6648";
    const char* const kReference = "7730 1942 0058 6613 2791 4480 3325 9917 0264 5588 1136 7049";
    StartOnStatementBook({{"first", SeededRow{"Courant", "2026-03-20", "D", "123456", kPayee, "Divers", "", kReference,
                                              "", ""}},
                          {"second", CheckingRow("2026-03-21", "C", "78900", kPayee)}});
    ASSERT_FALSE(HasFatalFailure());
    printer = FilePrinterName(); // named in the program's language once it started
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = true; });
    SetPageSetupPrompt([](wxWindow*, wxPageSetupDialogData& setup) {
        setup.GetPrintData().SetOrientation(wxPORTRAIT);
        return true;
    });
    std::vector<wxString> whole;
    TransactionListCtrl* list = List();
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 1; column < list->GetColumnCount(); ++column) {
            const wxString text = list->GetItemText(row, column);
            if (list->GetColumnWidth(column) > 0 && IsWholePrintText(text))
                whole.push_back(text);
        }
    ASSERT_NE(std::find(whole.begin(), whole.end(), wxString(kReference)), whole.end());

    const wxString path = Output(wxString("printing_list_turned_") + GetParam() + ".pdf");
    const wxString question = wxGetTranslation("Deactivate Page Setup button?"); // while the program's language holds
    for (const wxString& message : PrintEveryMonthAndClose(path))
        EXPECT_EQ(message, question);

    ASSERT_TRUE(wxFileExists(path)) << path;
    const PdfPage page = PdfFirstPage(path);
    EXPECT_GT(page.width, page.height) << "a landscape page";
    const wxString text = PdfText(path);
    for (const wxString& figure : whole)
        EXPECT_NE(text.Find(figure), wxNOT_FOUND) << "'" << figure << "' not whole\n" << text;
}

namespace {

// Notes every dialog but a message box and the month chooser, and closes it unanswered: a printer's
// or a file's dialog that should not have opened.
class UnwantedDialogs : public wxModalDialogHook {
public:
    UnwantedDialogs() { Register(); }
    ~UnwantedDialogs() override { Unregister(); }
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialog*>(dialog) != nullptr || dynamic_cast<SelectMonthToPrint*>(dialog) != nullptr)
            return wxID_NONE;
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// July chosen when June and August hold the rows: Print and the Excel button each say in the
// program's language that the month holds no transaction, and neither a printer's nor a file's
// dialog opens, nor is any page or file written.
TEST_P(GtkListPrinting, AMonthWithoutATransactionPrintsAndWritesNothing)
{
    InterfaceLanguageScope language(GetParam());
    StartOnStatementBook({{"June", CheckingRow("2026-06-15", "C", "250000", "Employeur")},
                          {"August", CheckingRow("2026-08-05", "D", "990", "Librairie")}});
    ASSERT_FALSE(HasFatalFailure());
    printer = FilePrinterName(); // named in the program's language once it started
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.displayPageSetupDialog = false; });
    const bool french = wxString(GetParam()).StartsWith("fr");
    const wxString path = Output(wxString("printing_empty_month_") + GetParam() + ".pdf");
    const struct {
        int button;
        const char* english;
        const char* french;
    } commands[] = {
        {Accounts::ID_PRINT_BUTTON, "July 2026 holds no transaction: nothing is printed.",
         "Juillet 2026 ne contient aucune opération : rien n'est imprimé."},
        {Accounts::ID_EXCEL_BUTTON, "July 2026 holds no transaction: no file is written.",
         "Juillet 2026 ne contient aucune opération : aucun fichier n'est écrit."},
    };
    for (const auto& command : commands) {
        AnswerPrintDialog answer(printer, path);
        MessageAnswers messages;
        UnwantedDialogs unwanted;
        ModalActor<SelectMonthToPrint> july([](SelectMonthToPrint& dialog) {
            EXPECT_TRUE(ChooseListBoxItem(PartOf<wxListBox>(&dialog, SelectMonthToPrint::ID_MONTH_LIST), 7));
            EXPECT_TRUE(PressButton(PartOf<wxButton>(&dialog, wxID_OK)));
        });
        EXPECT_TRUE(PressButton(PartOf(frame, command.button))) << command.english;
        EXPECT_TRUE(july.Acted()) << command.english;
        EXPECT_EQ(messages.messages, std::vector<wxString>{wxString::FromUTF8(french ? command.french : command.english)});
        EXPECT_TRUE(unwanted.titles.empty()) << command.english << ": " << unwanted.titles.front();
        EXPECT_FALSE(answer.Answered()) << command.english;
    }
    ProcessPendingEvents();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    frame = nullptr;
    EXPECT_FALSE(wxFileExists(path)) << "no page, not even an empty one";
}

INSTANTIATE_TEST_SUITE_P(EnglishAndFrench, GtkListPrinting, ::testing::Values("C", "fr_FR.UTF-8"));

// A grid longer than a page, printed through GTK's printer: every row once, on as many pages as
// the headers announce.
TEST_F(GtkPrinting, PrintsAGridOnSeveralPages)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(1000, 700));
    auto* grid = new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 600));
    grid->CreateGrid(70, 4);
    for (int c = 0; c < 4; ++c) {
        grid->SetColLabelValue(c, wxString::Format("Column %d", c + 1));
        grid->SetColSize(c, c == 0 ? 200 : 100);
    }
    for (int r = 0; r < 70; ++r) {
        grid->SetCellValue(r, 0, wxString::Format("Share number %d.", r + 1));
        for (int c = 1; c < 4; ++c)
            grid->SetCellValue(r, c, wxString::Format("%d,%02d", r + 1, c));
    }
    // A text no print size fits in its column: shortened, with a mark.
    const wxString longNote = "Anticonstitutionnellement" + wxString('x', 200) + "End";
    grid->SetCellValue(0, 2, longNote);
    frame->Show();
    const FixedToday today{wxDateTime(3, wxDateTime::Feb, 2031)};

    const wxString path = Output("printing_grid.pdf");
    wxPageSetupDialogData setup = A4Landscape();
    wxPrintData data = setup.GetPrintData();
    {
        AnswerPrintDialog answer(printer, path);
        MessageAnswers messages; // a printer error, "Printing abandoned"
        PrintGridDocument(grid, "Shares portfolio?Quotes of today", &setup, &data,
                          wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), 8, 0);
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    }
    frame->Destroy();
    EXPECT_TRUE(WaitDestroyed(frame));

    ASSERT_TRUE(wxFileExists(path)) << path;
    const int pages = PdfPages(path);
    // 70 rows at 8 points do not fit one landscape A4 sheet, nor need ten.
    ASSERT_GE(pages, 2);
    ASSERT_LT(pages, 10);
    const wxString text = PdfText(path);
    EXPECT_NE(text.Find("Shares portfolio"), wxNOT_FOUND) << text;
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(text.Find(wxString::Format("Page %d/%d", page, pages)), wxNOT_FOUND) << page << "\n" << text;
    // The program's today, in the order the printout was given (0: the base's own).
    EXPECT_NE(text.Find("Printed on 2031-02-03"), wxNOT_FOUND) << text;
    for (int r = 1; r <= 70; ++r) {
        const wxString row = wxString::Format("Share number %d.", r);
        const int at = text.Find(row);
        EXPECT_NE(at, wxNOT_FOUND) << row;
        EXPECT_EQ(text.Mid(at + row.size()).Find(row), wxNOT_FOUND) << row << " twice";
    }
    EXPECT_NE(text.Find("70,03"), wxNOT_FOUND);
    EXPECT_NE(text.Find(wxString::FromUTF8("Anticonst")), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(wxString::FromUTF8("\xE2\x80\xA6")), wxNOT_FOUND) << text;
    EXPECT_EQ(text.Find("xxxEnd"), wxNOT_FOUND) << text;
    ExpectWithinMargins(path, "Shares");
}

// Figures no page holds, even at the smallest size: the printout stops before the printer's dialog and
// says why, once, rather than cut them or say only that printing was abandoned.
TEST_F(GtkPrinting, FiguresThatCannotFitStopThePrintoutWithTheReason)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(1000, 700));
    auto* grid = new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 600));
    grid->CreateGrid(1, 6);
    for (int c = 0; c < 6; ++c) {
        grid->SetColLabelValue(c, wxString::Format("Figures %d", c + 1));
        grid->SetCellValue(0, c, wxString('9', 60) + ",99");
    }
    frame->Show();

    const wxString path = Output("printing_grid_refused.pdf");
    wxPageSetupDialogData setup = A4Landscape();
    wxPrintData data = setup.GetPrintData();
    std::vector<wxString> messages;
    {
        AnswerPrintDialog answer(printer, path);
        MessageAnswers shown;
        PrintGridDocument(grid, "Shares portfolio?Quotes of today", &setup, &data,
                          wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), 8, 0);
        messages = shown.messages;
        EXPECT_FALSE(answer.Answered());
    }
    frame->Destroy();
    EXPECT_TRUE(WaitDestroyed(frame));
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? wxString() : messages.back());
    EXPECT_NE(messages.front().Find("\"Figures 1\" do not fit across the page"), wxNOT_FOUND) << messages.front();
    EXPECT_FALSE(wxFileExists(path)) << "no page, whole or cut, is printed";
}

// A grid laid out as the portfolio's, its last two columns right-aligned: figures that fill their
// columns and texts too long for them print a few blanks from their neighbours, never against them.
TEST_F(GtkPrinting, NeighbouringColumnsPrintApart)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(1000, 700));
    auto* grid = new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 600));
    grid->CreateGrid(2, 8);
    for (int c = 0; c < 8; ++c) {
        grid->SetColLabelValue(c, wxString::Format("C%d", c + 1));
        grid->SetColSize(c, 100);
    }
    for (int c = 0; c < 8; ++c) {
        grid->SetCellValue(0, c, c % 2 == 0 ? "99999,99" : "31-12-2099");
        grid->SetCellValue(1, c, "Note" + wxString('x', 116));
    }
    frame->Show();

    const wxString path = Output("printing_grid_apart.pdf");
    wxPageSetupDialogData setup = A4Landscape();
    wxPrintData data = setup.GetPrintData();
    {
        AnswerPrintDialog answer(printer, path);
        MessageAnswers messages;
        PrintGridDocument(grid, "Shares portfolio?Quotes of today", &setup, &data,
                          wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), 8, 0);
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    }
    frame->Destroy();
    EXPECT_TRUE(WaitDestroyed(frame));
    ASSERT_TRUE(wxFileExists(path)) << path;

    // Two neighbouring words of a line: at least two blanks of the smallest print font apart.
    constexpr double kApart = 6.0;
    const PdfPage page = PdfFirstPage(path);
    int pairs = 0;
    for (const PdfWord& word : page.words) {
        if (word.text != "99999,99" && word.text != "31-12-2099" && !word.text.StartsWith("Notex"))
            continue;
        const PdfWord* next = nullptr;
        for (const PdfWord& other : page.words)
            if (std::abs(other.yMin - word.yMin) < 2 && other.xMin > word.xMax - 0.5 &&
                (!next || other.xMin < next->xMin))
                next = &other;
        if (!next)
            continue;
        ++pairs;
        EXPECT_GE(next->xMin - word.xMax, kApart) << "'" << word.text << "' then '" << next->text << "'";
    }
    EXPECT_GE(pairs, 14) << "seven neighbours on each of the two lines";
}
