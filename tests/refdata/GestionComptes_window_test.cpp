// Accounts management as a person uses it: moving accounts and applying or abandoning the order,
// deleting with its refusals, and modifying an account through the editor.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "account_window_support.h"
#include "refdata/Composites.h"
#include "refdata/Compte.h"
#include "support/AccountEditorParts.h"
#include "refdata/GestionComptes.h"
#include "support/StartUpFixture.h"
#include "support/ModalDriver.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"

namespace {

// Seeds four accounts and runs the management dialog on them. The fixture's lists go into the
// dialog by pointer and the lists it kept are copied back after it closes, so a test can compare
// three things: the list box while shown, the handed-back lists, and the base.
class GestionComptesWindow : public AccountWindowFixture {
protected:
    // The base class sets up first, since the accounts are added to what it prepares. Ranks 0 to 3
    // are also the list lines the tests click: Courant 0, Compte d'épargne 1, PEA 2, Livret 3.
    void SetUp() override
    {
        AccountWindowFixture::SetUp();
        AddCurrentAccount("Courant", "Checking", 0);
        AddCurrentAccount(wxString::FromUTF8("Compte d'épargne"), "Savings", 1);
        AddStocksAccount("PEA", "Courant", 2);
        AddCurrentAccount("Livret", "Savings", 3);
    }

    // The dialog run modally; the test acts on its controls as a person finds them.
    int Run(const std::function<void(GestionComptes&, const AccountsManagementParts&)>& whileShown)
    {
        // The record points at the fixture's own lists, which therefore have to outlive the
        // dialog. Anything a test wants the dialog to see, such as baseFiles, must be filled in
        // before Run.
        GestionComptesDTX record;
        record.font = font;
        record.boxFont = boxFont;
        record.accounts = &accounts;
        record.accountTypes = &accountTypes;
        record.checkingAccounts = &checking;
        record.stockAccounts = &stocks;
        record.consolidatedAccounts = &consolidated;
        record.groupKindLabels = &kindLabels;
        record.comma = true;
        record.annualBaseFiles = &baseFiles;
        GestionComptes dialog(nullptr, "Accounts management");
        dialog.SetRecord(record, books);
        // The parts are looked up inside the callback, once the dialog is running modally, and
        // handed to the test together with the dialog.
        const int result = RunModal(dialog, [&] { whileShown(dialog, AccountsManagementParts(&dialog)); });
        if (result == wxID_OK)
            deleted = dialog.Record().deletedAccount;
        // What the opener keeps: the lists as the writes left them, and the accounts modified.
        const GestionComptesDTX& kept = dialog.Record();
        // This copy happens on cancel as well as on OK, so a second Run in the same test starts
        // from what the first one left. It has to be done here because the record goes away with
        // the local dialog.
        accounts = kept.keptLists.accounts;
        accountTypes = kept.keptLists.accountTypes;
        checking = kept.keptLists.checkingAccounts;
        stocks = kept.keptLists.stockAccounts;
        newNames = kept.newNames;
        oldNames = kept.oldNames;
        balances = kept.initialBalances;
        return result;
    }

    // Parallel lists: the entry at one index gives an account's old name, its new name and its
    // initial balance.
    wxArrayString newNames, oldNames;
    std::vector<Money> balances;
    // Set from the record when the dialog ends with OK; after a cancel it keeps its earlier value,
    // which is empty at the start of a test.
    wxString deleted;
    wxArrayString baseFiles; // the folder's bases as the main window lists them
};

TEST_F(GestionComptesWindow, MovesAreWrittenOnApplyOnly)
{
    // A dump of the whole base, so that the first run, a move then abandoned, is shown to write
    // nothing in any table.
    const std::string before = DumpBase(base);
    EXPECT_EQ(Run([](GestionComptes&, const AccountsManagementParts& m) {
                  ClickLine(m.list, 1);
                  EXPECT_TRUE(m.up->IsEnabled());
                  Press(m.up);
                  EXPECT_EQ(m.list->GetString(0), wxString::FromUTF8("Compte d'épargne"));
                  // A move clears the selection, which disables the button again. That is why each
                  // move in these tests starts with its own click on a line.
                  EXPECT_EQ(m.list->GetSelection(), wxNOT_FOUND);
                  EXPECT_FALSE(m.up->IsEnabled());
                  Press(m.abandon);
              }),
              wxID_CANCEL);
    EXPECT_EQ(DumpBase(base), before);

    EXPECT_EQ(Run([](GestionComptes& d, const AccountsManagementParts& m) {
                  ClickLine(m.list, 2); // PEA
                  Press(m.down);
                  EXPECT_EQ(m.list->GetString(3), "PEA");
                  EXPECT_FALSE(m.down->IsEnabled());
                  ClickLine(m.list, 1);
                  Press(m.up);
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "gestion_comptes_moved");
                  Press(m.apply);
              }),
              wxID_OK);
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("Compte d'épargne=0|Courant=1|Livret=2|PEA=3"));
    // The rank of a stocks account is stored in its own table too, and both copies have to agree
    // after the apply.
    EXPECT_EQ(Text("SELECT Rank FROM ComptesTitres WHERE Compte = 'PEA'"), "3");
    EXPECT_EQ(Joined(accounts), "Compte d'épargne|Courant|Livret|PEA");
    // The types are parallel to the names, so they must undergo the same moves: Savings now comes
    // first, with épargne.
    EXPECT_EQ(Joined(accountTypes), "Savings|Checking|Savings|Stocks");
}

