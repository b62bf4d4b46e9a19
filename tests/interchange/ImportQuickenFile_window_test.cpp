// The QIF import as a person does it: browse, year proposed, account, Import, the code question,
// the closing message, Quit; and from the main frame's menu, the account shown with its rows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "app/Accounts.h"
#include "view/FolderPrompt.h"
#include "interchange/ImportQuickenFile.h"
#include "interchange/TranslateTransactionCodes.h"
#include "interchange/qif_import_fixture.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"
#include "support/FrameParts.h"
#include "view/TransactionListCtrl.h"


namespace {

// The import dialog's and the code question's controls, found by their identifiers or names.
wxButton* BrowseButton(const ImportQuickenFile& dialog)
{
    return PartOf<wxButton>(&dialog, ImportQuickenFile::ID_BROWSE);
}

// Import carries wxID_OK, yet pressing it does not end the dialog: after an import it stays open,
// empty or filled with the next section. A test therefore cannot take the modal result as the sign
// that an import succeeded; it reads the closing message and the bases instead.
wxButton* ImportButton(const ImportQuickenFile& dialog)
{
    return PartOf<wxButton>(&dialog, wxID_OK);
}

// Quit is wxID_CANCEL, the same result Escape gives. This is why the tests below expect
// wxID_CANCEL from RunModal even after transactions were stored.
wxButton* QuitButton(const ImportQuickenFile& dialog)
{
    return PartOf<wxButton>(&dialog, wxID_CANCEL);
}

wxChoice* AccountChoice(const ImportQuickenFile& dialog)
{
    return PartOf<wxChoice>(&dialog, ImportQuickenFile::ID_ACCOUNT);
}

// One finder serves the path, the year and the name fields, told apart by the identifier passed
// in. The tests read the dialog's progress from these fields: an empty year after an import means
// the file has nothing left to offer.
wxTextCtrl* ImportText(const ImportQuickenFile& dialog, int id)
{
    return PartOf<wxTextCtrl>(&dialog, id);
}

// The label is looked up by window name, where the other controls are looked up by identifier. Its
// text is the code the question is about, such as "CHK".
wxStaticText* CodeAsked(const TranslateTransactionCodes& dialog)
{
    return PartNamed<wxStaticText>(&dialog, "quickenCode");
}

wxListBox* CodeList(const TranslateTransactionCodes& dialog)
{
    return PartOf<wxListBox>(&dialog, TranslateTransactionCodes::ID_CODE_LIST);
}

// The failure is an EXPECT, not an ASSERT, so a test goes on to its later steps, the click on Quit
// among them, and the modal loop still gets its chance to end.
void Click(wxWindow* button)
{
    EXPECT_TRUE(PressButton(button));
}

// The name is matched with its case, then picked by position. A missing name stops this function
// only: ASSERT returns from Choose, and the caller's next step still runs, so the failure is
// usually followed by others about Import being off.
void Choose(wxChoice* choice, const wxString& name)
{
    const int index = choice->FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    EXPECT_TRUE(ChooseChoiceItem(choice, index));
}

// Sent, for a dialog never shown (answered by the testing hook or never run): no person can act on it.
void SentClick(wxWindow* button)
{
    // ProcessEvent runs the handler at once, so whatever the button starts, messages included, is
    // over when this returns. Nothing here looks at whether the button is enabled, so a test that
    // cares must check IsEnabled itself.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// SetStringSelection changes the selection without sending an event, so the event a person's pick
// would cause is built by hand. The selection has to come first: the event's index is read back
// from the control.
void SentChoice(wxChoice* choice, const wxString& name)
{
    choice->SetStringSelection(name);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetString(name);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
}

// Answers the file prompt with one path while alive.
class FileAnswer {
public:
    // The chooser is swapped when the object is made and the old one is kept. The path is captured
    // by value, so the answer does not depend on the caller's string. The three arguments of the
    // prompt are ignored: the same file comes back at each browse, which lets one test browse
    // twice.
    explicit FileAnswer(const wxString& path)
        : previous_(SetFileChooser([path](wxWindow*, const wxString&, const wxString&) { return path; }))
    {
    }
    // Putting the old chooser back keeps one test's file from answering the next test's prompt. It
    // also makes a FileAnswer inside a loop work, since each turn's object is gone before the next
    // one is made.
    ~FileAnswer() { SetFileChooser(previous_); }

private:
    FileChooser previous_;
};

// Picks an instrument in the code question.
AnswerDialog<TranslateTransactionCodes> PickInstrument(const wxString& name)
{
    // The function's return value stands for the button pressed in the question. The label check
    // ties this helper to files whose code is CHK; a file with another code needs its own helper.
    return AnswerDialog<TranslateTransactionCodes>([name](TranslateTransactionCodes* dialog) -> int {
        // A dialog normally fills its controls when it is shown. This one is not, so the transfer
        // is called by hand; without it the label and the list would not yet hold the record's
        // values.
        dialog->TransferDataToWindow();
        EXPECT_EQ(CodeAsked(*dialog)->GetLabel(), "CHK");
        EXPECT_EQ(dialog->GetTitle(), "Translate Transaction Codes");
        CodeList(*dialog)->SetStringSelection(name);
        // Sent: the question is answered by the testing hook and never shown.
        wxCommandEvent select(wxEVT_LISTBOX, CodeList(*dialog)->GetId());
        // The selection above sends no event of its own, so the handler that reacts to a picked
        // line runs only because of this call.
        CodeList(*dialog)->GetEventHandler()->ProcessEvent(select);
        // OK is answered only if the pick turned the button on, as a person would find it. If it
        // stayed off, the question is refused, the import stops and the test fails on its stored
        // rows.
        return PartOf<wxButton>(dialog, wxID_OK)->IsEnabled() ? wxID_OK : wxID_CANCEL;
    });
}

// Refuses the code question.
AnswerDialog<TranslateTransactionCodes> RefuseCode()
{
    // Cancel answers for the code as a whole, without a look at the list. The import is then
    // expected to stop with its own message and to close the import dialog.
    return AnswerDialog<TranslateTransactionCodes>([](TranslateTransactionCodes* dialog) -> int {
        return wxID_CANCEL;
    });
}

// Browses, takes the proposed year, picks the account and imports.
AnswerDialog<ImportQuickenFile> DriveImport()
{
    // This drives the import dialog when the frame opens it and a test cannot hold the dialog
    // itself. The whole import happens inside the last SentClick, so the "Processing terminated"
    // message comes up while this function is still running, and the expectation for it must
    // follow this one in wxTEST_DIALOG. The account is fixed as "Courant", the name the menu tests
    // give at first start.
    return AnswerDialog<ImportQuickenFile>([](ImportQuickenFile* dialog) -> int {
        // Needed for the same reason as in PickInstrument: the dialog is answered without being
        // shown, so nothing else has filled its controls.
        dialog->TransferDataToWindow();
        SentClick(BrowseButton(*dialog));
        SentChoice(AccountChoice(*dialog), "Courant");
        SentClick(ImportButton(*dialog));
        return wxID_CANCEL;
    });
}

// Its 3/20 proves month first: no question about the order of the dates.
const char* const kBankFile = "!Type:Bank\n"
                              "D3/1/25\nT300.00\nPEmployer\nLSalary\n^\n"
                              "D3/20/25\nT-50.00\nPGrocer\nLFood\nNCHK\n^\n";

// The fixture adds to the QIF fixture what the dialog needs before it can run: a filled record and
// the books. Tests call SetRecord with both before RunModal or before any event is sent.
class ImportDialogWindow : public QifImportFixture {
protected:
    // A new record is built at each call, so a test may change one field, such as the font or the
    // year, without touching the others. Today is handed in as 15 June 2025 instead of being read
    // from the clock, which keeps the expected years fixed.
    ImportQuickenFileDTX Record()
    {
        ImportQuickenFileDTX record;
        record.dataFolder = folder.Path();
        record.baseWord = "Ravelund";
        record.exerciseYear = "2025";
        record.today = CivilDate{2025, 6, 15};
        record.upgrade = Upgrade();
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        return record;
    }

    BooksOnBases books{&displayed, &general}; // the bases the frame opens the dialog on
};

} // namespace

// This is the plain path from start to end. The amounts are in cents: both years open at 100000,
// the file brings +30000 and -5000, a net of 25000, and both openings must end at 75000 so that
// the final balance does not move: 75000 + 30000 - 5000 = 100000.
TEST_F(ImportDialogWindow, BrowseYearAccountImportThenQuit)
{
    for (const char* year : {"2024", "2025"})
        AddAccount(year, "Bank", 100000);
    const wxString qif = folder.File("Bank export.qif");
    ASSERT_TRUE(WriteFileBytes(qif, kBankFile));
    FileAnswer answer(qif);

    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    // The lambda runs while the dialog is modal, and RunModal hands back the result the dialog
    // ended with. An ASSERT inside leaves the lambda, not the test, so the checks after this call
    // run even then.
    const int result = RunModal(dialog, [&] {
        // Before a file is chosen there is neither an account to pick nor anything to import, so
        // both controls start disabled. They come on in that order: the account list with the
        // file, Import with the account.
        EXPECT_FALSE(ImportButton(dialog)->IsEnabled());
        EXPECT_FALSE(AccountChoice(dialog)->IsEnabled());
        Click(BrowseButton(dialog));
        // One browse fills three fields. The year comes from the file's first date, 3/1/25; the
        // name is the file name without its extension, as this file names no account.
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_FILE)->GetValue(), qif);
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2025");
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_QUICKEN_NAME)->GetValue(), "Bank export");
        ASSERT_TRUE(AccountChoice(dialog)->IsEnabled());
        ASSERT_EQ(AccountChoice(dialog)->GetCount(), 1u);
        // The list holds one account, yet it is not taken by default: Import must wait until the
        // person has chosen it.
        EXPECT_FALSE(ImportButton(dialog)->IsEnabled());
        Choose(AccountChoice(dialog), "Bank");
        EXPECT_TRUE(ImportButton(dialog)->IsEnabled());
        ProcessPendingEvents();
        SaveWindowPng(&dialog, "ImportQuickenFile_ready");

        // The dialogs are expected in this order: the question about CHK, which the grocer's
        // record carries, then the closing message. wxTEST_DIALOG reports a dialog that does not
        // come, and one that comes without being expected.
        wxTEST_DIALOG(Click(ImportButton(dialog)), PickInstrument("Check").Describe("the code question"),
                      wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"));
        // After a complete import the dialog clears itself and stays open. The empty fields and
        // the disabled Import keep a second click from storing the same rows again.
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_FILE)->GetValue(), "");
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "");
        EXPECT_FALSE(ImportButton(dialog)->IsEnabled());
        SaveWindowPng(&dialog, "ImportQuickenFile_done");
        // Import turned itself off while it held the keys: it handed them on, and Escape still
        // closes the dialog.
        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !IsStillModal(dialog); })) << "Escape did nothing after the import";
        // If Escape failed, the dialog would still be running its loop and the test would hang.
        // Quit ends it, so the failure is reported and the run goes on.
        if (IsStillModal(dialog))
            Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The record is read after the dialog has ended: it still tells what was imported, where and
    // for what net total.
    const ImportQuickenFileDTX& record = dialog.Record();
    EXPECT_EQ(record.accountName, "Bank");
    EXPECT_EQ(record.netTotal, Money(25000));
    EXPECT_EQ(record.importedYear, "2025");
    // Rows gives the fields joined by commas and the rows by '|'. Amounts are stored without their
    // sign, so -50.00 reads 5000 here. The employer's record has no N line and gets "Unspecified";
    // the grocer's CHK became the instrument picked in the question.
    EXPECT_EQ(Rows("2025", "SELECT Tier, Instrument, Montant FROM Mouvements ORDER BY Ordinal"),
              "Employer,Unspecified,30000|Grocer,Check,5000");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
    // The earlier year was lowered with the import, before the dialog closed.
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
    // The answer to the code question is kept in the base as the pair of code and instrument.
    EXPECT_EQ(Rows("2025", "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes"), "CHK,Check");
}

