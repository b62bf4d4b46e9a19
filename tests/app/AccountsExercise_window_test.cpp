// The Year choice, another data folder, a copy of a data folder and its location, from the main window.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "view/ChoixCompte.h"
#include "app/Years.h"
#include "interchange/qif_import.h"
#include "interchange/qif_reader.h"
#include "store/preferences.h"
#include "settings/settings_file.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "store/text_dates.h"

namespace {

// Answers the year picker as a click on a cell of its first row; the displayed exercise's cell
// must refuse the click.
AnswerDialog<Years> ChooseYearCell(int column, int displayedColumn)
{
    return AnswerDialog<Years>([column, displayedColumn](Years* dialog) -> int {
        dialog->TransferDataToWindow();
        EXPECT_FALSE(dialog->ChooseCell(0, displayedColumn)) << "the exercise on display";
        return dialog->ChooseCell(0, column) ? wxID_OK : wxID_CANCEL;
    });
}

Accounts* StartFirstTime(const wxString& account)
{
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, account, "Checking");
    return frame;
}

void AddAccount(wxSQLite3Database& base, const wxString& name, int rank)
{
    wxSQLite3Statement all = base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?,'Checking',?)");
    all.Bind(1, name);
    all.Bind(2, rank);
    all.ExecuteUpdate();
    wxSQLite3Statement current = base.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Type, Etablissement, "
        "SoldeReel, Modifiable, JourReleve) VALUES (?,'0','25','99','Checking','Banque Sud','Y','Y','12')");
    current.Bind(1, name);
    current.ExecuteUpdate();
}

// A data folder with three calendar exercises: the current one, made at a first start, and the
// two before it, made as the program makes a base and upgraded. Only the oldest knows "Ancien".
// A stray copy of a base sorts before the general base.
// Keeps the title the account picker gives itself when it opens, and closes it.
AnswerDialog<ChoixCompte> ReadPickerTitle(wxString* title)
{
    return AnswerDialog<ChoixCompte>([title](ChoixCompte* dialog) -> int {
        dialog->InitDialog();
        *title = dialog->GetTitle();
        return wxID_CANCEL;
    });
}

class ThreeExercises : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = StartFirstTime("Courant");
        ASSERT_FALSE(frame->IsClosed());
        folder = frame->TheBooks().Bases().DataFolder();
        long year = 0;
        ASSERT_TRUE(frame->TheBooks().Exercise().CurrentExerciseText().ToLong(&year));
        current = wxString::Format("%ld", year);
        middle = wxString::Format("%ld", year - 1);
        oldest = wxString::Format("%ld", year - 2);
        AnnualUpgradeContext context = frame->UpgradeContext();
        context.openOrCreateGeneralBase = {};
        CloseProgram(frame);
        ASSERT_TRUE(WaitDestroyed(frame));

        for (const wxString& text : {oldest, middle}) {
            const wxString file = BaseOf(text);
            ASSERT_TRUE(CreateAnnualBase(file));
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            AddAccount(base, "Courant", 0);
            if (text == oldest)
                AddAccount(base, "Ancien", 1);
            UpgradeAnnualBase(base, file, context);
        }
        ASSERT_TRUE(WriteFileBytes(folder + "Ravelund-backup.db", "not a base"));

        frame = new Accounts(nullptr, 10005, "Ravelund");
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        if (!frame->IsClosed())
            CloseProgram(frame);
        EXPECT_TRUE(WaitDestroyed(frame));
    }

    wxString BaseOf(const wxString& text) const { return folder + "Ravelund" + text + ".db"; }

    void ChooseYear(int column, int displayedColumn)
    {
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)),
                      ChooseYearCell(column, displayedColumn).Describe("the year picker"),
                      wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions in that exercise"));
    }

    // Mid-year, so that today's cut-off lies inside the exercise whatever day the test runs (in the
    // year's last days it is bounded by the exercise's end).
    FixedToday today{wxDateTime(16, wxDateTime::Jun, 2026)};
    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxString folder;
    wxString current, middle, oldest;
};

