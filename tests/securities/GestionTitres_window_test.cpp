// The share register as a person uses it: the grid of shares, an Add proven by the share's page,
// the refusals, a rename that follows into every exercise base, a delete.
#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "securities/GestionTitres.h"
#include "securities/securities_window_support.h"
#include "store/exercise_folder.h"
#include "store/general_base.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/local_http_server.h"
#include "support/SharesRegisterParts.h"

namespace {

class RegisterWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        general.Open(folder.File("general.sqlite"));
        CreateGeneralBaseTables(general);
        general.ExecuteUpdate("INSERT INTO Titres (Nom, CodeISIN, CodeExch, Devise, Bourse, Nombre) VALUES "
                              "('ALPHA', 'FR0000000007', '', 'EUR', 'Euronext', 10), "
                              "('GAMMA', '', 'XYZ:US', 'USD', 'NYSE', 0), "
                              "('L''OMEGA', 'FR0000000009', '', 'EUR', 'Euronext', 3)");
        // ALPHA is used only in the oldest exercise; L'OMEGA in the two later ones.
        Securities(folder.exercises[0], "ALPHA");
        Securities(folder.exercises[1], "L'OMEGA");
        Securities(folder.exercises[2], "L'OMEGA");
        displayed.Open(folder.exercises[2], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        currencies.Add("EUR");
        currencies.Add("USD");
        files = folder.files;
        files.Add(folder.File("general.sqlite"));
        record.baseFiles = &files;
        record.baseWord = "Ravelund";
        record.currencies = &currencies;
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        ProcessPendingEvents();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }

    static void Securities(const wxString& file, const wxString& share)
    {
        ExerciseFolder::Run(file,
                            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre) "
                            "VALUES ('PEA', '2012-01-02', 'Buy', ?, 1)",
                            {share});
    }

    std::string Stored()
    {
        wxString joined;
        wxSQLite3ResultSet rows = general.ExecuteQuery(
            "SELECT Nom || ',' || Bourse || ',' || CodeISIN || ',' || CodeExch || ',' || Devise FROM Titres ORDER BY Nom");
        while (rows.NextRow())
            joined += (joined.empty() ? "" : "|") + rows.GetAsString(0);
        return joined.utf8_string();
    }
    static wxString GridRow(GestionTitres& dialog, int row)
    {
        const wxGrid* grid = SharesRegisterParts(dialog).Grid();
        wxString text;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            text += (col ? "," : "") + grid->GetCellValue(row, col);
        return text;
    }

    // What a person does: type into a field, pick from a list, click a cell, press a button.
    static void Type(wxTextCtrl* field, const wxString& text) { EXPECT_TRUE(TypeInto(field, text)) << text; }
    // GTK reports no pick of the entry already shown: a person picks another one, then this one.
    static void Pick(wxComboBox* list, const wxString& item)
    {
        const int index = list->FindString(item, true);
        ASSERT_NE(index, wxNOT_FOUND) << item;
        if (list->GetSelection() == index || list->GetValue() == item) {
            EXPECT_TRUE(ChooseComboItem(list, index == 0 ? 1 : 0));
        }
        EXPECT_TRUE(ChooseComboItem(list, index)) << item;
    }
    // A share's fields filled in: the code goes to the ISIN field on Euronext, else to the exchange's.
    static void EnterShare(GestionTitres& dialog, const wxString& name, const wxString& exchange, const wxString& code,
                           const wxString& currency)
    {
        const SharesRegisterParts parts(dialog);
        Type(parts.Name(), name);
        Pick(parts.Exchange(), exchange);
        Type(exchange == "Euronext" ? parts.Isin() : parts.Code(), code);
        Pick(parts.Currency(), currency);
    }
    static void Click(GestionTitres& dialog, int row)
    {
        EXPECT_TRUE(ClickGridCell(SharesRegisterParts(dialog).Grid(), row, 1));
    }
    static void Press(wxButton* button)
    {
        EXPECT_TRUE(PressButton(button)) << button->GetLabel();
    }
    static void WaitForValidation(GestionTitres& dialog)
    {
        EXPECT_TRUE(WaitFor([&] { return !dialog.ValidationRunning(); })) << "the validation never ended";
    }

    ExerciseFolder folder{3};
    wxSQLite3Database general;
    wxSQLite3Database displayed;
    BooksOnBases books{&displayed, &general}; // the bases the frame opens the register on
    wxArrayString currencies;
    wxArrayString files;
    GestionTitresDTX record;
};