// The file is a category list, a valid QIF section without transactions. The dialog says so and
// must keep its starting state: no year, no account list, no Import. It is never shown here, so
// the click is sent as an event.
TEST_F(ImportDialogWindow, AFileWithoutBankSectionProposesNothing)
{
    const wxString qif = folder.File("list.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Cat\nNFood\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    wxTEST_DIALOG(SentClick(BrowseButton(dialog)),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("No transactions data to import"));
    EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "");
    EXPECT_FALSE(AccountChoice(dialog)->IsEnabled());
    EXPECT_FALSE(ImportButton(dialog)->IsEnabled());
}

// The account exists in 2025 only and the rows are of 2026, so the import would have to make a
// base. The test checks two moments at which no base of 2026 may exist: while the year is being
// typed, and after the code question was refused.
TEST_F(ImportDialogWindow, ATypedYearMakesNoBaseAndARefusalEndsTheDialog)
{
    AddAccount("2025", "Bank", 0);
    const wxString qif = folder.File("bank.qif");
    // Rows of 2026, which go into a base of 2026 alone.
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD3/1/26\nT300.00\nPEmployer\n^\nD3/20/26\nT-50.00\nPGrocer\nNCHK\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    const int result = RunModal(dialog, [&] {
        Click(BrowseButton(dialog));
        // Typed key by key: no base appears for "2", "20", "202" or "2026".
        for (const char* typed : {"2", "20", "202", "2026"})
            ImportText(dialog, ImportQuickenFile::ID_YEAR)->SetValue(typed);
        // SetValue sends the text event, as typing does, so the year's handler has run for each of
        // the four texts. A base made from a half-typed year would be found here.
        EXPECT_FALSE(wxFileName::FileExists(File("2")));
        EXPECT_FALSE(wxFileName::FileExists(File("2026")));
        // The account can be chosen for 2026 although that year has no base yet.
        Choose(AccountChoice(dialog), "Bank");
        // No click on Quit follows: refusing the code stops the import, and the dialog then ends
        // by itself. If it stayed open, RunModal would not return.
        wxTEST_DIALOG(Click(ImportButton(dialog)), RefuseCode().Describe("the code question"),
                      wxExpectModal<wxMessageDialog>(wxOK).Describe("Aborting the import of the Quicken file"));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The refusal comes after Import was pressed, so this checks that an import given up at the
    // code question leaves no base behind.
    EXPECT_FALSE(wxFileName::FileExists(File("2026")));
}

// The code question is tested here by itself, shown on screen and used with real input. Three ways
// out are tried: another instrument is chosen, the code is kept as it stands, or the question is
// cancelled.
TEST(TranslateCodesWindow, ListChoiceKeepAndCancel)
{
    wxArrayString instruments;
    instruments.Add("Check");
    instruments.Add("Withdrawal");
    const struct {
        const char* action;
        int result;
        const char* chosen;
    } cases[] = {{"select", wxID_OK, "Withdrawal"}, {"keep", wxID_OK, "DEP"}, {"cancel", wxID_CANCEL, ""}};
    for (const auto& c : cases) {
        TranslateTransactionCodesDTX record;
        record.quickenCode = "DEP";
        // The record holds a pointer to the list, so the array must live as long as the dialogs
        // that read it. It is declared outside the loop for that reason.
        record.codes = &instruments;
        TranslateTransactionCodes dialog(nullptr, "Translate Transaction Codes", wxDefaultPosition, wxSize(250, 300));
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] {
            EXPECT_EQ(CodeAsked(dialog)->GetLabel(), "DEP");
            EXPECT_EQ(CodeList(dialog)->GetCount(), 2u);
            // OK is off until the person has decided something, so the question cannot be passed
            // by pressing it straight away.
            EXPECT_FALSE(PartOf<wxButton>(&dialog, wxID_OK)->IsEnabled());
            if (wxString(c.action) == "select") {
                SaveWindowPng(&dialog, "TranslateTransactionCodes");
                // Index 1 is the second instrument, "Withdrawal", the value the "select" case
                // expects back.
                EXPECT_TRUE(ChooseListBoxItem(CodeList(dialog), 1));
            } else if (wxString(c.action) == "keep") {
                // Keep records the choice but does not close the question. OK must still be
                // pressed, which the last step does for this case too. The result is then the code
                // itself, "DEP".
                EXPECT_TRUE(PressButton(PartOf<wxButton>(&dialog, TranslateTransactionCodes::ID_KEEP)));
                EXPECT_TRUE(IsStillModal(dialog));
            }
            EXPECT_TRUE(PressButton(PartOf(&dialog, wxString(c.action) == "cancel" ? wxID_CANCEL : wxID_OK)));
        });
        EXPECT_EQ(result, c.result) << c.action;
        // The chosen code has a meaning only after OK, so the cancelled case is not asked for one.
        if (result == wxID_OK) {
            EXPECT_EQ(dialog.Record().chosenCode, c.chosen);
        }
    }
}

