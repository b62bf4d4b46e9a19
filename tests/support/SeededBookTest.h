// A window-test fixture on a book the test seeded while the program was closed: the frame started
// on it, its rows known by a key, and the program closed after each test.
#pragma once

#include <initializer_list>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/seed_accounts.h"
#include "support/seed_movements.h"
#include "support/values.h"
#include "view/TransactionListCtrl.h"

// The exercise before the one whose base is `file` ("...2026.db"): a copy of it beside it, its rows
// moved a year earlier, within its exercise. True when the copy was made.
inline bool CopyAsTheYearBefore(const wxString& file)
{
    if (!file.EndsWith("2026.db"))
        return false;
    const wxString earlier = file.Left(file.length() - 7) + "2025.db";
    if (!wxCopyFile(file, earlier))
        return false;
    wxSQLite3Database copy;
    copy.Open(earlier);
    for (const char* table : {"Mouvements", "MouvementsTitres"})
        copy.ExecuteUpdate(wxString("UPDATE ") + table + " SET DateOperation = replace(DateOperation, '2026', '2025')");
    copy.ExecuteUpdate("UPDATE Mouvements SET DateComptabilisation = replace(DateComptabilisation, '2026', '2025')");
    return true;
}

class SeededBookTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        // A closed frame is deleted once the loop is idle: let that happen before the next test.
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    TransactionListCtrl* List() const { return frame->Display().TransactionList(); }

    // A first start on one account, then its bases opened for seeding while the program is closed.
    void StartFirstAndOpenBases(const char* account, const char* type, wxSQLite3Database& annual,
                                wxSQLite3Database& general)
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, account, type);
        ASSERT_FALSE(frame->IsClosed());
        OpenClosedBases(frame, annual, general);
    }

    // A first start on the checking account "Courant" with the stocks account "Bourse" beside it and
    // a posted row of today, so that the start shows the account instead of asking about an empty one;
    // the bases left open for the test's seeds.
    void StartFirstOnStocks(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        AddStocksAccount(annual);
        const wxString today = wxDateTime::Today().FormatISODate();
        ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", NextOrdinal(general), "Courant",
                                                           RowDay::FromStored(today), RowDay::FromStored(today),
                                                           "Check", "Boulangerie", "D", Money(1250), "Alimentation", "",
                                                           "", 0, "", ""));
    }

    // The day that many days before today, kept in today's year (the exercise shown), as stored.
    static wxString DaysBefore(const wxDateTime& today, int days)
    {
        wxDateTime day = today - wxDateSpan::Days(days);
        if (day.GetYear() != today.GetYear())
            day = wxDateTime(1, wxDateTime::Jan, today.GetYear());
        return day.FormatISODate();
    }

    // A transaction of the seeded book, known afterwards by its key.
    using SeededRow = ::SeededRow;
    void SeedMovement(wxSQLite3Database& annual, wxSQLite3Database& general, const char* key, const SeededRow& row)
    {
        ::SeedMovement(annual, general, key, row, ordinals);
    }

    using KeyedRows = ::KeyedRows;
    void SeedMovements(wxSQLite3Database& annual, wxSQLite3Database& general, KeyedRows rows)
    {
        ::SeedMovements(annual, general, rows, ordinals);
    }

    // The program started again on the seeded book (its bases closed first), shown on the screen at
    // that size when one is given.
    void StartAgainShown(wxSQLite3Database& annual, wxSQLite3Database& general, const wxSize& size = wxDefaultSize)
    {
        annual.Close();
        general.Close();
        StartAgainShown(size);
    }

    // The program started again on the seeded book, shown on the screen at that size when one is given.
    void StartAgainShown(const wxSize& size = wxDefaultSize)
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        if (size != wxDefaultSize)
            frame->SetSize(size);
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    // The list row of the keyed transaction, or -1.
    long RowOf(const char* key)
    {
        for (long row = 0; row < List()->GetItemCount(); ++row)
            if (List()->GetItemText(row, 0) == ordinals[key])
                return row;
        return -1;
    }

    // A column of the keyed transaction as the base holds it.
    wxString Stored(const char* key, const char* column)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Statement query = onDisk->PrepareStatement(
            wxString("SELECT ") + column + " FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinals[key]);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? rows.GetAsString(0) : wxString("<gone>");
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
    SeededOrdinals ordinals;
};
