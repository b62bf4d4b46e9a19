// The general ledger dialog from the main window, its period lists, two generations and the export;
// then the month export beside the transaction list.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "view/FolderPrompt.h"
#include "app/interface_language.h"
#include "interchange/SelectMonthToPrint.h"
#include "reports/GrandLivre.h"
#include "store/annual_schema.h"
#include "store/movement_rows.h"
#include "support/InterfaceLanguageScope.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"
#include "support/seed_movements.h"
#include "support/temp_folder.h"
#include "support/values.h"
#include "support/LedgerParts.h"
#include "store/program_clock.h"

namespace {

// Turns the result of ChooseChoiceItem into an expectation, so that a choice fits as one statement
// inside wxTEST_DIALOG. A failed choice is recorded and the test goes on.
void Choose(wxChoice* choice, int index)
{
    EXPECT_TRUE(ChooseChoiceItem(choice, index));
}

// The callers look for "\r\n" and for exact separators in this text, so it has to come back with
// its line ends unchanged.
std::string FileText(const wxString& path)
{
    return ReadFileBytes(path);
}

// Runs the program twice over the same books: a first run creates the bases, then three movements
// are written straight into them, and a second run opens them for the test. Amounts are seeded in
// cents, so "10000", "2050" and "4550" are read back as 100,00, 20,50 and 45,50, which leaves
// 34,00.
class LedgerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date is fixed before the first frame exists, because the exercise that is created
        // (2026) and the date in the export's file name both follow from it. The clock returned
        // here is kept for TearDown.
        previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // Both paths are taken while the first frame is still open; they are used after it has
        // been closed.
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        CloseProgram(frame);
        // Lets the events left over from closing run before the base files are opened again below.
        ProcessPendingEvents();
        {
            // The databases live in this block only, so both are closed before the second frame
            // opens the same files.
            wxSQLite3Database annual;
            annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            wxSQLite3Database general;
            general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            SeededOrdinals ordinals;
            // The three dates fall in different months so that a period can leave some of them
            // out. The semicolon in the bread note is there for the exports, where it is also the
            // column separator.
            SeedMovements(
                annual, general,
                {{"wages", {"Courant", "2026-03-15", "C", "10000", "Employeur", "Divers", "", "", "", ""}},
                 {"bread", {"Courant", "2026-06-10", "D", "2050", "Boulangerie", "Divers", "", "pain; croissants", "", ""}},
                 {"garage", {"Courant", "2026-07-20", "D", "4550", "Garage", "Divers", "", "", "", ""}}},
                ordinals);
        }
        // A new frame is needed for the program to read the seeded rows. It goes through StartUp
        // and not StartFirstTime, since the books now exist.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp has stopped it early, so the frame may be
        // null or already closed at this point.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        // Put back last, after the frame has closed, so that the whole run sees the fixed date and
        // the next test does not inherit it.
        SetProgramClock(previousClock);
    }

    // GetAllFiles gives full paths and goes into subfolders, which is why the tests take the name
    // out with wxFileName before comparing it.
    wxArrayString Exports() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(frame->TheBooks().Bases().ExportFolder(), &files);
        return files;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it surrounds both runs
    // of the program.
    ProgramDataScope scope;
    ProgramClock previousClock;
    // Points first to the frame that creates the books, then to the one under test. It starts as
    // null so that TearDown can tell whether a frame was ever made.
    Accounts* frame = nullptr;
};

using DriveLedger = AnswerDialog<GrandLivre>;

} // namespace