TEST_F(RegisterWindow, AShareProvenByItsPageIsAdded)
{
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    std::vector<wxString> texts;
    const int result = RunModal(dialog, [&] {
        ASSERT_EQ(parts.Grid()->GetNumberRows(), 3);
        EXPECT_EQ(GridRow(dialog, 1), "GAMMA,NYSE,,XYZ:US,USD");
        EXPECT_FALSE(parts.Add()->IsEnabled());
        Type(parts.Name(), "Alpha Beta");
        Pick(parts.Exchange(), "Euronext");
        EXPECT_TRUE(parts.Isin()->IsShown());
        EXPECT_FALSE(parts.Code()->IsShown());
        Type(parts.Isin(), "fr0000000001");
        EXPECT_FALSE(parts.Add()->IsEnabled());
        Pick(parts.Currency(), "EUR");
        EXPECT_TRUE(parts.Add()->IsEnabled());
        SaveWindowPng(&dialog, "share_register_entry");
        wxTEST_DIALOG(
            {
                Press(parts.Add());
                // One validation at a time.
                EXPECT_FALSE(parts.Add()->IsEnabled());
                WaitForValidation(dialog);
            },
            ExpectMessageBox(&texts));
        SaveWindowPng(&dialog, "share_register_added");
        Press(parts.Finished());
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Added");
    EXPECT_TRUE(dialog.SharesChanged());
    EXPECT_EQ(Stored(), "ALPHA,Euronext,FR0000000007,,EUR|ALPHA BETA,Euronext,FR0000000001,,EUR|"
                        "GAMMA,NYSE,,XYZ:US,USD|L'OMEGA,Euronext,FR0000000009,,EUR");
    EXPECT_EQ(GridRow(dialog, 1), "ALPHA BETA,Euronext,FR0000000001,,EUR");
    EXPECT_EQ(parts.Name()->GetValue(), "");
}

// Choosing an exchange changes the code fields, never the window's size or where its buttons lie:
// the next click lands where the person aims.
TEST_F(RegisterWindow, ChoosingAnExchangeKeepsTheWindowsSize)
{
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    RunModal(dialog, [&] {
        const wxSize size = dialog.GetSize();
        const wxRect finished = parts.Finished()->GetScreenRect();
        for (const char* exchange : {"Euronext", "NYSE", "Euronext"}) {
            Pick(parts.Exchange(), exchange);
            EXPECT_EQ(parts.Isin()->IsShown(), wxString(exchange) == "Euronext") << exchange;
            EXPECT_EQ(dialog.GetSize(), size) << exchange;
            EXPECT_EQ(parts.Finished()->GetScreenRect(), finished) << exchange;
        }
        Press(parts.Finished());
    });
}

// A site that never answers is told after every try; a page that answers without the share is
// told as such, long before the tries run out. Either way nothing is added, and the keys stay in
// the dialog: Escape closes it although Add, which held them, turned itself off.
TEST_F(RegisterWindow, ASilentSiteAndAPageWithoutTheShareAreToldApart)
{
    LocalHttpServer stalled;
    LocalHttpServer::Answer never;
    never.stall = true;
    stalled.Set("/quote/SIL:US", never);
    const struct {
        const char* name;
        const char* exchange;
        const char* code;
        const char* currency;
        wxString site; // for NYSE shares
        int pauseMs;
        const char* message; // what the message says, in part
        bool allTries;
    } cases[] = {
        {"never answers", "NYSE", "SIL:US", "USD", stalled.Address(), 5,
         "No response from share quotes website.\nPlease try again later.", true},
        // The page is read the program's own while after its load; the tries, a second apart,
        // would run out long after even a slow browser start.
        {"page without the share", "Euronext", "FR0000000005", "EUR", SiteFolder("quotes"), 1000,
         "answered, but its page does not show this share.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxSetEnv("RAVELUND_QUOTE_SITE", c.site);
        record.validationPauseMs = c.pauseMs;
        GestionTitres dialog(nullptr, "Shares");
        const SharesRegisterParts parts(dialog);
        dialog.SetRecord(record, books);
        std::vector<wxString> texts;
        int gauge = -1;
        const int result = RunModal(dialog, [&] {
            EnterShare(dialog, "Silent", c.exchange, c.code, c.currency);
            parts.Add()->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts.Add(); }));
            wxTEST_DIALOG(
                {
                    EXPECT_TRUE(PressRealKey(WXK_SPACE));
                    EXPECT_TRUE(WaitFor([&] {
                        gauge = parts.Gauge()->GetValue();
                        return !dialog.ValidationRunning();
                    }, 60000));
                },
                ExpectMessageBox(&texts));
            EXPECT_NE(wxWindow::FindFocus(), nullptr) << "the keys went nowhere";
            // Escape ends the dialog as it is pressed: its end is what is waited on.
            wxUIActionSimulator().Char(WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !IsStillModal(dialog); })) << "Escape did nothing";
            if (IsStillModal(dialog))
                dialog.EndModal(wxID_OK);
        });
        EXPECT_EQ(result, wxID_CANCEL);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].Contains(c.message)) << texts[0];
        if (c.allTries)
            EXPECT_EQ(gauge, 199);
        else
            EXPECT_LT(gauge, 100) << "told only after most of the tries";
        EXPECT_FALSE(dialog.SharesChanged());
        EXPECT_EQ(Stored().find("SILENT"), std::string::npos);
    }
}