// From the menu, as a new user: the account shows the imported rows and keeps its final balance.
TEST(ImportFromMenu, TheAccountShowsTheRowsWithItsFinalBalanceKept)
{
    ProgramDataScope scope;
    // The frame is made with new and never deleted here: wxWidgets destroys a top-level window
    // itself after it is closed. The pointer must not be used once CloseProgram has been called,
    // except to wait for its end.
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    // Starting for the first time goes through dialogs of its own. If that start had closed the
    // frame, the steps below would have nothing to work on, so the test stops here.
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    // The balance labels are copied as texts before the import. They are the reference for the
    // comparison at the end, so the test needs no fixed amounts.
    std::vector<wxString> balancesBefore;
    for (wxStaticTextBase* text : BalanceTexts(frame))
        balancesBefore.push_back(text->GetLabel());
    // The file's dates are built from the exercise the program opened, so the rows fall into the
    // displayed year whenever the test is run.
    const wxString year = frame->TheBooks().Exercise().YearText().Left(4);
    const wxString qif = scope.chosen.File("export.qif");
    // The content is chosen so that nothing has to be asked: 03/20 can only be month first,
    // "1,300.00" shows both marks and so settles the decimal point, and there is no N line, hence
    // no code question.
    const std::string text = "!Type:Bank\nD03/01/" + year.ToStdString() + "\nT1,300.00\nPEmployer\nLSalary\n^\nD03/20/" +
                             year.ToStdString() + "\nT-50.00\nPGrocer\nLFood\n^\n";
    ASSERT_TRUE(WriteFileBytes(qif, text));
    FileAnswer answer(qif);

    // Choosing the menu item runs everything up to the closing message before it returns. The
    // import dialog comes first in the list, though it ends last, because the message appears
    // while it is being answered.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_QIF)), DriveImport().Describe("the import dialog"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"));
    ProcessPendingEvents();
    SaveWindowPng(frame, "ImportFromMenu");
    // The imported rows are counted by the payee in column 5, not by the length of the list, so
    // other lines in the list would not disturb the result.
    int rows = 0;
    for (int k = 0; k < frame->Display().TransactionList()->GetItemCount(); ++k)
        if (frame->Display().TransactionList()->GetItemText(k, 5) == "Employer" ||
            frame->Display().TransactionList()->GetItemText(k, 5) == "Grocer")
            ++rows;
    EXPECT_EQ(rows, 2);
    // The file adds 1,300.00 - 50.00 = 1,250.00. The labels can only be unchanged if the opening
    // balance went down by the same amount.
    for (size_t k = 0; k < balancesBefore.size(); ++k)
        EXPECT_EQ(BalanceText(frame, k)->GetLabel(), balancesBefore[k]) << k;
    // A closed frame is destroyed a little later, when the event loop gets to it. The test waits
    // for that, so the next one does not start beside a half-closed program.
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

// The file's one transaction is dated in the year after the displayed one, for which no base
// exists. The import has to make that base, and the frame must then know of it without a restart.
TEST(ImportFromMenu, ABaseTheImportMakesIsOfferedInTheYearMenu)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    long displayed = 0;
    // The first four characters of the exercise's text are read as the year, and a text that is no
    // number ends the test. With 2025 displayed, the file is dated 2026.
    ASSERT_TRUE(frame->TheBooks().Exercise().YearText().Left(4).ToLong(&displayed));
    const wxString next = wxString::Format("%ld", displayed + 1);
    // Checked before the import: without it, a base that was already there would make the check
    // after the import pass for nothing.
    EXPECT_EQ(frame->TheBooks().Bases().YearTexts().Index(next), wxNOT_FOUND);
    const wxString qif = scope.chosen.File("next.qif");
    // The 25 in 01/25 cannot be a month, so no question about the order of the dates comes between
    // the expected dialogs.
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD01/25/" + next.ToStdString() + "\nT-12.00\nPShop\n^\n"));
    FileAnswer answer(qif);
    // One message more than in the test above: the row went into another year's base, so after the
    // import the frame speaks of the displayed account, which has no rows yet.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_IMPORT_QIF)), DriveImport().Describe("the import dialog"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the displayed account is still empty"));
    EXPECT_NE(frame->TheBooks().Bases().YearTexts().Index(next), wxNOT_FOUND);
    // The account made there can be shown: it is in the list of all accounts too.
    wxSQLite3Database base;
    // A base's file is named by the data folder, the base word and the year, followed by ".db". It
    // is opened read-only beside the running program, so the test cannot change what it inspects.
    base.Open(frame->TheBooks().Bases().DataFolder() + frame->TheBooks().Bases().BaseWord() + next + ".db", wxEmptyString, WXSQLITE_OPEN_READONLY);
    // The type is the one given at the first start, so the account was carried into the new base
    // with its type and not only with its name.
    EXPECT_EQ(base.ExecuteQuery("SELECT Type FROM TousLesComptes WHERE Compte = 'Courant'").GetAsString(0), "Checking");
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"), 1);
    base.Close();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

namespace {

// A click as a person makes it: the pointer onto the button, pressed and released.
void ClickWithMouse(wxWindow* button)
{
    // The pointer goes to the middle of the button on the screen: a button at x 100 that is 80
    // wide is pressed at x 140. The click arrives through the event loop, so its effect may come
    // after this returns. Callers therefore wait for a visible change before they check or go on.
    const wxRect rect = button->GetScreenRect();
    EXPECT_TRUE(ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
}

// The macro's text is made a wxString first, so that + joins strings.
wxString Fixture(const char* name)
{
    return wxString(RAVELUND_TESTS_DIR) + "/interchange/data/" + name;
}

} // namespace

// A French bank's export: day first, Windows-1252, CR LF, its first record an "Opening Balance".
TEST_F(ImportDialogWindow, AFrenchBankExportComesInAsTheFileStatesIt)
{
    // The account opens 2025 at the balance the file gives for the end of 2024: the years chain.
    AddAccount("2025", "Compte joint", 265750, 2);
    // Browsing, the year and the import all work on this one fixture file. No base of 2024 holds
    // the account beforehand: only the 2025 one was given it above.
    FileAnswer answer(Fixture("french_bank_day_first.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    wxString end;
    const int result = RunModal(dialog, [&] {
        // Day first is proved by the file's own dates: nothing is asked.
        ClickWithMouse(BrowseButton(dialog));
        // Waiting for the account list is the way to know that the file has been read: the list
        // comes on after the year was proposed, so the year can be checked next.
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2024");
        Choose(AccountChoice(dialog), "Compte joint");
        ASSERT_TRUE(ImportButton(dialog)->IsEnabled());
        // The click and the wait are one expression, joined by the comma operator, so that the
        // messages still appear under the testing hook. The extra parentheses keep the macro from
        // taking that comma as the end of its first argument. The wait ends when the year is
        // cleared, the sign that nothing of the file is left.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&end, wxID_OK).Describe("Processing terminated"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(end, "Processing terminated.\n\n3 transactions were recorded in account 'Compte joint' of year 2024");
    // Three rows are stored: the "Opening Balance" record became the account's opening and not a
    // transaction. The accents show that the Windows-1252 bytes were read as such.
    EXPECT_EQ(Rows("2024", "SELECT DateOperation, Tier, Categorie, DebitCredit, Montant, Note FROM Mouvements "
                           "ORDER BY Ordinal"),
              wxString::FromUTF8("2024-01-03,Boulangerie Dupré,Alimentation,D,4250,Pain et gâteaux|"
                                 "2024-01-15,Employeur,Salaire,C,210000,|2024-01-28,Loyer janvier,Logement,D,65000,"));
    // The opening balance the file states, and the balance after its rows: 1,250.00 - 42.50 + 2,100.00 - 650.00.
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Compte joint'"), "125000");
    // The closing balance is worked out in SQL, credits added and debits taken off. It must be
    // 265750, the amount at which the account was opened in 2025.
    EXPECT_EQ(Rows("2024", "SELECT c.SoldeInitial + SUM(CASE m.DebitCredit WHEN 'C' THEN m.Montant ELSE -m.Montant END) "
                           "FROM ComptesCourants c JOIN Mouvements m ON m.Compte = c.Compte"),
              "265750");
    // The payees are taken from the rows alone, so "Opening Balance" is not among them.
    EXPECT_EQ(Rows("2024", "SELECT Tier FROM Tiers ORDER BY Tier"),
              wxString::FromUTF8("Boulangerie Dupré|Employeur|Loyer janvier"));
}

// A money program's file: several accounts, a split record, a transfer after a payee. Its second
// account's section is offered once the first is in, and goes into the account chosen for it.
TEST_F(ImportDialogWindow, AMoneyProgramFileSaysWhatItsRowsDoNotCarry)
{
    AddAccount("2025", "Bank", 100000);
    AddAccount("2025", "Savings", 0, 2);
    FileAnswer answer(Fixture("money_program_splits.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    // Each import has its own closing text, so the two messages can be compared word for word.
    wxString end, second;
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2025");
        // The name field shows the account named in the file, followed by the section's place
        // among the bank sections.
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_QUICKEN_NAME)->GetValue(), "Checking (1/2)");
        Choose(AccountChoice(dialog), "Bank");
        // The wait asks for the second section's name and for an enabled account list together, so
        // the next pick is made on the new section and not on the state left by the first one.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] {
                           return ImportText(dialog, ImportQuickenFile::ID_QUICKEN_NAME)->GetValue() == "Savings (2/2)" &&
                                  AccountChoice(dialog)->IsEnabled();
                       })),
                      ExpectMessageBox(&end, wxID_OK).Describe("Processing terminated"));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2025");
        // The account is chosen again for the second section. Nothing carries "Bank" over, which
        // would put the savings rows into the wrong account.
        Choose(AccountChoice(dialog), "Savings");
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&second, wxID_OK).Describe("Processing terminated, second section"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The opening goes down by the net of the rows: 1000,00 less 1180,00 is -180,00. The split
    // record counts among the three transactions and is mentioned apart, because its split lines
    // are not stored.
    EXPECT_EQ(end, "Processing terminated.\n\n3 transactions were recorded in account 'Bank' of year 2025\n\n"
                   "The opening balance of 2025 went from 1000,00 to -180,00.\n\n"
                   "Split transactions stored as one row each, under their own category, without their split lines: "
                   "1.\n\nThe file holds another bank section, from line 42 (1 records): it is offered now for 2025.");
    EXPECT_EQ(second, "Processing terminated.\n\n1 transactions were recorded in account 'Savings' of year 2025\n\n"
                      "The opening balance of 2025 went from 0,00 to -200,00.");
    // The transfer is seen from the other side here. The same 200.00 is a debit with payee Savings
    // in one account and a credit with payee Checking in the other.
    EXPECT_EQ(Rows("2025", "SELECT DateOperation, Tier, Categorie, DebitCredit, Montant FROM Mouvements WHERE "
                           "Compte = 'Savings'"),
              "2025-03-20,Checking,Account to account transfer,C,20000");
    EXPECT_EQ(Rows("2025", "SELECT DateOperation, Tier, Categorie, DebitCredit, Montant FROM Mouvements WHERE "
                           "Compte = 'Bank' ORDER BY Ordinal"),
              "2025-03-01,Supermarket,Groceries,D,12000|2025-03-15,Employer,Salary,C,150000|"
              "2025-03-20,Savings,Account to account transfer,D,20000");
    // -120.00 + 1,500.00 - 200.00 = 1,180.00 taken off the opening balance: the final balance stays.
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Bank'"), "-18000");
    // The payee the transfer line replaced is in no row, so it is no third party.
    EXPECT_EQ(Rows("2025", "SELECT Tier FROM Tiers ORDER BY Tier"), "Checking|Employer|Savings|Supermarket");
}

// The date 05/05/2024 is the same day in both orders, so it neither settles the order nor serves
// as an example. The question must quote 01/09/2024, the first date for which the two readings
// differ.
TEST_F(ImportDialogWindow, DatesThatReadBothWaysAreAskedOnce)
{
    AddAccount("2024", "Bank", 0);
    AddAccount("2025", "Bank", 0);
    const wxString qif = folder.File("both ways.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD05/05/2024\nT-5.00\nPA\n^\nD01/09/2024\nT-10.00\nPB\n^\n"
                                    "D05/10/2024\nT-20.00\nPC\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    wxString question, monthFirst, dayFirst, end;
    RunModal(dialog, [&] {
        // The two buttons carry the date in words as their labels, and No stands for the second of
        // them, day first. The question comes while the file is being browsed, before a year is
        // proposed.
        wxTEST_DIALOG((ClickWithMouse(BrowseButton(dialog)),
                       WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); })),
                      ExpectMessageBox(&question, wxID_NO).ButtonLabels(&monthFirst, &dayFirst).Describe("the order of the dates"));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2024");
        Choose(AccountChoice(dialog), "Bank");
        // No second question about the dates is expected at the import: the answer given while
        // browsing is used.
        wxTEST_DIALOG(Click(ImportButton(dialog)), ExpectMessageBox(&end, wxID_OK).Describe("Processing terminated"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(question, "The dates of this file can be read month first or day first.\n\nWhich date is "
                        "\"01/09/2024\", the file's first date that can be read both ways?");
    EXPECT_EQ(monthFirst, "9 January 2024");
    EXPECT_EQ(dayFirst, "1 September 2024");
    // Day first turns 01/09 into 1 September and 05/10 into 5 October. Read month first, they
    // would have been 9 January and 10 May.
    EXPECT_EQ(Rows("2024", "SELECT DateOperation, Tier FROM Mouvements ORDER BY Ordinal"),
              "2024-05-05,A|2024-09-01,B|2024-10-05,C");
}

TEST_F(ImportDialogWindow, ARefusedFileSaysWhy)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"!Type:Bank\nD25/09/2024\nT1.00\n^\nD09/26/2024\nT1.00\n^\n",
         "Line 5: the date \"09/26/2024\" cannot be read in the order of the date \"25/09/2024\" of line 2. The "
         "dates of the file contradict each other: nothing was imported."},
        {"!Type:Bank\nD2024-09-25\nT1.00\n^\n", "Line 2: the date \"2024-09-25\" cannot be read."},
        {"!Type:Bank\nPNo date\nT1.00\n^\n", "The record at line 2 has no date."},
    };
    AddAccount("2025", "Bank", 0);
    for (const auto& c : cases) {
        // The same name is used for the three files; each turn writes its content over the last
        // one.
        const wxString qif = folder.File("refused.qif");
        ASSERT_TRUE(WriteFileBytes(qif, c.text));
        FileAnswer answer(qif);
        ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(Record(), books);
        wxString message;
        RunModal(dialog, [&] {
            // The refusal comes at the browse itself. The checks below make sure that the dialog
            // does not keep anything of the refused file, so there is no way on to Import.
            wxTEST_DIALOG(Click(BrowseButton(dialog)), ExpectMessageBox(&message, wxID_OK).Describe("why"));
            EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "") << c.text;
            EXPECT_FALSE(AccountChoice(dialog)->IsEnabled()) << c.text;
            EXPECT_FALSE(ImportButton(dialog)->IsEnabled()) << c.text;
            Click(QuitButton(dialog));
        });
        EXPECT_EQ(message, c.message);
    }
}