TEST_F(LedgerWindow, GenerateTwiceRefuseAnEndBeforeTheStartAndExport)
{
    // The menu command hands the displayed exercise to the dialog.
    GrandLivreDTX record;
    // Sent: the Association menu shows only over an exercise that is not a calendar year.
    wxCommandEvent ledger(wxEVT_MENU, Accounts::ID_GENERAL_LEDGER);
    // The dialog opened by the menu command is used only to copy its record, then cancelled. The
    // record is handed to a second dialog below, which the test can drive step by step.
    wxTEST_DIALOG(frame->ProcessWindowEvent(ledger), DriveLedger([&](GrandLivre* seen) {
        record = seen->Record();
        return wxID_CANCEL;
    }));
    EXPECT_EQ(record.exerciseText, "2026");
    EXPECT_EQ(record.startYear, 2026);
    EXPECT_EQ(record.endYear, 2026);
    EXPECT_EQ(record.startMonth, 1);
    EXPECT_EQ(record.endMonth, 12);
    EXPECT_EQ(record.baseFile, frame->TheBooks().Bases().AnnualBaseFile());

    {
        GrandLivre dialog(frame, "Grand Livre");
        const LedgerParts parts(dialog);
        dialog.SetRecord(record);
        RunModal(dialog, [&] {
            EXPECT_EQ(parts.CurrentExercise()->GetLabel(), "Current exercise (2026)");
            EXPECT_TRUE(parts.CurrentExercise()->GetValue());
            // The books hold one exercise, so index 0 is the only entry, and the choices made
            // further down rely on that.
            EXPECT_EQ(parts.StartYear()->GetCount(), 1u);
            // With no start year chosen, the lists that depend on it are closed. The choices below
            // therefore go in order: start year, start month, end year, end month.
            EXPECT_FALSE(parts.StartMonth()->IsEnabled());
            EXPECT_FALSE(parts.EndYear()->IsEnabled());
            EXPECT_FALSE(parts.EndMonth()->IsEnabled());
            EXPECT_FALSE(parts.ExcelButton()->IsEnabled());
            EXPECT_FALSE(parts.Grid()->IsShown());

            EXPECT_TRUE(PressButton(parts.GenerateButton()));
            EXPECT_EQ(dialog.ChosenPeriod().first, (CivilDate{2026, 1, 1}));
            EXPECT_EQ(dialog.ChosenPeriod().last, (CivilDate{2026, 12, 31}));
            ASSERT_TRUE(parts.Grid()->IsShown());
            // Three movements and the totals row.
            ASSERT_EQ(parts.Grid()->GetNumberRows(), 4);
            EXPECT_EQ(parts.Grid()->GetCellValue(0, 7), "Employeur");
            // Column 10 is the running balance: 100,00 - 20,50 - 45,50 = 34,00 on the third
            // movement.
            EXPECT_EQ(parts.Grid()->GetCellValue(2, 10), "34,00");
            // Column 8 of the totals row is the sum of the debits: 20,50 + 45,50 = 66,00.
            EXPECT_EQ(parts.Grid()->GetCellValue(3, 8), "66,00");
            EXPECT_TRUE(parts.ExcelButton()->IsEnabled());
            // Generate goes off once the period has been generated and comes back when other dates
            // are chosen.
            EXPECT_FALSE(parts.GenerateButton()->IsEnabled());
            const wxSize size = dialog.GetSize();
            EXPECT_LE(size.x, 1280);
            EXPECT_LE(size.y, 1024);
            SaveWindowPng(&dialog, "general_ledger_2026");

            // May to March of one year: refused, the period stays.
            Choose(parts.StartYear(), 0);
            // The month lists count from 0, so 4 is May, and 2 and 6 below are March and July.
            Choose(parts.StartMonth(), 4);
            Choose(parts.EndYear(), 0);
            // The refusal appears during the choice itself, so the choice has to run inside the
            // hook. The text given to Describe only names the expectation in a failure report; it
            // is not compared with the message shown. The wording is checked in the
            // FiscalLedgerWindow tests.
            wxTEST_DIALOG(Choose(parts.EndMonth(), 2),
                          wxExpectModal<wxMessageDialog>(wxID_OK).Describe("La fin doit etre posterieure au debut"));
            EXPECT_EQ(dialog.ChosenPeriod().last, (CivilDate{2026, 12, 31}));
            EXPECT_TRUE(parts.GenerateButton()->IsEnabled());
            // May to July: the second ledger replaces the first.
            Choose(parts.EndMonth(), 6);
            EXPECT_TRUE(PressButton(parts.GenerateButton()));
            EXPECT_EQ(dialog.ChosenPeriod().first, (CivilDate{2026, 5, 1}));
            // The March wages fall outside the period, leaving two movements and the totals.
            ASSERT_EQ(parts.Grid()->GetNumberRows(), 3);
            EXPECT_EQ(parts.Grid()->GetCellValue(0, 7), "Boulangerie");
            // The balance starts from zero at the period's first line and does not carry the March
            // wages: -20,50 - 45,50 = -66,00.
            EXPECT_EQ(parts.Grid()->GetCellValue(2, 10), "-66,00");
            SaveWindowPng(&dialog, "general_ledger_may_july");

            wxTEST_DIALOG(EXPECT_TRUE(PressButton(parts.ExcelButton())), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("written"));
        });
    }
    const wxArrayString files = Exports();
    ASSERT_EQ(files.size(), 1u);
    // The name begins with the generated period by year and month, then the date of the fixed
    // clock. Only this beginning is compared.
    EXPECT_TRUE(wxFileName(files[0]).GetFullName().StartsWith("GL 2026-05 - 2026-07  Document made on 2026-08-20 "))
        << files[0];
    const std::string text = FileText(files[0]);
    // The eleven titles follow the order of the grid's columns, so Label, Debit amount and
    // Cumulated balance are columns 7, 8 and 10 in both places. Each line also ends with a
    // separator.
    const std::string titles = "Account;Mvt #;Journal;Date;Note;Piece #;Category;Label;Debit amount;Credit amount;"
                               "Cumulated balance;\r\n";
    // The line end in front of the titles requires them to start a line of their own, below at
    // least one other line.
    EXPECT_NE(text.find("\r\n" + titles), std::string::npos) << text;
    // The note is in quotes because its semicolon would otherwise split it in two and push the
    // amounts one column to the right. The empty fields are the piece number and the credit.
    EXPECT_NE(text.find(";2026-06-10;\"pain; croissants\";;Divers;Boulangerie;20,50;;-20,50;\r\n"), std::string::npos)
        << text;
    // Eight empty columns come before the total debit. The credit is left empty, not written as
    // zero, since May to July has no credit.
    EXPECT_NE(text.find("\r\n;;;;;;;;66,00;;-66,00;\r\n"), std::string::npos) << text;
}

