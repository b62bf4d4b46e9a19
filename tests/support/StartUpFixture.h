// A program-data folder of the test's own, and expectations that answer the opening's dialogs.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include "view/FolderPrompt.h"
#include "refdata/Compte.h"
#include "refdata/FiscalYear.h"
#include "refdata/PrincipalCurrency.h"
#include "support/AccountEditorParts.h"
#include "support/BooksOnDisk.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/temp_folder.h"

// Points RAVELUND_PROGRAMDATA at a temp folder and answers the folder prompt with another one.
class ProgramDataScope {
public:
    ProgramDataScope()
    {
        hadPrevious_ = wxGetEnv("RAVELUND_PROGRAMDATA", &previous_);
        wxSetEnv("RAVELUND_PROGRAMDATA", programData.Path());
        previousChooser_ = SetFolderChooser([this](wxWindow*, const wxString&, const wxString&) {
            ++folderPrompts;
            return chosenFolder;
        });
    }
    ~ProgramDataScope()
    {
        SetFolderChooser(previousChooser_);
        hadPrevious_ ? wxSetEnv("RAVELUND_PROGRAMDATA", previous_) : wxUnsetEnv("RAVELUND_PROGRAMDATA");
    }

    TempFolder programData;
    TempFolder chosen;
    wxString chosenFolder = chosen.Path();
    int folderPrompts = 0;

private:
    wxString previous_;
    bool hadPrevious_ = false;
    FolderChooser previousChooser_;
};

// Answers the fiscal-year question as a person does: the start month (1 = January) chosen from the
// dialog's list, then OK.
inline ActInDialog<FiscalYear> ExpectFiscalYear(int startMonth)
{
    return ActInDialog<FiscalYear>([startMonth](FiscalYear& dialog) {
        auto* month = DialogPart<wxChoice>(&dialog, FiscalYear::ID_MONTH);
        ASSERT_NE(month, nullptr);
        ASSERT_TRUE(ChooseChoiceItem(month, startMonth - 1));
        EXPECT_TRUE(PressButton(DialogPart<wxButton>(&dialog, wxID_OK)));
    });
}

// Answers the account editor with a new account of the given (English) type: the editor shown, the
// type picked and every field the OK rule asks for typed in as a person would; its own OK rule must
// then take it, and OK saves it.
inline ActInDialog<Compte> ExpectNewAccount(const wxString& name, const wxString& type)
{
    return ActInDialog<Compte>([name, type](Compte& editor) {
        const AccountEditorParts parts(&editor);
        if (FillNewAccount(parts, name, type)) {
            EXPECT_TRUE(PressButton(parts.ok));
        }
    });
}

class Accounts;

// A first start on an empty program-data folder: the folder question, the fiscal year, the
// first-account notice and editor, then the notice that the new account has no transaction yet.
void StartFirstTime(Accounts* frame, const wxString& account, const wxString& type, int startMonth = 1);

// Closes the program as its close box does. Rows left ticked and not validated are asked about:
// they stay ticked, as a person answering No leaves them. False when the closing was refused.
bool CloseProgram(Accounts* frame);

// The account chosen as a person chooses it: the account button, then the account in the picker.
// An empty account says so in a message box, which is acknowledged. Returns once it is shown.
void ShowAccountAsChosen(Accounts* frame, const wxString& account);

class wxSQLite3Database;

// Closes the program after its first start and opens its two new bases read-write, for a test to
// write its rows in before starting the program again.
void OpenClosedBases(Accounts* frame, wxSQLite3Database& annual, wxSQLite3Database& general);