// A card file says which sections it holds; a FIFO or a folder chosen as the file is refused at
// once, never waited on.
TEST_F(ImportDialogWindow, ACardFileAFifoOrAFolderIsRefusedSayingWhy)
{
    // The account exists in the displayed year, so an empty or disabled account list can only come
    // from the refused file.
    AddAccount("2025", "Bank", 0);
    const wxString card = folder.File("card.qif");
    ASSERT_TRUE(WriteFileBytes(card, "!Type:CCard\nD01/15/2025\nT-45.20\nPShop\n^\n"));
    const wxString fifo = folder.File("chosen.qif");
    // Opening a FIFO for reading blocks until someone writes to it, and nobody does here. A dialog
    // that opened the path without checking what it is would hang the test at Browse.
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    const wxString directory = folder.File("folder.qif");
    // The folder bears the extension of a QIF file, so its name alone does not give it away.
    ASSERT_TRUE(wxFileName::Mkdir(directory, 0700));
    const struct {
        wxString path;
        const char* message;
    } cases[] = {
        {card, "The file holds no bank transactions: its sections are CCard, and only the bank sections (!Type:Bank) "
               "are imported. Nothing was imported."},
        {fifo, "No transactions data to import"},
        {directory, "No transactions data to import"},
    };
    // The card file is told apart from the other two: it can be read, so the message names the
    // sections found. For the FIFO and the folder there is no content to speak of.
    for (const auto& c : cases) {
        FileAnswer answer(c.path);
        ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(Record(), books);
        wxString message;
        RunModal(dialog, [&] {
            wxTEST_DIALOG(Click(BrowseButton(dialog)), ExpectMessageBox(&message, wxID_OK).Describe("why"));
            EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "") << c.path;
            EXPECT_FALSE(ImportButton(dialog)->IsEnabled()) << c.path;
            Click(QuitButton(dialog));
        });
        EXPECT_EQ(message, c.message) << c.path;
    }
    ::unlink(fifo.fn_str());
}

