// What the start removes of an import that never committed, and what it must leave: a base that
// holds a transaction, or one nobody marked, stays whatever it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/base_transaction.h"
#include "store/import_made_base.h"
#include "support/temp_folder.h"

namespace {

TEST(ImportMadeBase, TheStartRemovesOnlyWhatAnUnfinishedImportMade)
{
    const auto marked = [](wxSQLite3Database& base) { MarkBaseMadeForImport(base); };
    const auto withRow = [](wxSQLite3Database& base) {
        base.ExecuteUpdate("INSERT INTO Mouvements (Compte, DateOperation, DebitCredit, Montant, Rapprochement) "
                           "VALUES ('Bank', '2024-03-01', 'C', 100, '')");
    };
    const struct {
        const char* what;
        std::function<void(wxSQLite3Database&)> made; // how the base was left
        bool committed;                               // the import's commit took the mark away
        bool removed;
    } cases[] = {
        {"made for an import that never committed", marked, false, true},
        {"made for an import that committed", marked, true, false},
        {"marked but holding a transaction", [&](wxSQLite3Database& b) { marked(b); withRow(b); }, false, false},
        {"made by the person, empty", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.SkipBookCheck("a lone row stands for what a person entered: no account holds it");
        const wxString file = folder.File("Ravelund2024.db");
        ASSERT_TRUE(CreateAnnualBase(file, {}, c.made));
        if (c.committed) {
            wxSQLite3Database base;
            base.Open(file);
            BaseTransaction transaction(base);
            UnmarkBaseMadeForImport(base);
            transaction.Commit();
        }
        RemoveUnfinishedImportBases(folder.Path(), "Ravelund");
        EXPECT_EQ(!wxFileName::FileExists(file), c.removed);
    }
}

TEST(ImportMadeBase, ABaseWhoseMakingStoppedLeavesNoPartFile)
{
    TempFolder folder;
    // Left by a stop while the base was built; a file of another program keeps its name.
    for (const char* name : {"Ravelund2024.db.part", "Ravelund2024.db.part-journal", "Ravelund2023.db.part-journal",
                             "Other2024.db.part"})
        ASSERT_TRUE(WriteFileBytes(folder.File(name), "half made"));
    RemoveUnfinishedImportBases(folder.Path(), "Ravelund");
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2024.db.part")));
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2024.db.part-journal")));
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2023.db.part-journal")));
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Other2024.db.part")));
}

} // namespace
