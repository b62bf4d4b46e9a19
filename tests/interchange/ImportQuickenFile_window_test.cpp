// The QIF import as a person does it: browse, year proposed, account, Import, the code question,
// the closing message, Quit; and from the main frame's menu, the account shown with its rows.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/Accounts.h"
#include "app/FolderPrompt.h"
#include "interchange/ImportQuickenFile.h"
#include "interchange/TranslateTransactionCodes.h"
#include "interchange/qif_import_fixture.h"
#include "support/ModalDriver.h"
#include "support/StartUpFixture.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"

namespace {

void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Choose(wxChoice* choice, const wxString& name)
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
    explicit FileAnswer(const wxString& path)
        : previous_(SetFileChooser([path](wxWindow*, const wxString&, const wxString&) { return path; }))
    {
    }
    ~FileAnswer() { SetFileChooser(previous_); }

private:
    FileChooser previous_;
};

// Picks an instrument in the code question.
class PickInstrument : public wxExpectModalBase<TranslateTransactionCodes, PickInstrument> {
public:
    explicit PickInstrument(const wxString& name) : name_(name) {}

protected:
    int OnInvoked(TranslateTransactionCodes* dialog) const override
    {
        dialog->TransferDataToWindow();
        EXPECT_EQ(dialog->m_codeLabel->GetLabel(), "CHK");
        EXPECT_EQ(dialog->GetTitle(), "Translate Transaction Codes");
        dialog->m_codeList->SetStringSelection(name_);
        wxCommandEvent select(wxEVT_LISTBOX, dialog->m_codeList->GetId());
        dialog->m_codeList->GetEventHandler()->ProcessEvent(select);
        return dialog->m_okButton->IsEnabled() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString name_;
};

// Refuses the code question.
class RefuseCode : public wxExpectModalBase<TranslateTransactionCodes, RefuseCode> {
protected:
    int OnInvoked(TranslateTransactionCodes*) const override { return wxID_CANCEL; }
};

// Browses, takes the proposed year, picks the account and imports.
class DriveImport : public wxExpectModalBase<ImportQuickenFile, DriveImport> {
protected:
    int OnInvoked(ImportQuickenFile* dialog) const override
    {
        dialog->TransferDataToWindow();
        Click(dialog->m_browseButton);
        Choose(dialog->m_accountChoice, "Courant");
        Click(dialog->m_importButton);
        return wxID_CANCEL;
    }
};

const char* const kBankFile = "!Type:Bank\n"
                              "D3/1/25\nT300.00\nPEmployer\nLSalary\n^\n"
                              "D3/2/25\nT-50.00\nPGrocer\nLFood\nNCHK\n^\n";

class ImportDialogWindow : public QifImportFixture {
protected:
    ImportQuickenFileDTX Record()
    {
        ImportQuickenFileDTX record;
        record.db = &displayed;
        record.generalDb = &general;
        record.dataFolder = folder.Path();
        record.baseWord = "Ravelund";
        record.exerciseYear = "2025";
        record.today = "2025-06-15";
        record.upgrade = Upgrade();
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        return record;
    }
};

} // namespace