// A file deep in folders: its path overflows the box, whose scroll bar then has its full height,
// in a small font as in a large one.
TEST_F(ImportDialogWindow, ALongPathScrollsInsideItsBox)
{
    const wxString deep =
        folder.Path() + "Household papers and accounts/Bank statements exported from the bank's site/"
                        "Joint account of the household opened at the branch in town/"
                        "From January to December 2025, with the statements of the savings accounts/";
    // The flag makes the folders on the way as well. Without it the call would fail, since none of
    // the nested folders exist yet.
    ASSERT_TRUE(wxFileName::Mkdir(deep, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString qif = deep + "statement of the joint account.qif";
    ASSERT_TRUE(WriteFileBytes(qif, kBankFile));
    FileAnswer answer(qif);
    // A larger font makes the path take more lines and the box a different height, so the bar is
    // measured at three sizes, each in a new dialog.
    for (const int points : {8, 11, 14}) {
        ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
        // The usual record is taken and only its font replaced, before SetRecord hands it to the
        // dialog.
        ImportQuickenFileDTX record = Record();
        record.font = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
        dialog.SetRecord(record, books);
        RunModal(dialog, [&] {
            ClickWithMouse(BrowseButton(dialog));
            ASSERT_TRUE(WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_FILE)->GetValue() == qif; })) << points;
            // On GTK a text control of several lines stands in a scrolled window, and GetHandle
            // gives that outer widget. The bar has no wxWidgets counterpart, hence the GTK calls.
            GtkWidget* bar =
                gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(ImportText(dialog, ImportQuickenFile::ID_FILE)->GetHandle()));
            // The bar shows once the text is laid out, and is placed at the next layout.
            ASSERT_TRUE(WaitFor([&] {
                // A widget that was never laid out reports a height of 1, so a height above 1
                // shows that the bar has been given its place.
                return gtk_widget_get_child_visible(bar) && gtk_widget_get_allocated_height(bar) > 1;
            })) << points;
            // The least height is what the theme needs to draw the bar whole. GTK returns it
            // through the pointer; the natural height is not wanted, so null is passed for it.
            int least = 0;
            gtk_widget_get_preferred_height(bar, &least, nullptr);
            // A bar given less than its least height would be squeezed or cut off, which is the
            // fault this test watches for at each font size.
            EXPECT_GE(gtk_widget_get_allocated_height(bar), least) << points;
            SaveWindowPng(&dialog, wxString::Format("ImportQuickenFile_long_path_%d", points));
            Click(QuitButton(dialog));
        });
    }
}

namespace {

// The same two records as in kBankFile but without the N line, so an import of it brings no code
// question. Its net is 300.00 - 50.00 = +250.00.
const char* const kPlainQifFile = "!Type:Bank\n"
                               "D3/1/25\nT300.00\nPEmployer\nLSalary\n^\n"
                               "D3/20/25\nT-50.00\nPGrocer\nLFood\n^\n";

// The account's rows in order: date, payee, category, direction, cents, instrument, note.
const char* const kImportedRowsOf = "SELECT DateOperation, Tier, Categorie, DebitCredit, Montant, Instrument, Note "
                            "FROM Mouvements WHERE Compte = '%s' ORDER BY Ordinal";

} // namespace

// Files as banks and programs write them, imported with real clicks and compared row by row with
// what the file says, worked out by hand.
TEST_F(ImportDialogWindow, BankAndProgramShapesComeInRowByRow)
{
    // Each case gives the file, the account it goes into, the year expected to be proposed, and
    // what must be found afterwards: the rows, the opening in cents and the whole closing message.
    // A row that ends with a comma has an empty note.
    const struct {
        const char* file;
        const char* account;
        const char* year;
        const char* rows; // UTF-8
        const char* opening;
        const char* end;
    } cases[] = {
        // "!type:bank", a "Solde initial" of +1111.11, '+' credits, empty N lines: no code asked.
        {"savings_bank_lower_case_header_plus_amounts.qif", "Livret A", "2024",
         "2024-02-05,Virement de Marie,\xC3\x89pargne,C,25000,Unspecified,|"
         "2024-02-13,Boulangerie Dupr\xC3\xA9,Alimentation,D,4210,Unspecified,|"
         "2024-02-20,Int\xC3\xA9r\xC3\xAAts,Unspecified,C,315,Unspecified,",
         "111111", "Processing terminated.\n\n3 transactions were recorded in account 'Livret A' of year 2024"},
        // The split's own D line leaves the record on 10 February.
        {"split_with_its_own_date_line.qif", "Bank", "2020",
         "2020-02-10,Hardware store,Home,D,15000,Unspecified,|2020-02-14,Cafe,Food,D,2000,Unspecified,", "0",
         "Processing terminated.\n\n2 transactions were recorded in account 'Bank' of year 2020\n\n"
         "Split transactions stored as one row each, under their own category, without their split lines: 1."},
        // One Windows-1252 byte on one line: the other names stay as written. The account is there
        // in 2025 with 0: its opening is lowered by the net total, 0 - (-12.50 - 8.00 - 30.00).
        {"utf8_names_one_stray_byte.qif", "Courant", "2025",
         "2025-03-15,Caf\xC3\xA9 de la Gare,Loisirs:Cin\xC3\xA9ma,D,1250,Unspecified,|"
         "2025-03-16,Brasserie \xC3\xA9toile,Loisirs:Cin\xC3\xA9ma,D,800,Unspecified,|"
         "2025-03-17,Librairie \xF0\x9F\x98\x80 Zo\xC3\xA9,Unspecified,D,3000,Unspecified,Cadeau pour No\xC3\xABl",
         "5050", "Processing terminated.\n\n3 transactions were recorded in account 'Courant' of year 2025\n\n"
                 "The opening balance of 2025 went from 0,00 to 50,50."},
    };
    // Opened in 2025 where the file's 2024 closes: 1,111.11 + 250.00 - 42.10 + 3.15.
    AddAccount("2025", "Livret A", 132216, 1);
    // The split file is of 2020, so its account is known from 2025 only and the rows go into an
    // earlier year's base.
    AddAccount("2025", "Bank", 0, 2);
    AddAccount("2025", "Courant", 0, 3);
    // A blank code an earlier import stored is not used.
    displayed.ExecuteUpdate("INSERT INTO QuickenTransactionCodes (CodeQuicken, CodeRV) VALUES ('', 'Check')");
    // The three files go one after the other into the same set of bases, each with a new dialog.
    // The accounts and years differ, so no case finds rows left by another, and the question about
    // existing rows does not come.
    for (const auto& c : cases) {
        FileAnswer answer(Fixture(c.file));
        ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(Record(), books);
        wxString end;
        const int result = RunModal(dialog, [&] {
            ClickWithMouse(BrowseButton(dialog));
            ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); })) << c.file;
            EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), c.year) << c.file;
            ASSERT_TRUE(ChooseChoiceItem(AccountChoice(dialog), AccountChoice(dialog)->FindString(c.account)));
            ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); })) << c.file;
            // The closing message is the only dialog expected. A question about an empty N line,
            // or about the blank code stored above, would be reported as a dialog nobody expected.
            wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                           WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                          ExpectMessageBox(&end, wxID_OK).Describe("Processing terminated"));
            EXPECT_TRUE(PressButton(QuitButton(dialog)));
        });
        EXPECT_EQ(result, wxID_CANCEL) << c.file;
        EXPECT_EQ(end, c.end) << c.file;
        // The account's name is put into the query, so rows of the other cases in the same base
        // are not counted.
        EXPECT_EQ(Rows(c.year, wxString::Format(kImportedRowsOf, c.account)), wxString::FromUTF8(c.rows)) << c.file;
        EXPECT_EQ(Rows(c.year, wxString::Format("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '%s'",
                                                c.account)),
                  c.opening)
            << c.file;
    }
    // The two counts together say that the blank code is still there and is the only one: the
    // import neither removed it nor stored one of its own.
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM QuickenTransactionCodes WHERE TRIM(CodeQuicken) = ''"), "1");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM QuickenTransactionCodes"), "1");
}