TEST_F(LedgerWindow, TheListsExportButtonWritesOneMonth)
{
    TempFolder chosen;
    const wxString path = chosen.File("july.xls");
    // Replaces the file prompt by a function that answers with the path at once. The function
    // refers to the local path, so the former chooser must be put back before this test ends.
    const FileChooser previous = SetSaveFileChooser([&](wxWindow*, const wxString&, const wxString&) { return path; });
    AnswerDialog<SelectMonthToPrint> pickJuly([](SelectMonthToPrint* dialog) -> int {
        // The testing hook answers the dialog without showing it, so the initialisation that
        // normally fills the controls does not take place and is asked for here.
        dialog->TransferDataToWindow();
        EXPECT_FALSE(PartOf<wxButton>(dialog, SelectMonthToPrint::ID_PAGE_SETUP)->IsShown());
        // July is index 7 in this list, unlike the ledger's month lists, where it is 6.
        // SetSelection sends no event, so the dialog would not learn of the choice without the one
        // built below.
        PartOf<wxListBox>(dialog, SelectMonthToPrint::ID_MONTH_LIST)->SetSelection(7);
        // Sent: the month picker is answered by the testing hook and never shown.
        wxCommandEvent selected(wxEVT_LISTBOX, PartOf<wxListBox>(dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetId());
        // The event carries the index and the list itself, as a real selection would, for a
        // handler that reads them from the event.
        selected.SetInt(7);
        selected.SetEventObject(PartOf<wxListBox>(dialog, SelectMonthToPrint::ID_MONTH_LIST));
        PartOf<wxListBox>(dialog, SelectMonthToPrint::ID_MONTH_LIST)->GetEventHandler()->ProcessEvent(selected);
        return wxID_OK;
    });
    // The expectations are met in the order given: the month picker first, then the message that
    // follows the writing of the file.
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_EXCEL_BUTTON))), pickJuly.Describe("July"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("file made"));
    SetSaveFileChooser(previous);
    // The extension is added to the whole chosen path, even though it already ends in ".xls".
    const std::string text = FileText(path + ".XLS");
    ASSERT_FALSE(text.empty());
    // Searching backwards from position 0 can only match at the very start, so this checks what
    // the file begins with.
    EXPECT_EQ(text.rfind("Courant July 2026\r\n", 0), 0u) << text;
    // The opening balance takes March and June: 100,00 - 20,50.
    EXPECT_NE(text.find("\r\nOpening balance;;;;;;;79,50\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Garage"), std::string::npos);
    // The June purchase counts in the opening balance only and must not appear as a line of July.
    EXPECT_EQ(text.find("Boulangerie"), std::string::npos);
    // 79,50 at the opening less the 45,50 of the garage.
    EXPECT_NE(text.find("\r\nClosing balance;;;;;;;34,00\r\n"), std::string::npos) << text;
}