TEST_F(GestionComptesWindow, DeletionRefusedWithRowsThenDoneWithout)
{
    // A pending transaction alone, with no entry seeded in Mouvements, is enough to refuse the
    // deletion.
    base.ExecuteUpdate("INSERT INTO MouvementsEnAttente (Ordinal, Compte) VALUES (1, 'Livret')");
    EXPECT_EQ(Run([&](GestionComptes&, const AccountsManagementParts& m) {
                  ClickLine(m.list, 3); // Livret, a pending row only
                  // The two boxes are expected in this order: the confirmation is asked first, and
                  // the refusal comes after the Yes.
                  wxTEST_DIALOG(Press(m.remove),
                                wxExpectModal<wxMessageDialog>(wxYES).Describe("Confirm the suppression"),
                                wxExpectModal<wxMessageDialog>(wxOK).Describe("impossible with transactions"));
                  EXPECT_EQ(m.list->GetCount(), 4u);

                  ClickLine(m.list, 1);
                  // A No ends the matter with a single box. The line stays but loses its
                  // selection, so it has to be clicked again before the next attempt.
                  wxTEST_DIALOG(Press(m.remove), wxExpectModal<wxMessageDialog>(wxNO).Describe("answered No"));
                  EXPECT_EQ(m.list->GetCount(), 4u);
                  EXPECT_FALSE(m.remove->IsEnabled());

                  ClickLine(m.list, 1);
                  wxTEST_DIALOG(Press(m.remove), wxExpectModal<wxMessageDialog>(wxYES).Describe("Confirm"));
                  EXPECT_EQ(m.list->GetCount(), 3u);
                  Press(m.apply);
              }),
              wxID_OK);
    EXPECT_EQ(deleted, wxString::FromUTF8("Compte d'épargne"));
    // The ranks close up over the deleted account: épargne held 1, so PEA goes from 2 to 1 and
    // Livret from 3 to 2.
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"), "Courant=0|PEA=1|Livret=2");
    EXPECT_EQ(Joined(checking), "Courant|Livret");
    // The deleted account can no longer be shown; Courant, now at the head of the remaining list,
    // is chosen.
    EXPECT_EQ(AccountToShowAfterManagement(accounts, deleted), "Courant");
}

TEST_F(GestionComptesWindow, DoubleClickModifiesThroughTheEditor)
{
    // Gives the rename a row outside the account tables to carry along; the last check reads it
    // back under the new name.
    base.ExecuteUpdate("INSERT INTO MouvementsEnAttente (Ordinal, Compte) VALUES (1, 'Livret')");
    EXPECT_EQ(Run([](GestionComptes&, const AccountsManagementParts& m) {
                  // The last argument asks for a double click, which opens the editor directly
                  // without the modify button.
                  wxTEST_DIALOG(ClickLine(m.list, 3, true), RenameInAccountEditor("Livret A"));
                  EXPECT_EQ(m.list->GetString(3), "Livret A");
                  Press(m.apply);
              }),
              wxID_OK);
    EXPECT_EQ(Joined(oldNames), "Livret");
    EXPECT_EQ(Joined(newNames), "Livret A");
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0], Money(10000));
    EXPECT_EQ(Text("SELECT Compte FROM MouvementsEnAttente"), "Livret A");
}