// An account that already holds rows: Import asks, No leaves it as it is, one Yes imports.
TEST_F(ImportDialogWindow, OneYesToTheQuestionImports)
{
    AddAccount("2025", "Bank", 100000);
    // One old row of 10.00 is enough for the dialog to ask before it adds to the account.
    SeedNumberedMovement(displayed, "900000",
                         {"Bank", "2025-01-05", "D", "1000", "Old", "Food", "", "", "", "", "Unspecified"});
    const wxString qif = folder.File("bank.qif");
    ASSERT_TRUE(WriteFileBytes(qif, kPlainQifFile));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    // The messages of both attempts go into one list, so their number and order are checked along
    // with their words.
    std::vector<wxString> messages;
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        ASSERT_TRUE(ChooseChoiceItem(AccountChoice(dialog), AccountChoice(dialog)->FindString("Bank")));
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // After No there is no closing message, so only the question is expected here.
        wxTEST_DIALOG(ClickWithMouse(ImportButton(dialog)),
                      ExpectMessageBox(&messages, wxID_NO).Describe("the account holds rows: No"));
        // The old row is still alone, and Import is still on: the person can change their mind
        // without browsing again.
        EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "1");
        EXPECT_TRUE(ImportButton(dialog)->IsEnabled());
        // The question comes again on the second attempt, since the first answer was No. One Yes
        // is then enough, and the closing message follows directly.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&messages, wxID_YES).Describe("the account holds rows: Yes"),
                      ExpectMessageBox(&messages, wxID_OK).Describe("Processing terminated"));
        EXPECT_TRUE(PressButton(QuitButton(dialog)));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    const wxString question =
        "The account already contains transactions.\n\nSure you want to add the transactions in this file?";
    EXPECT_EQ(messages, (std::vector<wxString>{
                            question, question,
                            "Processing terminated.\n\n2 transactions were recorded in account 'Bank' of year 2025\n\n"
                            "The opening balance of 2025 went from 1000,00 to 750,00."}));
    // The old row keeps its place and its amount. The final balance holds with it: 100000 - 1000 =
    // 99000 before, and 75000 - 1000 + 30000 - 5000 = 99000 after.
    EXPECT_EQ(Rows("2025", "SELECT Tier, DebitCredit, Montant FROM Mouvements ORDER BY DateOperation"),
              "Old,D,1000|Employer,C,30000|Grocer,D,5000");
    // 1,000.00 less the file's net +250.00.
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Bank'"), "75000");
}

// Escape cancels the dialog wherever the focus stands, as in every dialog.
TEST_F(ImportDialogWindow, EscapeCancels)
{
    AddAccount("2025", "Bank", 0);
    const wxString qif = folder.File("bank.qif");
    ASSERT_TRUE(WriteFileBytes(qif, kPlainQifFile));
    FileAnswer answer(qif);
    // Four places are tried: a dialog just opened, the year field, the path field, and the account
    // list straight after a pick. A text field or a list may use Escape for itself, so each needs
    // its own turn.
    enum class Focus { Start, Year, Path, Account };
    for (const Focus focus : {Focus::Start, Focus::Year, Focus::Path, Focus::Account}) {
        ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(Record(), books);
        const int result = RunModal(dialog, [&] {
            // At the start there is no file and the other controls are not ready, so that case
            // sends the key at once. The others first bring the dialog to the point where Import
            // is on.
            if (focus != Focus::Start) {
                ClickWithMouse(BrowseButton(dialog));
                ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
                ASSERT_TRUE(ChooseChoiceItem(AccountChoice(dialog), 0));
                ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
                // Escape straight after the account is picked from its list, or from another field.
                if (focus != Focus::Account) {
                    wxWindow* target = focus == Focus::Year ? static_cast<wxWindow*>(ImportText(dialog, ImportQuickenFile::ID_YEAR))
                                                            : static_cast<wxWindow*>(ImportText(dialog, ImportQuickenFile::ID_FILE));
                    // The key goes to whatever holds the focus, so the test waits until the
                    // clicked field really has it. Without the wait, Escape could still reach the
                    // previous control.
                    ASSERT_TRUE(ClickControl(target));
                    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == target; })) << static_cast<int>(focus);
                }
            }
            // The key ends the dialog: nothing is left to see it arrive.
            wxUIActionSimulator keyboard;
            keyboard.Char(WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << static_cast<int>(focus);
        });
        EXPECT_EQ(result, wxID_CANCEL) << static_cast<int>(focus);
    }
    // Four dialogs were cancelled, three of them with an import ready to run, and none may have
    // stored a row.
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
}

namespace {

// The books of December 2026: its base displayed, today the 15th.
class DecemberImportWindow : public ImportDialogWindow {
protected:
    // The base class sets up its own books first; then the displayed base is replaced by one of
    // 2026. The same object is closed and opened again, so the address given to the books stays
    // good.
    void SetUp() override
    {
        ImportDialogWindow::SetUp();
        displayed.Close();
        const wxString path = File("2026");
        // The base is made and brought up to date through a separate connection, which is closed
        // before the displayed one opens the same file. A failure in either step ends the setup,
        // as no test could work without the base.
        ASSERT_TRUE(CreateAnnualBase(path));
        wxSQLite3Database base;
        AnnualUpgradeContext context = Upgrade();
        ASSERT_TRUE(InitDB(context, path, base));
        base.Close();
        displayed.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        AddAccount("2026", "Courant", 50000);
    }

    // The day matters for two-digit years near the turn of the year: seen from 15 December 2026, a
    // date of January '27 is a few weeks ahead. The rest of the record is as in the other tests.
    ImportQuickenFileDTX December()
    {
        ImportQuickenFileDTX record = Record();
        record.exerciseYear = "2026";
        record.today = CivilDate{2026, 12, 15};
        return record;
    }
};

} // namespace