TEST_F(LedgerWindow, TheMovementsExportWritesEveryRowIntoTheChosenFolder)
{
    TempFolder target;
    // Same arrangement as for the file prompt: the chooser refers to the local folder, so it is
    // put back once the export is done.
    const FolderChooser previous =
        SetFolderChooser([&](wxWindow*, const wxString&, const wxString&) { return target.Path(); });
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_EXPORT_MOVEMENTS)), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("written"));
    SetFolderChooser(previous);
    const std::string text = FileText(wxFileName(target.Path(), "MouvementsRavelund.txt").GetFullPath());
    EXPECT_EQ(text.rfind("Ordinal;Compte;DateComptabilisation;DateOperation;", 0), 0u) << text;
    EXPECT_NE(text.find(";Courant;2026-06-10;2026-06-10;Check;Boulangerie;D;20,50;Divers;;\"pain; croissants\";"),
              std::string::npos)
        << text;
    size_t lines = 0;
    // Each search resumes two characters on, just after the line end found, so none is counted
    // twice. The count equals the number of rows only because the last row ends with a line end
    // too.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 4u); // the header and three transactions
}

// The ledger over the largest amount an account holds and names as long as a person types them, in
// English and in French: once generated, every text whole, the dialog within the screen, and no
// toolkit warning (the French radio button once printed a GTK critical).
class LedgerFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const bool french = GetParam() == wxLANGUAGE_FRENCH;
        // The locale and then the interface language are set before any frame is made, so that the
        // windows are built with texts in the language under test.
        language.emplace(french ? "fr_FR.UTF-8" : "C");
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam());
        previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Compte courant de l'association des amis", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        {
            // Closed at the end of this block, before the next frame opens the same bases.
            wxSQLite3Database annual;
            wxSQLite3Database general;
            OpenClosedBases(frame, annual, general);
            const char* const account = "Compte courant de l'association des amis";
            const char* const tier = "Association des amis du vieux moulin de Ravelund";
            const char* const category = "Entretien et réparation des bâtiments communs";
            SeededOrdinals ordinals;
            // 9999999999999 cents is 99 999 999 999,99. It comes in and goes out again, so the
            // credit, debit and balance columns each have to hold the widest amount, and the
            // balance ends at zero.
            SeedMovements(annual, general,
                          {{"in", {account, "2026-01-05", "C", "9999999999999", tier, category, "R-14-Septembre", "",
                                   "", "", "Transfer sent"}},
                           {"out", {account, "2026-02-05", "D", "9999999999999", tier, category, "R-14-Septembre", "",
                                    "", "", "Transfer sent"}}},
                          ordinals);
        }
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
        // Undone in the reverse order of SetUp: the interface's locale first, then the language
        // scope it was set up within.
        interface.locale.reset();
        language.reset();
    }

    ProgramDataScope scope;
    // Optional so that it can be made in SetUp, once the locale name is known, and released at a
    // definite point in TearDown rather than with the other members.
    std::optional<InterfaceLanguageScope> language;
    InterfaceLanguage interface;
    ProgramClock previousClock;
    Accounts* frame = nullptr;
};

TEST_P(LedgerFit, GeneratedLedgerShowsEveryTextWholeWithinTheScreen)
{
    GrandLivreDTX record;
    // Sent: the Association menu shows only over an exercise that is not a calendar year.
    wxCommandEvent ledger(wxEVT_MENU, Accounts::ID_GENERAL_LEDGER);
    wxTEST_DIALOG(frame->ProcessWindowEvent(ledger), DriveLedger([&](GrandLivre* seen) {
        record = seen->Record();
        return wxID_CANCEL;
    }));
    // Hides the fixture's member of the same name. Here it is only the ending that keeps the
    // English and French pictures apart.
    const wxString language = GetParam() == wxLANGUAGE_FRENCH ? "fr" : "en";
    GrandLivre dialog(frame, wxGetTranslation("Grand Livre"));
    const LedgerParts parts(dialog);
    dialog.SetRecord(record);
    // Both reports are filled while the dialog is open and checked after it has closed. An empty
    // report means that nothing was found to complain of.
    wxString before;
    wxString after;
    RunModal(dialog, [&] {
        ProcessPendingEvents();
        SaveWindowPng(&dialog, "ledger_fit_" + language);
        // Measured once before the generation and once after it, because the grid appears in
        // between and changes the layout.
        before = FitReport(&dialog, "ledger");
        EXPECT_TRUE(PressButton(parts.GenerateButton()));
        // The grid has to be on screen before it is measured. If it never comes, the assertion
        // leaves only this lambda; the failure is recorded and the second report stays empty.
        ASSERT_TRUE(WaitFor([&] { return parts.Grid()->IsShownOnScreen(); }));
        ProcessPendingEvents();
        // The credit, the debit and the balance back at zero: 99 999 999 999,99 each way.
        EXPECT_EQ(parts.Grid()->GetCellValue(0, 9), "99999999999,99");
        SaveWindowPng(&dialog, "ledger_fit_generated_" + language);
        after = FitReport(&dialog, "generated ledger");
    });
    EXPECT_TRUE(before.empty()) << before;
    EXPECT_TRUE(after.empty()) << after;
}