TEST_F(ThreeExercises, AnotherExerciseIsOpenedWithItsOwnLists)
{
    const wxArrayString expectedYears = wxSplit(oldest + "," + middle + "," + current, ',');
    ASSERT_EQ(frame->TheBooks().Bases().YearTexts(), expectedYears);
    ASSERT_EQ(wxFileName(frame->TheBooks().Bases().AnnualBaseFiles()[0]).GetFullName(), "Ravelund-backup.db");
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), current);
    EXPECT_EQ(frame->TheBooks().Lists().Accounts().Index("Ancien"), wxNOT_FOUND);
    const DisplayCutoff todayCutoff = CutoffFor(frame->TheBooks().Exercise().Today(), frame->TheBooks().Preferences().DaysInAdvance());
    EXPECT_EQ(frame->TheBooks().Exercise().CutoffDate(), todayCutoff);

    // Closing the picker changes nothing.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)),
                  wxExpectDismissableModal<Years>(wxID_CANCEL).Describe("the picker closed"));
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), current);
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBaseFile(), BaseOf(current));

    // The oldest exercise: its base by name (the stray file does not shift it), no cut-off.
    ChooseYear(0, 2);
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), oldest);
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBaseFile(), BaseOf(oldest));
    ASSERT_GE(frame->TheBooks().Bases().DisplayedFileIndex(), 0);
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBaseFiles()[frame->TheBooks().Bases().DisplayedFileIndex()], BaseOf(oldest));
    EXPECT_EQ(frame->TheBooks().Bases().NextYearBaseFile(), BaseOf(middle));
    EXPECT_EQ(frame->TheBooks().Exercise().Values().startYear, frame->TheBooks().Exercise().Values().endYear);
    EXPECT_EQ(wxString::Format("%d", frame->TheBooks().Exercise().Values().startYear), oldest);
    EXPECT_EQ(frame->TheBooks().Exercise().CutoffDate(), DisplayCutoff::None());
    EXPECT_TRUE(frame->TheBooks().Bases().AnnualBase()->IsOpen());
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes WHERE Compte = 'Ancien'"), 1);
    EXPECT_NE(frame->TheBooks().Lists().Accounts().Index("Ancien"), wxNOT_FOUND);
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_YEAR_LABEL)->GetLabel(), oldest);
    // The exercise that holds today stays as the opening computed it.
    EXPECT_EQ(frame->TheBooks().Exercise().CurrentExerciseText(), current);
    EXPECT_EQ(frame->TheBooks().Bases().ExerciseFile(), BaseOf(current));
    SaveWindowPng(frame, "exercise_oldest_chosen");
    // The account picker names the exercise shown, not the one that holds today.
    wxString pickerTitle;
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON))), ReadPickerTitle(&pickerTitle).Describe("the account picker"));
    EXPECT_EQ(pickerTitle, "Selection of account (" + oldest + ")");

    // Back to the current exercise: the preferences' cut-off, no next base, its own lists.
    ChooseYear(2, 0);
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), current);
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBaseFile(), BaseOf(current));
    EXPECT_EQ(frame->TheBooks().Exercise().CutoffDate(), todayCutoff);
    EXPECT_EQ(frame->TheBooks().Bases().NextYearBaseFile(), "");
    EXPECT_EQ(frame->TheBooks().Lists().Accounts().Index("Ancien"), wxNOT_FOUND);
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_YEAR_LABEL)->GetLabel(), current);
}

TEST_F(ThreeExercises, DatabaseLocationShowsTheFolderWithoutItsSeparator)
{
    wxString shown;
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_DATABASE_LOCATION)), ExpectMessageBox(&shown, wxID_OK).Describe("the location"));
    EXPECT_EQ(shown + "/", folder);
}

TEST_F(ThreeExercises, AnotherFolderIsOpenedForTheRunOnly)
{
    const wxString settings = scope.programData.File("ravelund.ini");
    const std::string settingsBefore = ReadFileBytes(settings);
    TempFolder other;
    scope.chosenFolder = other.Path() + "Books";
    ASSERT_TRUE(wxFileName::Mkdir(scope.chosenFolder));

    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_OPEN_OTHER_BASE)),
                  ExpectFiscalYear(1).Describe("the fiscal year of the new folder"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("at least one account"),
                  ExpectNewAccount("Autre", "Checking").Describe("the first account of the new folder"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    ASSERT_FALSE(frame->IsClosed());
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), scope.chosenFolder + "/");
    EXPECT_EQ(frame->TheBooks().Bases().GeneralBaseFile(), scope.chosenFolder + "/Ravelund.db");
    EXPECT_EQ(frame->Display().CurrentAccount(), "Autre");
    EXPECT_EQ(frame->TheBooks().Lists().Accounts().Index("Courant"), wxNOT_FOUND);
    // The exercises of the former folder are not offered any more.
    EXPECT_EQ(frame->TheBooks().Bases().YearTexts().Index(oldest), wxNOT_FOUND);
    EXPECT_TRUE(wxFileName::FileExists(scope.chosenFolder + "/Ravelund" + current + ".db"));
    // The next start opens the folder of the settings file again.
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
}

