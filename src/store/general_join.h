// The general base attached to an annual base's connection for one write, so that the year's rows
// and the general base's figures (share counts, average prices) go in one transaction whose commit
// SQLite makes whole across both files: a crash never keeps one without the other.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/base_transaction.h"

class GeneralBaseJoin {
public:
    // Attaches the general base's file to the annual connection, which must hold no transaction.
    // Where it cannot be attached (a base without a file, the same file, a transaction already
    // open) the general base's own connection writes, in a transaction of its own.
    GeneralBaseJoin(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase);
    ~GeneralBaseJoin();
    GeneralBaseJoin(const GeneralBaseJoin&) = delete;
    GeneralBaseJoin& operator=(const GeneralBaseJoin&) = delete;

    // True when the annual base's transaction also holds the general base's writes.
    bool Joined() const { return joined_; }
    // The connection that writes the general base's tables (their names are the general base's
    // own: no annual table bears them).
    wxSQLite3Database& Writer();
    // Starts, commits or rolls back the general base's own transaction; nothing when joined, since
    // the annual base's transaction carries the writes. Its commit comes after the annual base's, out
    // of the annual transaction's scope, so the join holds it; one left open is rolled back with the
    // join. Commit throws when the commit fails.
    void Start();
    void Commit();
    void Rollback();

private:
    wxSQLite3Database& annual_;
    wxSQLite3Database& general_;
    bool joined_ = false;
    std::optional<BaseTransaction> generalTransaction_;
};