INSTANTIATE_TEST_SUITE_P(Languages, LedgerFit, ::testing::Values(wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the language is spelled out as a plain word.
                             return std::string(info.param == wxLANGUAGE_FRENCH ? "French" : "English");
                         });

namespace {

// A real click on Generate.
bool PressGenerate(GrandLivre& dialog)
{
    return PressButton(LedgerParts(dialog).GenerateButton());
}

using WhenLedgerShown = WhenOnScreen<GrandLivre>;

// A July-to-June book: the exercise shown (2026-2027, chosen in August 2026) and the one before it,
// each in its own base.
class FiscalLedgerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        // The last argument starts the exercise in July, so a date in August 2026 falls in
        // 2026-2027.
        StartFirstTime(frame, "Courant", "Checking", 7);
        ASSERT_FALSE(frame->IsClosed());
        const wxString current = frame->TheBooks().Bases().AnnualBaseFile();
        // Checked before the replacement below: were the years not in the path, Replace would
        // change nothing and the former base would be the same file as the current one.
        ASSERT_TRUE(current.Contains("2026-2027")) << current;
        wxString former = current;
        former.Replace("2026-2027", "2025-2026");
        // Created before the program starts again, so that the second run finds two exercises to
        // offer.
        ASSERT_TRUE(CreateAnnualBase(former));
        {
            wxSQLite3Database annual;
            wxSQLite3Database general;
            OpenClosedBases(frame, annual, general);
            wxSQLite3Database formerBase;
            formerBase.Open(former, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // Each row in the base of its exercise, July to June.
            SeededOrdinals ordinals;
            // The dates are compared as text, which works because they are written year first.
            // "2026-06-30" sorts before "2026-07" and goes to the former base; "2026-07-01" is
            // longer than "2026-07", sorts after it and goes to the current one. The general base
            // is passed for every row.
            for (const auto& [key, row] : KeyedRows{
                     {"wages 2025", {"Courant", "2025-07-10", "C", "100000", "Employeur", "Divers", "", "", "", ""}},
                     {"garage 2025", {"Courant", "2025-08-05", "D", "4510", "Garage", "Divers", "", "", "", ""}},
                     {"bread 2025", {"Courant", "2025-10-20", "D", "1240", "Boulangerie", "Divers", "", "", "", ""}},
                     {"client", {"Courant", "2025-12-15", "C", "25000", "Client", "Divers", "", "", "", ""}},
                     {"rent", {"Courant", "2026-03-02", "D", "8000", "Loyer", "Divers", "", "", "", ""}},
                     {"refund", {"Courant", "2026-06-30", "C", "3050", "Remboursement", "Divers", "", "", "", ""}},
                     {"bread 2026", {"Courant", "2026-07-01", "D", "2000", "Boulangerie", "Divers", "", "", "", ""}},
                     {"wages 2026", {"Courant", "2026-07-15", "C", "50000", "Employeur", "Divers", "", "", "", ""}},
                     {"garage 2026", {"Courant", "2026-08-10", "D", "9999", "Garage", "Divers", "", "", "", ""}}})
                SeedMovement(row.date < "2026-07" ? formerBase : annual, general, key, row, ordinals);
        }
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
    }