// A rename the base refused, then the editor abandoned: the list and the lists handed back are as
// they were, and a later rename of the same account goes through.
TEST_F(GestionComptesWindow, AFailedRenameLeavesTheListsAsTheyWere)
{
    // Makes SQLite abort every update of TousLesComptes, so the rename fails in the base itself
    // and not in a check made by the editor.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'no'); END");
    ActInDialog<Compte> refusedThenAbandoned([this](Compte& editor) {
        const AccountEditorParts parts(&editor);
        Type(parts.name, "Livret A");
        Press(parts.ok);
        // The refused OK must leave the editor open, otherwise there would be nothing left to
        // abandon below.
        EXPECT_TRUE(IsStillModal(editor));
        // Dropped while the management dialog is still open, because the second rename takes place
        // in that same run and needs the table to accept updates.
        base.ExecuteUpdate("DROP TRIGGER refuse");
        Press(parts.abandon);
    });
    EXPECT_EQ(Run([&](GestionComptes&, const AccountsManagementParts& m) {
                  // The editor is listed before the message box because the box appears while the
                  // editor is still open, during its press on OK.
                  wxTEST_DIALOG(ClickLine(m.list, 3, true), refusedThenAbandoned.Describe("the editor"),
                                wxExpectModal<wxMessageDialog>(wxOK).Describe("Update failed"));
                  EXPECT_EQ(m.list->GetString(3), "Livret");
                  wxTEST_DIALOG(ClickLine(m.list, 3, true), RenameInAccountEditor("Livret B"));
                  EXPECT_EQ(m.list->GetString(3), "Livret B");
                  Press(m.apply);
              }),
              wxID_OK);
    EXPECT_EQ(Joined(accounts), "Courant|Compte d'épargne|PEA|Livret B");
    EXPECT_EQ(Joined(checking), "Courant|Compte d'épargne|Livret B");
    // One entry for two attempts: the refused rename to Livret A leaves no trace in the names
    // handed back, which would otherwise hold Livret twice.
    EXPECT_EQ(Joined(oldNames), "Livret");
    EXPECT_EQ(Joined(newNames), "Livret B");
}

// The exercise before the displayed one holds the account too: the rename reaches it, in its place,
// and its third party of the old name goes with it.
TEST_F(GestionComptesWindow, ARenameReachesTheOtherExercise)
{
    const wxString earlier = folder.File("Ravelund2025.db");
    ASSERT_TRUE(CreateAnnualBase(earlier));
    {
        // The enclosing braces end this connection before the dialog runs, so the test holds no
        // handle on the file while the rename writes to it.
        wxSQLite3Database other;
        other.Open(earlier, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Livret has rank 1 here but 3 in the displayed exercise. The rename must find it by name
        // and leave this base's own rank alone.
        other.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Courant', 0, 'Checking'), "
                            "('Livret', 1, 'Savings')");
        other.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant', 'Checking', 0), "
                            "('Livret', 'Savings', 1)");
        // Numbered 1 and 2, as a base without its general base numbers them: the rows are read in that order.
        SeedNumberedMovements(other,
                              {{"1", {"Courant", "2025-02-03", "D", "700", "Livret", "", "", "", "", "", "Transfer sent"}},
                               {"2", {"Livret", "2025-02-03", "C", "700", "Courant", "", "", "", "", "",
                                      "Transfer received"}}});
        // Each side of the transfer names the other account as its third party, so both account
        // names are also third parties.
        other.ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Courant'), ('Livret')");
    }
    baseFiles.push_back(folder.File("Ravelund.db"));
    baseFiles.push_back(earlier);
    baseFiles.push_back(folder.File("Ravelund2026.db"));

    EXPECT_EQ(Run([](GestionComptes&, const AccountsManagementParts& m) {
                  wxTEST_DIALOG(ClickLine(m.list, 3, true), RenameInAccountEditor("Livret A"));
                  EXPECT_EQ(m.list->GetString(3), "Livret A");
                  Press(m.apply);
              }),
              wxID_OK);
    // Opened afresh and read-only after the dialog has closed, so the checks see what was really
    // written to the file.
    wxSQLite3Database other;
    other.Open(earlier, wxEmptyString, WXSQLITE_OPEN_READONLY);
    // Joins the first column of the rows with bars, in the order of the query; a query without
    // rows gives an empty string.
    const auto rows = [&other](const char* sql) {
        wxSQLite3ResultSet result = other.ExecuteQuery(sql);
        wxString joined;
        while (result.NextRow())
            joined += (joined.empty() ? "" : "|") + result.GetAsString(0);
        return joined;
    };
    EXPECT_EQ(rows("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"), "Courant=0|Livret A=1");
    // The old name has to change in two places: as the third party of the first row and as the
    // account of the second.
    EXPECT_EQ(rows("SELECT Compte || '>' || Tier FROM Mouvements ORDER BY Ordinal"), "Courant>Livret A|Livret A>Courant");
    EXPECT_EQ(rows("SELECT Tier FROM Tiers ORDER BY Tier"), "Courant|Livret A");
}

