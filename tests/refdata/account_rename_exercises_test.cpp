// An account renamed in the accounts editor takes its new name in every exercise of the data folder,
// keeps its place in each, and leaves no third party of its old name; a refused or failed rename
// leaves every base as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "refdata/account_rename_folder.h"
#include "refdata/account_save.h"
#include "support/book_rules.h"
#include "support/temp_folder.h"

namespace {

using namespace account_rename_folder;

// The folder with the displayed exercise (2026) open, and the main window's lists of accounts.
class ExerciseBooks {
public:
    ExerciseBooks()
    {
        EXPECT_TRUE(MakeFolder(folder.Path()));
        files = FolderFiles(folder.Path());
        displayed.Open(BaseOf(folder.Path(), "2026"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        accounts = wxSplit("Courant|Livret|PEA", '|');
        accountTypes = wxSplit("Checking|Savings|Stocks", '|');
        checking = wxSplit("Courant|Livret", '|');
        stocks = wxSplit("PEA", '|');
    }

    // The save reads the window's lists and gives them back changed once its write committed.
    AccountSaveResult Save(const AccountSaveRequest& request)
    {
        const AccountSaveResult result = SaveAccount(displayed, request, {accounts, accountTypes, checking, stocks});
        TakeAccountLists(kept, result.lists);
        return result;
    }

    AccountSaveResult Rename(const wxString& from, const wxString& to)
    {
        AccountSaveRequest request = ModifyRequest(displayed, from);
        request.form.identity.name = to;
        request.baseFiles = &files;
        return Save(request);
    }

    // Every row of a one-column query on the exercise's base, joined by '|'.
    wxString Rows(const wxString& year, const wxString& sql)
    {
        wxSQLite3Database base;
        base.Open(BaseOf(folder.Path(), year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString joined;
        while (rows.NextRow())
            joined += (joined.empty() ? "" : "|") + rows.GetAsString(0);
        return joined;
    }

    void RunOn(const wxString& year, const wxString& sql)
    {
        wxSQLite3Database base;
        base.Open(BaseOf(folder.Path(), year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.ExecuteUpdate(sql);
    }

    std::map<wxString, std::string> Bytes() const
    {
        std::map<wxString, std::string> bytes;
        for (const wxString& file : files)
            bytes[file] = ReadFileBytes(file);
        return bytes;
    }

    TempFolder folder;
    wxArrayString files;
    wxSQLite3Database displayed;
    AccountNameLists kept;
    wxArrayString& accounts = kept.accounts;
    wxArrayString& accountTypes = kept.accountTypes;
    wxArrayString& checking = kept.checkingAccounts;
    wxArrayString& stocks = kept.stockAccounts;
};

class AccountRenameAcrossExercises : public ::testing::Test, public ExerciseBooks {};

TEST_F(AccountRenameAcrossExercises, ARenamedAccountTakesItsNewNameInEveryExerciseAtItsPlace)
{
    // In 2025 a payee bears the account's old name on a cheque of its own: that third party stays.
    RunOn("2025", "INSERT INTO Mouvements (Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie) "
                  "VALUES ('Courant', '2025-06-01', 'Check', 'Livret', 'D', 300, 'Gifts')");
    const std::string general = ReadFileBytes(folder.File("Ravelund.db"));

    AccountSaveRequest request = ModifyRequest(displayed, "Livret");
    request.form.identity.name = "Livret d'Anne";
    request.form.amounts.initialBalance = Money(60000);
    request.baseFiles = &files;
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved) << result.failure.utf8_string();

    for (const char* year : kYears) {
        SCOPED_TRACE(year);
        EXPECT_EQ(Rows(year, "SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
                  "Courant=0|Livret d'Anne=1|PEA=2");
        EXPECT_EQ(Rows(year, "SELECT Compte || '=' || RANK FROM ComptesCourants ORDER BY RANK"),
                  "Courant=0|Livret d'Anne=1");
        EXPECT_EQ(Rows(year, "SELECT Compte || '>' || Tier FROM Mouvements WHERE Instrument LIKE 'Transfer%' "
                             "ORDER BY Ordinal"),
                  "Courant>Livret d'Anne|Livret d'Anne>Courant");
        EXPECT_EQ(Rows(year, "SELECT Tier FROM MouvementsType"), "Livret d'Anne");
        EXPECT_EQ(Rows(year, "SELECT CompositeAccount FROM CompositeAccounts ORDER BY rowid"),
                  "Epargne|Epargne:Livret d'Anne");
        EXPECT_EQ(Rows(year, "SELECT Compte FROM PresentationReleve"), "Livret d'Anne");
        // Only the name goes to the other exercises: each keeps its own opening balance.
        EXPECT_EQ(Rows(year, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Livret d''Anne'"),
                  wxString(year) == "2026" ? "60000" : "50000");
        if (wxString(year) == "2025") {
            EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers ORDER BY Tier"), "Boulanger|Courant|Livret|PEA");
            EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers ORDER BY Tier"), "Boulanger|Livret");
        } else {
            EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers ORDER BY Tier"), "Boulanger|Courant|Livret d'Anne|PEA");
            EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers ORDER BY Tier"), "Boulanger|Livret d'Anne");
        }
    }
    EXPECT_EQ(wxJoin(accounts, '|'), "Courant|Livret d'Anne|PEA");
    EXPECT_EQ(wxJoin(checking, '|'), "Courant|Livret d'Anne");
    EXPECT_FALSE(wxFileName::FileExists(folder.File(".rename.pending")));
    EXPECT_EQ(ReadFileBytes(folder.File("Ravelund.db")), general) << "the general base names no account";

    // A stocks account goes the same way, keeping its place and its share rows.
    ASSERT_EQ(Rename("PEA", "PEA Bourse").outcome, SaveOutcome::Saved);
    for (const char* year : kYears) {
        SCOPED_TRACE(year);
        EXPECT_EQ(Rows(year, "SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
                  "Courant=0|Livret d'Anne=1|PEA Bourse=2");
        EXPECT_EQ(Rows(year, "SELECT Compte || '=' || Rank FROM ComptesTitres"), "PEA Bourse=2");
        EXPECT_EQ(Rows(year, "SELECT Compte FROM MouvementsTitres"), "PEA Bourse");
        EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers WHERE Tier LIKE 'PEA%'"), "PEA Bourse");
    }
    EXPECT_EQ(BookRuleFaults(folder.Path()), std::vector<wxString>());
}

// Nothing of a rename that did not happen is left anywhere, nor in the caller's lists.
TEST(AccountRenameAcrossExercisesRefused, ARefusedOrFailedRenameChangesNoBase)
{
    struct Case {
        const char* what;
        const char* year;      // the base that makes the rename stop
        const char* setup;     // statements, one a line
        const char* newName;
        SaveOutcome outcome;
    };
    const Case cases[] = {
        {"the new name is an account of an earlier exercise only", "2024",
         "INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Ancien', 3, 'Checking')\n"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Ancien', 'Checking', 3)",
         "Ancien", SaveOutcome::NameTaken},
        {"the new name is a stocks account of another exercise", "2025",
         "INSERT INTO ComptesTitres (Compte, Type, Rank) VALUES ('Titres', 'Stocks', 3)\n"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Titres', 'Stocks', 3)",
         "Titres", SaveOutcome::NameTaken},
        {"another exercise refuses the write", "2025",
         "CREATE TRIGGER refuse BEFORE UPDATE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Livret 2", SaveOutcome::Failed},
        {"the displayed exercise refuses the write", "2026",
         "CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Livret 2", SaveOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExerciseBooks books;
        for (const wxString& statement : wxSplit(c.setup, '\n'))
            books.RunOn(c.year, statement);
        const std::map<wxString, std::string> before = books.Bytes();

        const AccountSaveResult result = books.Rename("Livret", c.newName);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == SaveOutcome::Failed) {
            EXPECT_NE(result.failure.Find("refused"), wxNOT_FOUND) << result.failure.utf8_string();
        }
        EXPECT_TRUE(books.Bytes() == before);
        EXPECT_EQ(wxJoin(books.accounts, '|'), "Courant|Livret|PEA");
        EXPECT_EQ(wxJoin(books.checking, '|'), "Courant|Livret");
        EXPECT_FALSE(wxFileName::FileExists(books.folder.File(".rename.pending")));
    }
}

} // namespace

namespace {

// A rename refused because one exercise's base cannot be written says which base.
TEST(AccountRenameAcrossExercisesRefused, ABaseThatCannotBeWrittenIsNamed)
{
    ExerciseBooks books;
    const wxString file = BaseOf(books.folder.Path(), "2025");
    std::string bytes = ReadFileBytes(file);
    bytes[18] = 3; // a file format the library must not write, whoever runs the test
    ASSERT_TRUE(WriteFileBytes(file, bytes));
    const AccountSaveResult result = books.Rename("Livret", "Livret 2");
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(result.failure.Contains("cannot be written")) << result.failure;
    EXPECT_TRUE(result.failure.Contains(file)) << result.failure;
    books.folder.SkipBookCheck("one base made unwritable on purpose");
}

} // namespace