    // Opens the ledger from its menu and acts on it.
    void WithLedger(const std::function<void(GrandLivre&)>& act)
    {
        // Must exist before the menu item is chosen, because the command does not return until the
        // modal dialog closes. The action runs in between, once the ledger is on screen.
        WhenLedgerShown shown(act);
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_GENERAL_LEDGER));
        // Without this check a ledger that never opened would skip every expectation in the action
        // and the test would still pass.
        EXPECT_TRUE(shown.Done());
    }

    static bool ChooseYear(wxChoice* choice, const wxString& exercise)
    {
        // The match is case sensitive and on the whole text. An exercise that is not in the list
        // gives false, so the caller's assertion stops there instead of choosing a wrong index.
        const int index = choice->FindString(exercise, true);
        return index != wxNOT_FOUND && ChooseChoiceItem(choice, index);
    }

    // A chosen period: its exercises and months ("01" is index 0).
    static void ChoosePeriod(GrandLivre& dialog, const wxString& startExercise, int startMonth,
                             const wxString& endExercise, int endMonth)
    {
        // The start comes before the end and the year before the month, as the dialog expects. A
        // failed assertion leaves only this helper, not the test that called it.
        const LedgerParts parts(dialog);
        ASSERT_TRUE(ChooseYear(parts.StartYear(), startExercise));
        ASSERT_TRUE(ChooseChoiceItem(parts.StartMonth(), startMonth - 1));
        ASSERT_TRUE(ChooseYear(parts.EndYear(), endExercise));
        ASSERT_TRUE(ChooseChoiceItem(parts.EndMonth(), endMonth - 1));
    }

    // The grid's rows: label (third party), debit, credit and balance cells.
    static std::vector<std::vector<wxString>> GridRows(GrandLivre& dialog)
    {
        // The date in column 3 comes first in each row, before the four cells named above. The
        // totals row has neither date nor label, so the expected tables end with two empty texts.
        const wxGrid* grid = LedgerParts(dialog).Grid();
        std::vector<std::vector<wxString>> rows;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            rows.push_back({grid->GetCellValue(r, 3), grid->GetCellValue(r, 7), grid->GetCellValue(r, 8),
                            grid->GetCellValue(r, 9), grid->GetCellValue(r, 10)});
        return rows;
    }

    ProgramDataScope scope;
    ProgramClock previousClock;
    Accounts* frame = nullptr;
};

using LedgerRows = std::vector<std::vector<wxString>>;

} // namespace

// Periods chosen by exercise and month: July to December fall in an exercise's first year, January
// to June in its second.
TEST_F(FiscalLedgerWindow, PeriodsInsideOneExerciseAcrossTwoAndAWholeOne)
{
    // One period with the whole grid expected for it. Months are numbered from 1, and the exercise
    // decides their year: month 12 of 2025-2026 is December 2025, month 2 of 2026-2027 is February
    // 2027.
    struct Case {
        const char* startExercise;
        int startMonth;
        const char* endExercise;
        int endMonth;
        LedgerRows rows; // date, label, debit, credit, balance; the totals last
    };
    // Each balance starts from zero at the period's first line. In the first case the July wages
    // are left out: -45,10, then -57,50, then +250,00 gives 192,50. In the second the balance runs
    // on from one base to the other, 188,10 on 30 June and 168,10 on 1 July. In the third the end
    // month's number is below the start's, and the period is still valid.
    const Case cases[] = {
        // August to December 2025.
        {"2025-2026", 8, "2025-2026", 12,
         {{"2025-08-05", "Garage", "45,10", "", "-45,10"},
          {"2025-10-20", "Boulangerie", "12,40", "", "-57,50"},
          {"2025-12-15", "Client", "", "250,00", "192,50"},
          {"", "", "57,50", "250,00", "192,50"}}},
        // October 2025 to February 2027, read from both bases.
        {"2025-2026", 10, "2026-2027", 2,
         {{"2025-10-20", "Boulangerie", "12,40", "", "-12,40"},
          {"2025-12-15", "Client", "", "250,00", "237,60"},
          {"2026-03-02", "Loyer", "80,00", "", "157,60"},
          {"2026-06-30", "Remboursement", "", "30,50", "188,10"},
          {"2026-07-01", "Boulangerie", "20,00", "", "168,10"},
          {"2026-07-15", "Employeur", "", "500,00", "668,10"},
          {"2026-08-10", "Garage", "99,99", "", "568,11"},
          {"", "", "212,39", "780,50", "568,11"}}},
        // The whole of 2025-2026: July 2025 to June 2026.
        {"2025-2026", 7, "2025-2026", 6,
         {{"2025-07-10", "Employeur", "", "1000,00", "1000,00"},
          {"2025-08-05", "Garage", "45,10", "", "954,90"},
          {"2025-10-20", "Boulangerie", "12,40", "", "942,50"},
          {"2025-12-15", "Client", "", "250,00", "1192,50"},
          {"2026-03-02", "Loyer", "80,00", "", "1112,50"},
          {"2026-06-30", "Remboursement", "", "30,50", "1143,00"},
          {"", "", "137,50", "1280,50", "1143,00"}}},
    };
    // Each period in a ledger opened afresh: once generated, the dialog is as tall as the screen.
    for (const Case& c : cases) {
        // Names the period in any failure below, since the three cases share the same
        // expectations.
        SCOPED_TRACE(wxString::Format("%s %d - %s %d", c.startExercise, c.startMonth, c.endExercise, c.endMonth)
                         .ToStdString());
        WithLedger([&](GrandLivre& dialog) {
            const LedgerParts parts(dialog);
            EXPECT_EQ(parts.CurrentExercise()->GetLabel(), "Current exercise (2026-2027)");
            ChoosePeriod(dialog, c.startExercise, c.startMonth, c.endExercise, c.endMonth);
            // Another period chosen: the displayed exercise is no longer shown as chosen.
            EXPECT_FALSE(parts.CurrentExercise()->GetValue());
            // Each year list as wide as the exercise texts it holds.
            for (wxChoice* year : {parts.StartYear(), parts.EndYear()})
                EXPECT_GE(year->GetSize().x, year->GetBestSize().x) << year->GetStringSelection();
            ASSERT_TRUE(PressGenerate(dialog));
            ASSERT_TRUE(WaitFor([&] { return parts.Grid()->IsShownOnScreen(); }));
            // Whole tables are compared, so a missing, extra or misplaced row fails as well as a
            // wrong amount.
            EXPECT_EQ(GridRows(dialog), c.rows);
        });
    }
    // Back to the displayed exercise after a choice: July 2026 to June 2027.
    WithLedger([&](GrandLivre& dialog) {
        const LedgerParts parts(dialog);
        ASSERT_TRUE(ChooseYear(parts.StartYear(), "2025-2026"));
        EXPECT_FALSE(parts.CurrentExercise()->GetValue());
        // The start has been only half chosen here. The radio button alone gives a complete period
        // again, so Generate works without any end being picked.
        EXPECT_TRUE(ChooseRadioButton(parts.CurrentExercise()));
        EXPECT_TRUE(parts.CurrentExercise()->GetValue());
        ASSERT_TRUE(PressGenerate(dialog));
        EXPECT_EQ(GridRows(dialog), (LedgerRows{{"2026-07-01", "Boulangerie", "20,00", "", "-20,00"},
                                               {"2026-07-15", "Employeur", "", "500,00", "480,00"},
                                               {"2026-08-10", "Garage", "99,99", "", "380,01"},
                                               {"", "", "119,99", "500,00", "380,01"}}));
    });
}