// Without a network the share's site cannot be reached: Add says so at once, plainly, rather than
// after a minute of tries, and adds nothing.
TEST_F(RegisterWindow, AnUnreachableSiteIsToldAtOnceAndNothingIsAdded)
{
    wxString closed;
    {
        LocalHttpServer gone;
        closed = gone.Address();
    }
    wxSetEnv("RAVELUND_QUOTE_SITE", closed);
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    std::vector<wxString> texts;
    RunModal(dialog, [&] {
        EnterShare(dialog, "Omicron", "NYSE", "OMI:US", "USD");
        wxTEST_DIALOG(
            {
                Press(parts.Add());
                WaitForValidation(dialog);
            },
            ExpectMessageBox(&texts).Shot("share_register_site_unreachable"));
        EXPECT_TRUE(parts.Add()->IsEnabled()) << "the share can be tried again";
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              "The quote website " + closed + " could not be reached.\nCheck the connection to the network, then try again.");
    EXPECT_FALSE(dialog.SharesChanged());
    EXPECT_EQ(Stored().find("OMICRON"), std::string::npos);
}

TEST_F(RegisterWindow, ANameTakenInAnotherCaseIsRefused)
{
    GestionTitres dialog(nullptr, "Shares");
    dialog.SetRecord(record, books);
    std::vector<wxString> texts;
    RunModal(dialog, [&] {
        EnterShare(dialog, "alpha", "NYSE", "XYZ:US", "USD");
        wxTEST_DIALOG(Press(SharesRegisterParts(dialog).Add()), ExpectMessageBox(&texts));
        EXPECT_FALSE(dialog.ValidationRunning());
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Share already in base");
    EXPECT_EQ(Stored(), "ALPHA,Euronext,FR0000000007,,EUR|GAMMA,NYSE,,XYZ:US,USD|L'OMEGA,Euronext,FR0000000009,,EUR");
}

TEST_F(RegisterWindow, AShareUsedInAnOlderBaseIsNotDeletedAnUnusedOneIs)
{
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    std::vector<wxString> texts;
    RunModal(dialog, [&] {
        Click(dialog, 0);
        EXPECT_EQ(parts.Name()->GetValue(), "ALPHA");
        EXPECT_FALSE(parts.Add()->IsEnabled());
        wxTEST_DIALOG(Press(parts.Delete()), ExpectMessageBox(&texts));
        Click(dialog, 1);
        wxTEST_DIALOG(Press(parts.Delete()), ExpectMessageBox(&texts, wxID_YES));
        EXPECT_FALSE(parts.Delete()->IsEnabled());
        SaveWindowPng(&dialog, "share_register_deleted");
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Share 'ALPHA' cannot be deleted since the base contains transactions for it");
    EXPECT_EQ(texts[1], "Please confirm the suppression of share 'GAMMA'");
    EXPECT_EQ(Stored(), "ALPHA,Euronext,FR0000000007,,EUR|L'OMEGA,Euronext,FR0000000009,,EUR");
    ASSERT_EQ(parts.Grid()->GetNumberRows(), 2);
    EXPECT_EQ(parts.Grid()->GetCellValue(1, 0), "L'OMEGA");
    // Rows keep alternating colours after the deleted one.
    EXPECT_EQ(parts.Grid()->GetCellBackgroundColour(1, 0), record.oddRowColour);
    EXPECT_TRUE(dialog.SharesChanged());
}

TEST_F(RegisterWindow, RenamingAUsedShareRenamesItsRowsInEveryBase)
{
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    std::vector<wxString> texts;
    RunModal(dialog, [&] {
        Click(dialog, 2);
        EXPECT_FALSE(parts.Modify()->IsEnabled());
        // The click leaves the code fields as they were: the exchange is picked again to show the ISIN code.
        EXPECT_FALSE(parts.Isin()->IsShown());
        Pick(parts.Exchange(), "Euronext");
        Type(parts.Name(), "ALPHA");
        EXPECT_TRUE(parts.Modify()->IsEnabled());
        // A name another share has is refused and nothing changes.
        wxTEST_DIALOG(Press(parts.Modify()), ExpectMessageBox(&texts));
        Type(parts.Name(), "OMEGA");
        Press(parts.Modify());
        EXPECT_FALSE(parts.Modify()->IsEnabled());
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Share already in base");
    EXPECT_EQ(Stored(), "ALPHA,Euronext,FR0000000007,,EUR|GAMMA,NYSE,,XYZ:US,USD|OMEGA,Euronext,FR0000000009,,EUR");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Titre FROM MouvementsTitres"), "OMEGA");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[2], "SELECT Titre FROM MouvementsTitres"), "OMEGA");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT Titre FROM MouvementsTitres"), "ALPHA");
    EXPECT_EQ(GridRow(dialog, 2), "OMEGA,Euronext,FR0000000009,,EUR");
}

TEST_F(RegisterWindow, ANewCurrencyIsAddedAtItsThirdLetterAndChosenWhenTypedAgain)
{
    GestionTitres dialog(nullptr, "Shares");
    const SharesRegisterParts parts(dialog);
    dialog.SetRecord(record, books);
    MessageAnswers shown;
    RunModal(dialog, [&] {
        EXPECT_TRUE(TypeIntoUntil(parts.Currency(), "zqx", [&] {
            return parts.Currency()->FindString("ZQX", true) != wxNOT_FOUND && parts.Currency()->GetValue().empty();
        }));
        EXPECT_TRUE(TypeIntoUntil(parts.Currency(), "zqx", [&] {
            return parts.Currency()->GetSelection() == parts.Currency()->FindString("ZQX", true);
        }));
        EXPECT_EQ(parts.Currency()->GetValue(), "ZQX");
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(shown.messages.empty()) << shown.messages.front();
    wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT COUNT(*) FROM Currencies WHERE Currency = 'ZQX'");
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(rows.GetInt(0), 1);
}

// A general base another program holds: the register says once, with the cause, what it could not
// read, rather than showing no exchanges.
TEST_F(RegisterWindow, UnreadableBaseIsSaidOnceWithTheCause)
{
    const wxString expected = "Database error: the list could not be read\n\n"
                              "The base is in use by another program.\ndatabase is locked";
    wxSQLite3Database other;
    other.Open(folder.File("general.sqlite"));
    std::vector<wxString> texts;
    // The lock is held throughout: any wait for it ends in the same failure.
    general.SetBusyTimeout(100);
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    GestionTitres dialog(nullptr, "Shares");
    dialog.SetRecord(record, books);
    wxTEST_DIALOG(dialog.TransferDataToWindow(), ExpectMessageBox(&texts).Describe("the unread lists"));
    other.ExecuteUpdate("ROLLBACK");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], expected);
}

TEST_F(RegisterWindow, ReturnEndsWithFinishedAndEscapeCancels)
{
    for (const auto& [key, expected] : {std::pair{WXK_RETURN, wxID_OK}, std::pair{WXK_ESCAPE, wxID_CANCEL}}) {
        GestionTitres dialog(nullptr, "Shares");
        dialog.SetRecord(record, books);
        const int result = RunModal(
            dialog,
            [&] {
                // The keys go to the window that has the focus: the dialog, its name field holding it.
                ASSERT_TRUE(WaitFor([&] { return dialog.IsActive() && wxWindow::FindFocus() == SharesRegisterParts(dialog).Name(); }));
                wxUIActionSimulator keyboard;
                keyboard.Char(key);
                EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "the key did not end the dialog";
            },
            2 * kWaitDeadlineMs);
        EXPECT_EQ(result, expected) << key;
        const wxSize size = dialog.GetSize();
        EXPECT_LE(size.x, 1280);
        EXPECT_LE(size.y, 1024);
    }
}

} // namespace