TEST_F(ImportDialogWindow, BrowseYearAccountImportThenQuit)
{
    for (const char* year : {"2024", "2025"})
        AddAccount(year, "Bank", 100000);
    const wxString qif = folder.File("Bank export.qif");
    ASSERT_TRUE(WriteFileBytes(qif, kBankFile));
    FileAnswer answer(qif);

    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record());
    wxString shot;
    const int result = RunModal(dialog, [&] {
        EXPECT_FALSE(dialog.m_importButton->IsEnabled());
        EXPECT_FALSE(dialog.m_accountChoice->IsEnabled());
        Click(dialog.m_browseButton);
        EXPECT_EQ(dialog.m_fileText->GetValue(), qif);
        EXPECT_EQ(dialog.m_yearText->GetValue(), "2025");
        EXPECT_EQ(dialog.m_quickenNameText->GetValue(), "Bank export");
        ASSERT_TRUE(dialog.m_accountChoice->IsEnabled());
        ASSERT_EQ(dialog.m_accountChoice->GetCount(), 1u);
        EXPECT_FALSE(dialog.m_importButton->IsEnabled());
        Choose(dialog.m_accountChoice, "Bank");
        EXPECT_TRUE(dialog.m_importButton->IsEnabled());
        PumpEvents(300);
        shot = SaveWindowPng(&dialog, "ImportQuickenFile_ready");

        wxTEST_DIALOG(Click(dialog.m_importButton), PickInstrument("Check").Describe("the code question"),
                      wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"));
        EXPECT_EQ(dialog.m_fileText->GetValue(), "");
        EXPECT_EQ(dialog.m_yearText->GetValue(), "");
        EXPECT_FALSE(dialog.m_importButton->IsEnabled());
        SaveWindowPng(&dialog, "ImportQuickenFile_done");
        Click(dialog.m_quitButton);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(wxFileName::FileExists(shot));
    const ImportQuickenFileDTX& record = dialog.Record();
    EXPECT_EQ(record.accountName, "Bank");
    EXPECT_EQ(record.netTotal, 25000);
    EXPECT_EQ(record.importedYear, "2025");
    ASSERT_EQ(record.corrections.size(), 1u);
    EXPECT_EQ(Rows("2025", "SELECT Tier, Instrument, Montant FROM Mouvements ORDER BY Ordinal"),
              "Employer,Unspecified,30000|Grocer,Check,5000");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
    EXPECT_EQ(Rows("2025", "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes"), "CHK,Check");
}

TEST_F(ImportDialogWindow, AFileWithoutBankSectionProposesNothing)
{
    const wxString qif = folder.File("list.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Cat\nNFood\n^\n"));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record());
    wxTEST_DIALOG(Click(dialog.m_browseButton),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("No transactions data to import"));
    EXPECT_EQ(dialog.m_yearText->GetValue(), "");
    EXPECT_FALSE(dialog.m_accountChoice->IsEnabled());
    EXPECT_FALSE(dialog.m_importButton->IsEnabled());
}

TEST_F(ImportDialogWindow, ATypedYearMakesNoBaseAndARefusalEndsTheDialog)
{
    AddAccount("2025", "Bank", 0);
    const wxString qif = folder.File("bank.qif");
    ASSERT_TRUE(WriteFileBytes(qif, kBankFile));
    FileAnswer answer(qif);
    ImportQuickenFile dialog(nullptr, "Import Quicken QIF file", wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(Record());
    const int result = RunModal(dialog, [&] {
        Click(dialog.m_browseButton);
        // Typed key by key: no base appears for "2", "20", "202" or "2026".
        for (const char* typed : {"2", "20", "202", "2026"})
            dialog.m_yearText->SetValue(typed);
        EXPECT_FALSE(wxFileName::FileExists(File("2")));
        EXPECT_FALSE(wxFileName::FileExists(File("2026")));
        Choose(dialog.m_accountChoice, "Bank");
        wxTEST_DIALOG(Click(dialog.m_importButton), RefuseCode().Describe("the code question"),
                      wxExpectModal<wxMessageDialog>(wxOK).Describe("Aborting the import of the Quicken file"));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(wxFileName::FileExists(File("2026")));
}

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
        record.codes = &instruments;
        TranslateTransactionCodes dialog(nullptr, "Translate Transaction Codes", wxDefaultPosition, wxSize(250, 300));
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] {
            EXPECT_EQ(dialog.m_codeLabel->GetLabel(), "DEP");
            EXPECT_EQ(dialog.m_codeList->GetCount(), 2u);
            EXPECT_FALSE(dialog.m_okButton->IsEnabled());
            if (wxString(c.action) == "select") {
                SaveWindowPng(&dialog, "TranslateTransactionCodes");
                dialog.m_codeList->SetSelection(1);
                wxCommandEvent select(wxEVT_LISTBOX, dialog.m_codeList->GetId());
                dialog.m_codeList->GetEventHandler()->ProcessEvent(select);
            } else if (wxString(c.action) == "keep") {
                Click(dialog.m_keepButton);
                EXPECT_TRUE(IsStillModal(dialog));
            }
            Click(dialog.FindWindow(wxString(c.action) == "cancel" ? wxID_CANCEL : wxID_OK));
        });
        EXPECT_EQ(result, c.result) << c.action;
        if (result == wxID_OK) {
            EXPECT_EQ(dialog.Record().chosenCode, c.chosen);
        }
    }
}