// March 2026 to August 2025 ends before it starts, though the end month's number is the larger:
// refused in the interface's language, and the period generated stays.
TEST_F(FiscalLedgerWindow, AnEndBeforeTheStartIsRefused)
{
    WithLedger([&](GrandLivre& dialog) {
        const LedgerParts parts(dialog);
        ASSERT_TRUE(ChooseYear(parts.StartYear(), "2025-2026"));
        // March belongs to the second year of 2025-2026, so this is March 2026. August, index 7
        // below, belongs to the first and is August 2025.
        ASSERT_TRUE(ChooseChoiceItem(parts.StartMonth(), 2));
        ASSERT_TRUE(ChooseYear(parts.EndYear(), "2025-2026"));
        wxString message;
        // ExpectMessageBox copies the text shown, so the wording itself can be compared.
        wxTEST_DIALOG(EXPECT_TRUE(ChooseChoiceItem(parts.EndMonth(), 7)), ExpectMessageBox(&message));
        EXPECT_EQ(message, "The end must come after the start");
        // March to April 2026: one row.
        ASSERT_TRUE(ChooseChoiceItem(parts.EndMonth(), 3));
        ASSERT_TRUE(PressGenerate(dialog));
        EXPECT_EQ(GridRows(dialog), (LedgerRows{{"2026-03-02", "Loyer", "80,00", "", "-80,00"}, {"", "", "80,00", "", "-80,00"}}));
        // A start chosen again, July 2026, after that end: refused too, the end is to be chosen again.
        ASSERT_TRUE(ChooseYear(parts.StartYear(), "2026-2027"));
        wxString again;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseChoiceItem(parts.StartMonth(), 6)), ExpectMessageBox(&again));
        EXPECT_EQ(again, "The end must come after the start");
        // Here it is the start that stands and the end month that is cleared, so Generate stays
        // off until an end is chosen again.
        EXPECT_EQ(parts.EndMonth()->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(parts.GenerateButton()->IsEnabled());
    });
}

