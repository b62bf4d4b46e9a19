// One write's transaction on one connection: begun here, committed explicitly, rolled back when the
// scope is left without a commit (an exception, an early return).
//
// wxSQLite3Transaction has the same shape but swallows failures: a BEGIN that fails leaves the work
// to run unprotected in autocommit, and a COMMIT that fails is rolled back quietly, so the caller
// reports a write that never landed. Here both throw.
#pragma once

#include <wx/wxsqlite3.h>

class BaseTransaction {
public:
    explicit BaseTransaction(wxSQLite3Database& base,
                             wxSQLite3TransactionType type = WXSQLITE_TRANSACTION_DEFAULT)
        : base_(base)
    {
        base_.Begin(type);
    }

    ~BaseTransaction()
    {
        if (!open_)
            return;
        try {
            // SQLite has already rolled back after some failures (a full disk, an I/O error).
            if (base_.IsOpen() && !base_.GetAutoCommit())
                base_.Rollback();
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the failure that ended the write is reported.
        }
    }

    BaseTransaction(const BaseTransaction&) = delete;
    BaseTransaction& operator=(const BaseTransaction&) = delete;

    // Throws when the commit fails; the transaction then stays this object's to roll back.
    void Commit()
    {
        base_.Commit();
        open_ = false;
    }

    // Rolls back now, when the caller decides the work is not to be kept.
    void Rollback()
    {
        if (!open_)
            return;
        open_ = false;
        if (base_.IsOpen() && !base_.GetAutoCommit())
            base_.Rollback();
    }

private:
    wxSQLite3Database& base_;
    bool open_ = true;
};
