// A write's transaction on a real base: what lands, what is rolled back, and failures of BEGIN and
// COMMIT reaching the caller instead of passing for success.
#include <gtest/gtest.h>

#include <stdexcept>

#include <wx/wxsqlite3.h>

#include "store/base_transaction.h"
#include "support/temp_folder.h"

namespace {

class BaseTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.Open(folder.File("book.db"));
        base.ExecuteUpdate("PRAGMA foreign_keys=ON");
        base.ExecuteUpdate("CREATE TABLE Owner (Id INTEGER PRIMARY KEY)");
        // Checked at COMMIT only: a row pointing nowhere makes the commit itself fail.
        base.ExecuteUpdate("CREATE TABLE Item (Owner INTEGER REFERENCES Owner(Id) DEFERRABLE INITIALLY DEFERRED)");
    }

    int Items() { return base.ExecuteScalar("SELECT count(*) FROM Item"); }

    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(BaseTransactionTest, CommittedWriteLandsAndAnotherConnectionSeesIt)
{
    {
        BaseTransaction write(base, WXSQLITE_TRANSACTION_IMMEDIATE);
        base.ExecuteUpdate("INSERT INTO Owner VALUES (1)");
        base.ExecuteUpdate("INSERT INTO Item VALUES (1)");
        write.Commit();
    }
    EXPECT_TRUE(base.GetAutoCommit());
    wxSQLite3Database other;
    other.Open(folder.File("book.db"));
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM Item"), 1);
}

TEST_F(BaseTransactionTest, LeavingWithoutCommitRollsBack)
{
    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case& c : {Case{"early return", false}, Case{"exception", true}}) {
        SCOPED_TRACE(c.name);
        try {
            BaseTransaction write(base);
            base.ExecuteUpdate("INSERT INTO Owner VALUES (7)");
            if (c.throws)
                throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(base.GetAutoCommit());
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Owner"), 0);
    }
}

TEST_F(BaseTransactionTest, FailedCommitThrowsAndLeavesNothing)
{
    bool thrown = false;
    try {
        BaseTransaction write(base);
        base.ExecuteUpdate("INSERT INTO Item VALUES (42)");
        write.Commit();
    } catch (const wxSQLite3Exception&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    // SQLite keeps the transaction open after this failed COMMIT: the guard closes it.
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Items(), 0);
}

TEST_F(BaseTransactionTest, BeginThatFailsThrowsAndLeavesTheOpenTransactionAlone)
{
    base.Begin();
    base.ExecuteUpdate("INSERT INTO Owner VALUES (3)");
    EXPECT_THROW(BaseTransaction write(base), wxSQLite3Exception);
    // The transaction that was already open is the caller's: still open, its row still there.
    EXPECT_FALSE(base.GetAutoCommit());
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Owner"), 1);
    base.Rollback();
}

TEST_F(BaseTransactionTest, ImmediateBeginOnALockedBaseThrows)
{
    wxSQLite3Database other;
    other.Open(folder.File("book.db"));
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    base.SetBusyTimeout(0);
    EXPECT_THROW(BaseTransaction write(base, WXSQLITE_TRANSACTION_IMMEDIATE), wxSQLite3Exception);
    EXPECT_TRUE(base.GetAutoCommit());
    other.Rollback();
}

} // namespace