// A start chosen again after a generation: the former lines go and nothing can be exported until the
// new period is whole and generated; the file then holds that period's lines under its name.
TEST_F(FiscalLedgerWindow, AStartChosenAgainTakesTheExportAwayUntilTheNewPeriodIsGenerated)
{
    // Called before anything has been exported, when the folder may not exist yet, so its presence
    // is checked first and a missing folder counts as no files.
    const auto exports = [&] {
        wxArrayString files;
        if (wxDirExists(frame->TheBooks().Bases().ExportFolder()))
            wxDir::GetAllFiles(frame->TheBooks().Bases().ExportFolder(), &files);
        return files;
    };
    // An emptied grid keeps one blank row, so this is a single row of five empty cells and not an
    // empty list.
    const LedgerRows empty{{"", "", "", "", ""}};
    // Kept outside the dialog's action so that the number of messages can be checked once the
    // ledger has closed.
    std::vector<wxString> messages;
    WithLedger([&](GrandLivre& dialog) {
        const LedgerParts parts(dialog);
        ChoosePeriod(dialog, "2025-2026", 7, "2025-2026", 6);
        ASSERT_TRUE(PressGenerate(dialog));
        ASSERT_EQ(GridRows(dialog).size(), 7u); // six lines and the totals
        ASSERT_TRUE(parts.ExcelButton()->IsEnabled());

        // Each choice of the new start, July 2026, leaves the grid empty and the export off.
        ASSERT_TRUE(ChooseYear(parts.StartYear(), "2026-2027"));
        EXPECT_EQ(GridRows(dialog), empty);
        EXPECT_FALSE(parts.ExcelButton()->IsEnabled());
        // July 2026 comes after the end of June 2026 chosen before: the end is to be chosen again.
        wxString refusal;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseChoiceItem(parts.StartMonth(), 6)), ExpectMessageBox(&refusal));
        EXPECT_EQ(refusal, "The end must come after the start");
        EXPECT_EQ(GridRows(dialog), empty);
        EXPECT_FALSE(parts.ExcelButton()->IsEnabled());
        // A click on the greyed button writes nothing and says nothing.
        {
            MessageAnswers told;
            // The click is aimed at the middle of the button on the screen, so it lands there even
            // though the button is disabled.
            const wxRect button = parts.ExcelButton()->GetScreenRect();
            ASSERT_TRUE(ClickAt(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
            ProcessPendingEvents();
            EXPECT_TRUE(told.messages.empty());
            // The click must not close the dialog either, as the steps that follow still use it.
            EXPECT_TRUE(IsStillModal(dialog));
        }
        EXPECT_TRUE(exports().empty());

        // July to August 2026, generated: 20,00 and 99,99 out, 500,00 in.
        ASSERT_TRUE(ChooseYear(parts.EndYear(), "2026-2027"));
        ASSERT_TRUE(ChooseChoiceItem(parts.EndMonth(), 7));
        // A complete period is not enough: the export comes back only after the lines have been
        // generated.
        EXPECT_FALSE(parts.ExcelButton()->IsEnabled());
        ASSERT_TRUE(PressGenerate(dialog));
        EXPECT_EQ(GridRows(dialog), (LedgerRows{{"2026-07-01", "Boulangerie", "20,00", "", "-20,00"},
                                               {"2026-07-15", "Employeur", "", "500,00", "480,00"},
                                               {"2026-08-10", "Garage", "99,99", "", "380,01"},
                                               {"", "", "119,99", "500,00", "380,01"}}));
        wxTEST_DIALOG(EXPECT_TRUE(PressButton(parts.ExcelButton())), ExpectMessageBox(&messages));
    });
    ASSERT_EQ(messages.size(), 1u);
    const wxArrayString files = exports();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(wxFileName(files[0]).GetFullName().StartsWith("GL 2026-07 - 2026-08  Document made on "))
        << files[0];
    const std::string text = FileText(files[0]);
    // The note, the piece number and the debit are empty, and 480,00 is the balance after the
    // 20,00 of 1 July.
    EXPECT_NE(text.find(";2026-07-15;;;Divers;Employeur;;500,00;480,00;\r\n"), std::string::npos) << text;
    // The totals of the new period: 20,00 + 99,99 = 119,99 out, 500,00 in, 380,01 left.
    EXPECT_NE(text.find("\r\n;;;;;;;;119,99;500,00;380,01;\r\n"), std::string::npos) << text;
    // Nothing of the former period.
    for (const char* former : {"Client", "Loyer", "Remboursement", "1000,00"})
        EXPECT_EQ(text.find(former), std::string::npos) << former << "\n" << text;
}