// A finance program's file whose amounts are written with a decimal point, one of them with three
// decimals: "-12.345" is refused naming its line, never stored a thousand times larger.
TEST_F(DecemberImportWindow, AnAmountOfThreeDecimalsIsRefusedNamingItsLine)
{
    // The dates of this file are good, so browsing succeeds and the year is proposed. The amount
    // is refused only at Import, which is why the whole path up to that button is walked here.
    FileAnswer answer(Fixture("point_decimals_three_decimal_amount.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(December(), books);
    wxString refusal;
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2026");
        Choose(AccountChoice(dialog), "Courant");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // One message and nothing else: no closing message may follow a refusal. The dialog then
        // clears the year, as after an import.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&refusal, wxID_OK).Describe("the amount of three decimals"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(refusal, "Line 13: the amount \"-12.345\" has decimals past the cents (its decimal mark is '.'): a "
                       "transaction keeps whole cents.");
    // The file has other amounts that could be read, and none of them was stored either. The
    // opening balance stays at 500.00, so the refusal left the base as it was.
    EXPECT_EQ(Rows("2026", "SELECT COUNT(*) FROM Mouvements"), "0");
    EXPECT_EQ(Rows("2026", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'"), "50000");
}

// A checkbook's file read on 15 December 2026: "D 1/ 4'27" is next January, not 1927. Its rows of
// 2026 go into the base of 2026 and its row of 2027 into a base of 2027, each after the person is
// told which rows stay out; the check numbers are kept, never asked.
TEST_F(DecemberImportWindow, NextJanuaryGoesIntoItsOwnExercise)
{
    FileAnswer answer(Fixture("checkbook_december_next_january.qif"));
    // Two messages come from each of the two imports, and all four are kept in the order in which
    // they appeared.
    std::vector<wxString> told;
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(December(), books);
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        // The exercise of the first transaction, 3 December 2026, is proposed; once it is in, the
        // file's other year is offered without browsing again, and then nothing is left.
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2026");
        // The loop value is the year the dialog must show once the import has ended: first "2027",
        // then nothing. The steps are otherwise the same for both years.
        for (const char* after : {"2027", ""}) {
            Choose(AccountChoice(dialog), "Courant");
            ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); })) << after;
            // No code question: the file's codes are check numbers.
            wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                           WaitFor([&] {
                               // The account list must be on when a year is still offered and off
                               // when none is. Checking it with the year keeps the loop from going
                               // on while the dialog is between the two states.
                               return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue() == after &&
                                      AccountChoice(dialog)->IsEnabled() == !wxString(after).empty();
                           })),
                          ExpectMessageBox(&told, wxID_YES).Describe("the rows outside the exercise"),
                          ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated"));
        }
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The counts are taken over the whole section of four rows: one is outside 2026, and three are
    // outside 2027. The line named belongs to the first row left out, not to the first row of the
    // file.
    EXPECT_EQ(told, (std::vector<wxString>{
                        "Transactions of the file dated outside the exercise 2026: 1 of 4; the first, line 24, is "
                        "dated 4 January 2027. A transaction goes into the base of its own exercise only.\n\n"
                        "Import those dated in 2026 (3), and leave the others?",
                        "Processing terminated.\n\n3 transactions were recorded in account 'Courant' of year 2026\n\n"
                        "The opening balance of 2026 went from 500,00 to 1000,00.\n\n"
                        "Transactions dated outside the exercise, not imported: 1.\n\n"
                        "This bank section also holds transactions of 2027: they are offered now.",
                        "Transactions of the file dated outside the exercise 2027: 3 of 4; the first, line 6, is "
                        "dated 3 December 2026. A transaction goes into the base of its own exercise only.\n\n"
                        "Import those dated in 2027 (1), and leave the others?",
                        "Processing terminated.\n\n1 transactions were recorded in account 'Courant' of year 2027\n\n"
                        "Transactions dated outside the exercise, not imported: 3."}));
    // A check number is kept in the note as "No. 1001", before the record's own memo if it has
    // one, and the instrument becomes Check.
    EXPECT_EQ(Rows("2026", wxString::Format(kImportedRowsOf, "Courant")),
              wxString::FromUTF8("2026-12-03,Boulangerie Dupré,Alimentation,D,4590,Check,No. 1001|"
                                 "2026-12-20,Garage,Auto,D,12000,Check,No. 1002 - Vidange|"
                                 "2026-12-28,Employeur,Salaire,C,85000,Unspecified,"));
    // The account was there with 500.00 and no row: it opens where the file states, 1,000.00, and says so.
    EXPECT_EQ(Rows("2026", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'"), "100000");
    // The last row is the one dated 1/ 4'27, stored as 4 January 2027 in a base the import had to
    // make.
    EXPECT_EQ(Rows("2027", wxString::Format(kImportedRowsOf, "Courant")), "2027-01-04,Retrait,Unspecified,D,6000,Unspecified,");
    // Made in 2027 where 2026 closes and the file carries its opening: 1,000.00 + 684.10.
    EXPECT_EQ(Rows("2027", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'"), "168410");
    // Check numbers are not codes to translate, so nothing was added to the table of codes.
    EXPECT_EQ(Rows("2026", "SELECT COUNT(*) FROM QuickenTransactionCodes"), "0");
    EXPECT_FALSE(wxFileName::FileExists(File("1927")));
}

// The same file the other way round, next January first: the 2027 the import makes opens where
// 2026 closes, and 2026, imported after, keeps its end there.
TEST_F(DecemberImportWindow, NextJanuaryImportedFirstStillChains)
{
    FileAnswer answer(Fixture("checkbook_december_next_january.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(December(), books);
    std::vector<wxString> told;
    RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        // The proposed 2026 is replaced by hand. The account list is waited for again, because it
        // is filled anew for the typed year.
        ASSERT_TRUE(TypeInto(ImportText(dialog, ImportQuickenFile::ID_YEAR), "2027"));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        // 2026 is offered once 2027 is in, then nothing is left.
        for (const char* after : {"2026", ""}) {
            Choose(AccountChoice(dialog), "Courant");
            ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); })) << after;
            wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                           WaitFor([&] {
                               return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue() == after &&
                                      AccountChoice(dialog)->IsEnabled() == !wxString(after).empty();
                           })),
                          ExpectMessageBox(&told, wxID_YES).Describe("the rows outside the exercise"),
                          ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated"));
        }
        Click(QuitButton(dialog));
    });
    // The texts are read by their place in the list, so the number is checked first: a question
    // and a closing message for each of the two years.
    ASSERT_EQ(told.size(), 4u);
    // 2027 opens where the file carries its opening, told against 2026's 500.00; 2026, imported
    // after, opens at the file's 1,000.00 and closes where 2027 opens.
    EXPECT_TRUE(told[1].EndsWith("2026 closes at 500,00, and the file opens 2027 at 1684,10: the file's opening "
                                 "balance is kept.\n\nTransactions dated outside the exercise, not imported: 3.\n\n"
                                 "This bank section also holds transactions of 2026: they are offered now."))
        << told[1];
    // The second closing message is that of 2026, whose opening goes from the 500.00 the account
    // was given to the 1,000.00 the file states.
    EXPECT_TRUE(told[3].Contains("The opening balance of 2026 went from 500,00 to 1000,00.")) << told[3];
    // The query returns the opening and the closing balance as one text, "opening>closing". IFNULL
    // makes an account without rows close where it opens, where SUM alone would give null.
    const char* const held = "SELECT c.SoldeInitial || '>' || (c.SoldeInitial + IFNULL((SELECT SUM(CASE m.DebitCredit "
                             "WHEN 'D' THEN -m.Montant ELSE m.Montant END) FROM Mouvements m WHERE m.Compte = c.Compte), "
                             "0)) FROM ComptesCourants c WHERE c.Compte = 'Courant'";
    // The two years chain when the right side of 2026 equals the left side of 2027: 100000 + 68410
    // = 168410, and 168410 - 6000 = 162410.
    EXPECT_EQ(Rows("2026", held), "100000>168410");
    EXPECT_EQ(Rows("2027", held), "168410>162410");
}