// From the menu, as a new user: the account shows the imported rows and keeps its final balance.
TEST(ImportFromMenu, TheAccountShowsTheRowsWithItsFinalBalanceKept)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    std::vector<wxString> balancesBefore;
    for (wxStaticText* text : frame->m_balanceTexts)
        balancesBefore.push_back(text->GetLabel());
    const wxString year = frame->m_yearText.Left(4);
    const wxString qif = scope.chosen.File("export.qif");
    const std::string text = "!Type:Bank\nD03/01/" + year.ToStdString() + "\nT1,300.00\nPEmployer\nLSalary\n^\nD03/02/" +
                             year.ToStdString() + "\nT-50.00\nPGrocer\nLFood\n^\n";
    ASSERT_TRUE(WriteFileBytes(qif, text));
    FileAnswer answer(qif);

    wxCommandEvent menu(wxEVT_MENU, Accounts::ID_IMPORT_QIF);
    wxTEST_DIALOG(frame->ProcessWindowEvent(menu), DriveImport().Describe("the import dialog"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"));
    PumpEvents(100);
    SaveWindowPng(frame, "ImportFromMenu");
    int rows = 0;
    for (int k = 0; k < frame->m_transactionList->GetItemCount(); ++k)
        if (frame->m_transactionList->GetItemText(k, 5) == "Employer" ||
            frame->m_transactionList->GetItemText(k, 5) == "Grocer")
            ++rows;
    EXPECT_EQ(rows, 2);
    for (size_t k = 0; k < balancesBefore.size(); ++k)
        EXPECT_EQ(frame->m_balanceTexts[k]->GetLabel(), balancesBefore[k]) << k;
    frame->OnClose();
    PumpEvents(50);
}

TEST(ImportFromMenu, ABaseTheImportMakesIsOfferedInTheYearMenu)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    long displayed = 0;
    ASSERT_TRUE(frame->m_yearText.Left(4).ToLong(&displayed));
    const wxString next = wxString::Format("%ld", displayed + 1);
    EXPECT_EQ(frame->m_yearTexts.Index(next), wxNOT_FOUND);
    const wxString qif = scope.chosen.File("next.qif");
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\nD01/05/" + next.ToStdString() + "\nT-12.00\nPShop\n^\n"));
    FileAnswer answer(qif);
    wxCommandEvent menu(wxEVT_MENU, Accounts::ID_IMPORT_QIF);
    wxTEST_DIALOG(frame->ProcessWindowEvent(menu), DriveImport().Describe("the import dialog"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Processing terminated"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the displayed account is still empty"));
    EXPECT_NE(frame->m_yearTexts.Index(next), wxNOT_FOUND);
    // The account made there can be shown: it is in the list of all accounts too.
    wxSQLite3Database base;
    base.Open(frame->m_dataFolder + frame->m_baseWord + next + ".db", wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(base.ExecuteQuery("SELECT Type FROM TousLesComptes WHERE Compte = 'Courant'").GetAsString(0), "Checking");
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"), 1);
    base.Close();
    frame->OnClose();
    PumpEvents(50);
}
