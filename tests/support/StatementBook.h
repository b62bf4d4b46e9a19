// The book the statement's windows are tried on (the account's statement view, the reconciliation,
// the printed month): "today" 20 August 2026, a first start on the checking account "Courant", rows
// of the months before seeded while the program is closed, then the program started again on them.
#pragma once

#include <functional>

#include <wx/datetime.h>
#include <wx/wxsqlite3.h>

#include "actions/SelectBankStatement.h"
#include "app/Accounts.h"
#include "support/SeededBookTest.h"
#include "store/program_clock.h"

class StatementBookTest : public SeededBookTest {
protected:
    void SetUp() override { previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); }); }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        SetProgramClock(previousClock);
    }

    // A row of "Courant" in the category "Divers", paid by that instrument.
    static SeededRow CheckingRow(const char* date, const char* direction, const char* cents, const char* tier,
                                 const char* mark = "", const char* instrument = "Check")
    {
        return {"Courant", date, direction, cents, tier, "Divers", mark, "", "", "", instrument};
    }

    // The first start, the rows seeded (after `before` has changed the annual base, when given), and
    // the program started again on them and shown.
    void StartOnStatementBook(KeyedRows rows, const std::function<void(wxSQLite3Database&)>& before = {})
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        if (::testing::Test::HasFatalFailure())
            return;
        if (before)
            before(annual);
        SeedMovements(annual, general, rows);
        StartAgainShown(annual, general);
    }

    // The former statement's chooser of its start given the months before the reference day on
    // that issue day, in the list's font, as the menu command gives them.
    void OfferStatementStarts(SelectBankStatement& dialog, CivilDate reference, int issueDay) const
    {
        SelectBankStatementDTX record;
        record.ReferenceDate = reference;
        record.IssueDay = issueDay;
        record.Font = frame->Look().m_listFont;
        dialog.SetRecord(record);
    }

    ProgramClock previousClock;
};