// A file of whole amounts, "-1,500" among them: no amount of it says which mark is decimal, so the
// person is asked once, and the answer reads every amount.
TEST_F(ImportDialogWindow, TheDecimalMarkNoAmountSettlesIsAskedOnce)
{
    // "-1,500" is one thousand five hundred with a point as the decimal mark, and one and a half
    // with a comma. The answer given here is Yes, the first button, point.
    AddAccount("2025", "Bank", 0);
    FileAnswer answer(Fixture("whole_amounts_grouped.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    std::vector<wxString> questions;
    wxString point, comma, end;
    RunModal(dialog, [&] {
        // The question belongs to the browse, like the one about the order of the dates. The
        // labels of its two buttons are kept to be compared below.
        wxTEST_DIALOG((ClickWithMouse(BrowseButton(dialog)),
                       WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); })),
                      ExpectMessageBox(&questions, wxID_YES).ButtonLabels(&point, &comma).Describe("the decimal mark"));
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2025");
        Choose(AccountChoice(dialog), "Bank");
        wxTEST_DIALOG(Click(ImportButton(dialog)), ExpectMessageBox(&end, wxID_OK).Describe("Processing terminated"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(questions, (std::vector<wxString>{"The amount \"-1,500\" of line 3 reads differently with '.' and with ',' "
                                                "as its decimal mark, and no amount of the file settles which.\n\nWhich "
                                                "is the decimal mark of this file?"}));
    EXPECT_EQ(point, "Point (.)");
    EXPECT_EQ(comma, "Comma (,)");
    // The net by the chosen mark is -1,500.00 - 45.00 + 12,000.00 = 10,455.00, and the opening of
    // 0,00 goes down by that amount.
    EXPECT_EQ(end, "Processing terminated.\n\n3 transactions were recorded in account 'Bank' of year 2025\n\n"
                   "The opening balance of 2025 went from 0,00 to -10455,00.");
    // The first amount is stored as 150000 cents, which shows that the comma was taken as
    // grouping. The question quoted this amount alone, but the answer holds for the others too.
    EXPECT_EQ(Rows("2025", "SELECT DateOperation, Tier, DebitCredit, Montant FROM Mouvements ORDER BY Ordinal"),
              "2025-04-01,Department store,D,150000|2025-04-02,Newsstand,D,4500|2025-04-25,Employer,C,1200000");
}

// Five records, the third unreadable, some outside the exercise: the person is told the refusal
// and its line at once, never first asked about "1 of 2" rows outside the exercise.
TEST_F(ImportDialogWindow, AFileTheImportRefusesIsRefusedBeforeAnyCount)
{
    AddAccount("2025", "Bank", 0);
    const wxString qif = folder.File("five.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD12/30/2024\nT-1.00\nPA\n^\nD1/2/2025\nT-2.00\nPB\n^\n"
                                    "D13/45/2025\nT-3.00\nPC\n^\nD1/4/2025\nT-4.00\nPD\n^\nD1/5/2025\nT-5.00\nPE\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    std::vector<wxString> told;
    RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        // Browsing takes the year from the first record and does not yet refuse the file, although
        // the third record cannot be read. Typing 2025 then puts the first row outside the
        // exercise, which would normally lead to the question about such rows.
        EXPECT_EQ(ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue(), "2024");
        ASSERT_TRUE(TypeInto(ImportText(dialog, ImportQuickenFile::ID_YEAR), "2025"));
        ASSERT_TRUE(WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); }));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // The refusal is the only dialog expected. If the rows were counted before the file was
        // fully read, the question would come first and be reported here.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&told, wxID_OK).Describe("the refusal"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(told, (std::vector<wxString>{"Line 10: the date \"13/45/2025\" cannot be read."}));
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
}

// A file of two bank sections across a year end, the first holding 2026 only, the second two rows
// of 2025 and one of 2026. Browsed once: after each import the dialog offers a (section, year) not
// yet imported, so that every row of the file is stored once, whichever year is taken first.
class TwoSectionsAcrossAYearEnd : public ImportDialogWindow {
protected:
    // The account is given to 2025 alone; the base of 2026 comes into being through the imports
    // themselves.
    void SetUp() override
    {
        ImportDialogWindow::SetUp();
        AddAccount("2025", "Bank", 0);
    }

    // The section, the year and the account list are looked at together, so a wait on this ends
    // only when the dialog has moved on entirely. The name is compared by its end, "(1/2)" or
    // "(2/2)", because the part before it is not what these tests are about.
    bool Shows(ImportQuickenFile& dialog, const wxString& section, const wxString& year)
    {
        return ImportText(dialog, ImportQuickenFile::ID_QUICKEN_NAME)->GetValue().EndsWith(section) &&
               ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue() == year &&
               AccountChoice(dialog)->IsEnabled();
    }

    // Both tests end here although they import in different orders. Sorting by date makes the
    // result independent of that order, and a row stored twice or left out would change the text.
    void ExpectEveryRowOnce()
    {
        EXPECT_EQ(Rows("2025", "SELECT DateOperation, Tier, Montant FROM Mouvements ORDER BY DateOperation"),
                  "2025-12-28,Employeur,150000|2025-12-31,Pharmacie,3000");
        EXPECT_EQ(Rows("2026", "SELECT DateOperation, Tier, Montant FROM Mouvements ORDER BY DateOperation"),
                  "2026-01-02,Boulangerie,1250|2026-01-05,Garage Martin,123456|2026-01-13,Tabac,800");
    }
};

// 2025 first: the first section holds none, so the second is offered; then its 2026, then the first's.
TEST_F(TwoSectionsAcrossAYearEnd, TheEarlierYearFirst)
{
    // The order walked is first section 2025, which is empty, second section 2025, second section
    // 2026, first section 2026.
    FileAnswer answer(Fixture("two_bank_sections_no_account.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    std::vector<wxString> told;
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return Shows(dialog, "(1/2)", "2026"); }));
        // The year is typed over while the first section stays on offer, so the dialog now shows a
        // pair of section and year without a single row.
        ASSERT_TRUE(TypeInto(ImportText(dialog, ImportQuickenFile::ID_YEAR), "2025"));
        ASSERT_TRUE(WaitFor([&] { return Shows(dialog, "(1/2)", "2025"); }));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // Nothing can be stored from this pair. The dialog says so in one message and moves to the
        // second section, keeping the year the person typed.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return Shows(dialog, "(2/2)", "2025"); })),
                      ExpectMessageBox(&told, wxID_OK).Describe("the second section offered"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // The second section has two rows of 2025 and one of 2026, so it asks before it leaves the
        // one out. Its own other year is offered next, ahead of the first section.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return Shows(dialog, "(2/2)", "2026"); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the row of 2026 left"),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, 2025"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return Shows(dialog, "(1/2)", "2026"); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the rows of 2025 left"),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, second section's 2026"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // By now the account holds a row of 2026 from the second section, so the question about
        // existing rows comes. The first section has rows of 2026 only, hence no question about
        // rows left out.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the account holds rows"),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, first section's 2026"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // One message for the empty pair and two for each of the three imports make seven. The places
    // used below depend on that number.
    ASSERT_EQ(told.size(), 7u);
    EXPECT_EQ(told[0], "No transaction of this bank section is dated in the exercise 2025. The file's bank section "
                       "from line 10 holds 2: it is offered now.");
    EXPECT_TRUE(told[2].EndsWith("This bank section also holds transactions of 2026: they are offered now.")) << told[2];
    EXPECT_TRUE(told[4].EndsWith("The file holds another bank section, from line 1 (2 records): it is offered now "
                                 "for 2026."))
        << told[4];
    // The last import leaves no pair open, so its message must not promise another one.
    EXPECT_FALSE(told[6].Contains("offered now")) << told[6];
    ExpectEveryRowOnce();
}

// 2026 as proposed first: the first section, then the second's 2025 and 2026. Browsing the same file
// again then offers a pair already in, and the dialog says so before any row is written twice.
TEST_F(TwoSectionsAcrossAYearEnd, TheLaterYearFirstAndNoPairTwiceUnasked)
{
    // The order walked is first section 2026, second section 2025, second section 2026; then the
    // file is browsed once more.
    FileAnswer answer(Fixture("two_bank_sections_no_account.qif"));
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    std::vector<wxString> told;
    wxString again;
    const int result = RunModal(dialog, [&] {
        ClickWithMouse(BrowseButton(dialog));
        ASSERT_TRUE(WaitFor([&] { return Shows(dialog, "(1/2)", "2026"); }));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // All rows of the first section are of 2026 and the account is still empty, so the closing
        // message comes without a question before it.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return Shows(dialog, "(2/2)", "2025"); })),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, first section's 2026"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return Shows(dialog, "(2/2)", "2026"); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the row of 2026 left"),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, 2025"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // Two questions come here, in this order: the account already holds the first section's
        // rows, and the section has rows of 2025 that stay out. Both need a Yes before the closing
        // message.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the account holds rows"),
                      ExpectMessageBox(&told, wxID_YES).Describe("the rows of 2025 left"),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, second section's 2026"));
        // The same file again: its first section for 2026 is in already.
        ClickWithMouse(BrowseButton(dialog));
        // Browsing the file again starts at its first section and first year, as if nothing had
        // been imported. The offer alone is harmless; the check comes at Import.
        ASSERT_TRUE(WaitFor([&] { return Shows(dialog, "(1/2)", "2026"); }));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // After No the dialog keeps its fields, so no cleared year can be waited for. The wait is
        // on the text of the second question, which the hook fills in when it answers.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)), WaitFor([&] { return !again.empty(); })),
                      ExpectMessageBox(&told, wxID_YES).Describe("the account holds rows"),
                      ExpectMessageBox(&again, wxID_NO).Describe("imported already"));
        Click(QuitButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(told.size(), 7u);
    EXPECT_TRUE(told[0].EndsWith("The file holds another bank section, from line 10 (3 records): it is offered now "
                                 "for 2025."))
        << told[0];
    EXPECT_EQ(again, "This bank section of the file was already imported for 2026 in this session.\n\nImport its "
                     "transactions again?");
    // The refused repeat must have stored nothing: the rows are the same as after one pass through
    // the file.
    ExpectEveryRowOnce();
}

// A file of two bank sections whose dates read both ways: the order is asked once, for the file,
// and the second section's dates are read by that answer.
TEST_F(ImportDialogWindow, TheDateOrderIsAskedOncePerFile)
{
    // Both accounts are made in both years: the rows go into 2024, and 2025 is the exercise
    // displayed.
    AddAccount("2024", "Bank", 0);
    AddAccount("2024", "Savings", 0, 2);
    AddAccount("2025", "Bank", 0);
    AddAccount("2025", "Savings", 0, 2);
    const wxString qif = folder.File("two sections.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD05/05/2024\nT-5.00\nPA\n^\nD01/09/2024\nT-10.00\nPB\n^\n"
                                    "!Type:Bank\nD02/03/2024\nT-20.00\nPC\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record(), books);
    std::vector<wxString> told;
    RunModal(dialog, [&] {
        // The one question about dates is expected here, at the browse, and answered No for day
        // first.
        wxTEST_DIALOG((ClickWithMouse(BrowseButton(dialog)),
                       WaitFor([&] { return AccountChoice(dialog)->IsEnabled(); })),
                      ExpectMessageBox(&told, wxID_NO).Describe("the order of the dates, day first"));
        Choose(AccountChoice(dialog), "Bank");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        // Only the closing message is expected, so a question on reaching the second section would
        // be reported. Its single date, 02/03/2024, reads both ways and could not settle the order
        // by itself.
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] {
                           return ImportText(dialog, ImportQuickenFile::ID_QUICKEN_NAME)->GetValue().EndsWith("(2/2)") &&
                                  AccountChoice(dialog)->IsEnabled();
                       })),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, first section"));
        Choose(AccountChoice(dialog), "Savings");
        ASSERT_TRUE(WaitFor([&] { return ImportButton(dialog)->IsEnabled(); }));
        wxTEST_DIALOG((ClickWithMouse(ImportButton(dialog)),
                       WaitFor([&] { return ImportText(dialog, ImportQuickenFile::ID_YEAR)->GetValue().empty(); })),
                      ExpectMessageBox(&told, wxID_OK).Describe("Processing terminated, second section"));
        Click(QuitButton(dialog));
    });
    // One question and two closing messages: a second question would make it four.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told[0].StartsWith("The dates of this file can be read month first or day first.")) << told[0];
    // The savings row shows the answer carried over: 02/03/2024 became 2 March. Read month first,
    // it would have been 3 February.
    EXPECT_EQ(Rows("2024", "SELECT Compte, DateOperation, Tier FROM Mouvements ORDER BY Ordinal"),
              "Bank,2024-05-05,A|Bank,2024-09-01,B|Savings,2024-03-02,C");
}