TEST_F(ThreeExercises, ImportCopiesAFolderBesideItselfAndNeverOntoItself)
{
    // The working folder is named by the product word: its copy would be the folder itself.
    const std::string annualBytes = ReadFileBytes(BaseOf(oldest));
    scope.chosenFolder = folder.Left(folder.length() - 1);
    wxString said;
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_BASE)), ExpectMessageBox(&said, wxID_OK).Describe("refused"));
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(ReadFileBytes(BaseOf(oldest)), annualBytes);
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes"), 1);

    // Another folder goes to its sibling named "Ravelund", file names following.
    TempFolder other;
    const wxString source = other.Path() + "Compta";
    ASSERT_TRUE(wxFileName::Mkdir(source + "/ExcelDir", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFileBytes(source + "/Compta.db", "general"));
    ASSERT_TRUE(WriteFileBytes(source + "/Compta2025.db", "annual"));
    ASSERT_TRUE(WriteFileBytes(source + "/ExcelDir/export.txt", "export"));
    scope.chosenFolder = source;
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_BASE)), wxExpectAny(0).Optional().Describe("nothing asked"));
    const wxString target = other.Path() + "Ravelund/";
    EXPECT_EQ(ReadFileBytes(target + "Ravelund.db"), "general");
    EXPECT_EQ(ReadFileBytes(target + "Ravelund2025.db"), "annual");
    EXPECT_EQ(ReadFileBytes(target + "ExcelDir/export.txt"), "export");

    // The target exists now: No leaves it as it is, Yes overwrites it.
    ASSERT_TRUE(WriteFileBytes(source + "/Compta2025.db", "annual, later"));
    wxString question;
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_BASE)), ExpectMessageBox(&question, wxID_NO).Describe("overwrite? No"));
    EXPECT_EQ(question, other.Path() + "Ravelund" + "exists already. Overwrite?");
    EXPECT_EQ(ReadFileBytes(target + "Ravelund2025.db"), "annual");
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_BASE)), ExpectMessageBox(&question, wxID_YES).Describe("overwrite? Yes"));
    EXPECT_EQ(ReadFileBytes(target + "Ravelund2025.db"), "annual, later");
    // The working folder is not touched.
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), folder);
    EXPECT_TRUE(frame->TheBooks().Bases().AnnualBase()->IsOpen());
}

TEST_F(ThreeExercises, TheStartFinishesTheEarlierYearsOfAnImportLeftUnfinished)
{
    CloseProgram(frame);
    ASSERT_TRUE(WaitDestroyed(frame));
    auto run = [this](const wxString& year, const wxString& sql) {
        wxSQLite3Database base;
        base.Open(BaseOf(year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.ExecuteUpdate(sql);
    };
    auto opening = [this](const wxString& year) {
        wxSQLite3Database base;
        base.Open(BaseOf(year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        return base.ExecuteQuery("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'").GetAsString(0);
    };
    const wxString currentOpening = opening(current);

    // +300.00 and -50.00 imported into the middle exercise; the oldest refuses its correction.
    run(oldest, "CREATE TRIGGER refuse BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    {
        wxSQLite3Database general, displayed;
        general.Open(folder + "Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        displayed.Open(BaseOf(current), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        QifImportRequest request;
        request.dataFolder = folder;
        request.baseWord = "Ravelund";
        request.yearText = middle;
        request.exerciseYear = current;
        request.account = "Courant";
        request.accountInfo = ReadImportAccountInfo(displayed, "Courant");
        request.displayedBase = &displayed;
        request.generalBase = &general;
        request.currentYear = wxAtoi(current.Left(4));
        request.askCode = [](const wxString&, const wxArrayString&, wxString&) { return false; };
        const std::string yy(middle.Right(2).utf8_str());
        const QifFileCheck check = CheckQifLines(
            QifLinesOfBytes("!Type:Bank\nD3/1/" + yy + "\nT300.00\nPEmployer\n^\nD3/2/" + yy + "\nT-50.00\nPGrocer\n^\n"),
            "bank.qif", request.currentYear);
        ASSERT_TRUE(check.ok);
        const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
        EXPECT_TRUE(outcome.correctionsPending);
    }
    run(oldest, "DROP TRIGGER refuse");
    EXPECT_EQ(opening(oldest), "0");
    EXPECT_EQ(opening(middle), "-25000");

    // The next start lowers the oldest exercise too; the later one keeps its balance.
    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    ASSERT_FALSE(frame->IsClosed());
    EXPECT_EQ(opening(oldest), "-25000");
    EXPECT_EQ(opening(middle), "-25000");
    EXPECT_EQ(opening(current), currentOpening);
}

} // namespace