TEST_F(GestionComptesWindow, NewAccountIsListedAfterTheEditorSavesIt)
{
    // The editor saves the account by itself. Abandoning the management afterwards gives a cancel,
    // yet the account remains in the base.
    EXPECT_EQ(Run([](GestionComptes&, const AccountsManagementParts& m) {
                  wxTEST_DIALOG(Press(m.newAccount), ExpectNewAccount("Caisse", "Savings"));
                  EXPECT_EQ(m.list->GetCount(), 5u);
                  EXPECT_EQ(m.list->GetString(4), "Caisse");
                  Press(m.abandon);
              }),
              wxID_CANCEL);
    EXPECT_EQ(Text("SELECT Type FROM TousLesComptes WHERE Compte = 'Caisse'"), "Savings");
}

// Notes the consolidated account the groups editor was opened on, then leaves it.
AnswerDialog<Composites> NoteGroupsEditor(wxString* account, wxArrayString* rows)
{
    // The two pointers are captured as they are and written to when the editor opens, so the
    // caller's variables must still exist then.
    return AnswerDialog<Composites>([account, rows](Composites* dialog) {
        *account = dialog->Record().consolidatedAccount;
        // The rows are reached through a pointer that may be null; the caller's array is then left
        // untouched.
        if (dialog->Record().groupRows)
            *rows = *dialog->Record().groupRows;
        return wxID_CANCEL;
    });
}

TEST_F(GestionComptesWindow, ConsolidatedAccountOpensTheGroupsEditorOnItself)
{
    // One name begins with the other, so opening the editor on the right account takes more than a
    // match on the first letters.
    AddToAll("Famille", "Consolidation", 4);
    AddToAll("Famille 2", "Consolidation", 5);
    // A bare name is the consolidated account itself; a name, a colon and an account make one of
    // its members.
    for (const char* row : {"Famille", "Famille:Courant", "Famille:Livret", "Famille 2", "Famille 2:Courant"})
        base.ExecuteUpdate(wxString::Format("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('%s')", row));
    wxString edited;
    wxArrayString rows;
    EXPECT_EQ(Run([&](GestionComptes&, const AccountsManagementParts& m) {
                  // A single click is enough here, unlike the ordinary accounts, which open their
                  // editor on a double click.
                  wxTEST_DIALOG(ClickLine(m.list, 4), NoteGroupsEditor(&edited, &rows).Describe("groups"));
                  EXPECT_FALSE(m.modify->IsEnabled());
                  Press(m.abandon);
              }),
              wxID_CANCEL);
    EXPECT_EQ(edited, "Famille");
    EXPECT_NE(rows.Index("Famille:Courant"), wxNOT_FOUND);
    EXPECT_NE(rows.Index("Famille:Livret"), wxNOT_FOUND);
}

// The groups editor deleted the consolidated account it was opened on: the account leaves the list,
// and its type leaves the types, which stay parallel to the names.
TEST_F(GestionComptesWindow, AConsolidatedAccountDeletedInTheGroupsEditorLeavesBothLists)
{
    AddToAll("Famille", "Consolidation", 4);
    // Placed after Famille with a type of its own: if the type of Famille stayed behind, Loan
    // would no longer line up with Caisse.
    AddCurrentAccount("Caisse", "Loan", 5);
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Famille'), ('Famille:Courant')");
    AnswerDialog<Composites> deletesIt([this](Composites*) {
        // What the editor commits when its account is deleted.
        base.ExecuteUpdate("DELETE FROM ComptesConsolides WHERE CompteConsolide LIKE 'Famille%'");
        base.ExecuteUpdate("DELETE FROM TousLesComptes WHERE Compte = 'Famille'");
        // The editor answers cancel although the account is gone, so the deletion has to be
        // noticed from the base and not from this result.
        return wxID_CANCEL;
    });
    EXPECT_EQ(Run([&](GestionComptes&, const AccountsManagementParts& m) {
                  wxTEST_DIALOG(ClickLine(m.list, 4), deletesIt.Describe("groups"));
                  EXPECT_EQ(m.list->GetCount(), 5u);
                  ClickLine(m.list, 3); // Livret
                  Press(m.down);
                  Press(m.apply);
              }),
              wxID_OK);
    EXPECT_EQ(Texts("SELECT Compte FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("Courant|Compte d'épargne|PEA|Caisse|Livret"));
    EXPECT_EQ(Joined(accounts), "Courant|Compte d'épargne|PEA|Caisse|Livret");
    // Loan before the last Savings shows that the types followed both the removal and the move.
    EXPECT_EQ(Joined(accountTypes), "Checking|Savings|Stocks|Loan|Savings");
}

} // namespace
