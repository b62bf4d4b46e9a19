// A general base and two annual bases in a temp folder: a calendar exercise 2024 and an
// association's exercise September 2024 to August 2025, each with accounts A, B and "Pro".
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "entry/entry_save.h"
#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/temp_folder.h"
#include "view/books.h"

// Decodes as UTF-8 whatever the locale; building a wxString straight from the bytes would use the
// current locale and could garble accents.
inline wxString U8Entry(const char* text)
{
    return wxString::FromUTF8(text);
}

// Months run from 1 to 12 and the end month belongs to the exercise, which may span two calendar
// years.
struct EntryExercise {
    wxString yearText;
    int startYear, startMonth, endYear, endMonth;
};

// Tests pass these by pointer and pick the annual base by comparing addresses with kCalendar2024,
// so a copy of it would be taken for the association's exercise.
inline const EntryExercise kCalendar2024{"2024", 2024, 1, 2024, 12};
inline const EntryExercise kAssociation2024{"2024-2025", 2024, 9, 2025, 8};

// What the Repetition dialog asks for a debit of account A to the bakery by check, dated `date`.
inline RepetitionRequest BakeryRepetition(Money amount, CivilDate date, const wxString& note = wxString())
{
    RepetitionRequest request;
    request.compte = "A";
    request.tier = "Boulangerie";
    request.instrument = "Check";
    request.debitCredit = "D";
    request.montant = amount;
    request.categorie = "Alimentation";
    request.note = note;
    // Both dates are the same, so no deferred card debit enters a plan built from this request.
    request.dateOperation = request.dateComptabilisation = date;
    return request;
}

class EntryBases : public ::testing::Test {
protected:
    // The order matters: the annual bases must exist before the loop below reads each instrument's
    // direction from the calendar one, and the general base must be open before a save can take a
    // number from it.
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        MakeAnnual(calendar, "Ravelund2024.db");
        MakeAnnual(association, "Ravelund2024-2025.db");
        for (const char* name : {"Check", "Transfer sent", "Transfer received", "Client check", "Year-end value",
                                 "Update value", "Deposit check"}) {
            instrumentNames.push_back(name);
            wxSQLite3Statement sens = calendar.PrepareStatement("SELECT Sens FROM Instruments WHERE Instrument=?");
            sens.Bind(1, wxString(name));
            wxSQLite3ResultSet row = sens.ExecuteQuery();
            // A direction is added even when the base has no row for the name, so that both lists
            // keep the same length and position i describes the same instrument in each.
            instrumentSens.push_back(row.NextRow() ? row.GetAsString(0) : wxString());
        }
        // Display terms differ from the stored ones, as in a translated interface.
        termsEnglish.push_back("Client check");
        // The two term lists are paired by position. A test that adds a term has to add to both.
        termsDisplay.push_back(U8Entry("Chèque client"));
        termsEnglish.push_back("Account to account transfer");
        termsDisplay.push_back(U8Entry("Virement de compte à compte"));
    }

    // The return type must stay void, because ASSERT_TRUE leaves the function with a plain return.
    void MakeAnnual(wxSQLite3Database& base, const wxString& name)
    {
        // The translation hands each English term back unchanged, so the base holds the English
        // names that the lookups by "Check" and the like depend on.
        ASSERT_TRUE(CreateAnnualBase(folder.File(name), [](const wxString& english) { return english; }));
        // Without the create flag SQLite opens only an existing file, so a wrong name fails here
        // instead of giving an empty base.
        base.Open(folder.File(name), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        for (const char* account : {"A", "B", "Pro"}) {
            wxSQLite3Statement insert =
                base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, 1)");
            insert.Bind(1, wxString(account));
            // One side is made a wxString so that the text is compared; two plain character
            // pointers would compare addresses.
            insert.Bind(2, wxString(account == wxString("Pro") ? "Checking Pro" : "Checking"));
            insert.ExecuteUpdate();
        }
    }

    // A new transaction on account A, a debit by check of 12,50 dated 2024-05-10.
    NewMovementInput Input(const EntryExercise& exercise) const
    {
        NewMovementInput input;
        input.compte = "A";
        input.accountType = "Checking";
        input.instrument = "Check";
        // This day lies before the association's exercise, which starts in September 2024, so a
        // test on that exercise must set its own dates or the save refuses them.
        input.dateOperation = CivilDate{2024, 5, 10};
        input.dateComptabilisation = CivilDate{2024, 5, 10};
        input.separatorComma = true;
        // An exercise that does not start in January counts as fiscal: true for the association
        // (9), false for the calendar year (1).
        input.exercise.fiscal = exercise.startMonth != 1;
        input.exercise.startYear = exercise.startYear;
        input.exercise.startMonth = exercise.startMonth;
        input.exercise.endYear = exercise.endYear;
        input.exercise.endMonth = exercise.endMonth;
        input.membershipCategory = "Cotisation";
        input.fields.thirdPartyText = "Boulangerie";
        // Amounts are in cents, so 1250 is 12,50.
        input.fields.amount = Money(1250);
        input.fields.categoryText = "Alimentation";
        return input;
    }

    // The lists an edit reads, as the entry dialog hands them.
    UpdateLists UpdLists()
    {
        // The struct receives the addresses of the fixture's own lists, so it must not outlive the
        // test, and later changes to the lists are seen through it.
        UpdateLists lists;
        lists.tiers = &tiers;
        lists.instrumentNames = &instrumentNames;
        lists.instrumentSens = &instrumentSens;
        lists.termsDisplay = &termsDisplay;
        lists.termsEnglish = &termsEnglish;
        return lists;
    }

    EntryLists Lists()
    {
        EntryLists lists;
        lists.tiers = &tiers;
        lists.banks = &banks;
        lists.usedLedgerNumbers = &usedLedgerNumbers;
        lists.instrumentNames = &instrumentNames;
        lists.instrumentSens = &instrumentSens;
        lists.termsDisplay = &termsDisplay;
        lists.termsEnglish = &termsEnglish;
        lists.prototypeTiers = &prototypeTiers;
        lists.prototypeInstruments = &prototypeInstruments;
        lists.prototypeCategories = &prototypeCategories;
        lists.prototypeBanks = &prototypeBanks;
        return lists;
    }

    SavedMovement Save(wxSQLite3Database& annual, const NewMovementInput& input, bool answer = true)
    {
        // Starts again at 0, so the count after a call is that of this save alone.
        questions = 0;
        // As the entry dialog does: the lists keep what the save added.
        SavedMovement saved = SaveNewMovement(annual, general, input, Lists(), EntryWords(), [this, answer](const wxString&) {
            ++questions;
            return answer;
        });
        // The fixture has no such lists, so what Keep puts here is dropped.
        wxArrayString categories, mostUsed;
        Keep(saved.added, categories, mostUsed);
        return saved;
    }

    // As a caller does: its lists keep what the save or the dialog handed back.
    void Keep(const EntryListAdditions& added, wxArrayString& categories, wxArrayString& mostUsed)
    {
        // The additions go into copies that are written back below. The ledger numbers are handed
        // over directly and need no such step. The initialiser works by position, so its order
        // must follow the members of EntryListCopies.
        EntryListCopies lists{tiers, categories, banks, mostUsed,
                              {prototypeTiers, prototypeInstruments, prototypeCategories, prototypeBanks}};
        KeepEntryAdditions(added, lists, usedLedgerNumbers);
        tiers = lists.thirdParties;
        categories = lists.categories;
        banks = lists.banks;
        mostUsed = lists.mostUsedThirdParties;
        prototypeTiers = lists.prototypes.thirdParties;
        prototypeInstruments = lists.prototypes.instruments;
        prototypeCategories = lists.prototypes.categories;
        prototypeBanks = lists.prototypes.banks;
    }

    // Gives the last number taken. Tests read it before a save and expect that save's rows to be
    // numbered from the next one up; -1 means the table has no row.
    long long LastOrdinal()
    {
        wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT Ordinal FROM Ordinals");
        return rows.NextRow() ? rows.GetInt64(0).GetValue() : -1;
    }

    // Rows of a table as "Ordinal|Compte|DateOperation|DateComptabilisation|Instrument|Tier|DebitCredit|
    // Montant|Categorie|Rapprochement|Note|NumGrandLivre|Nature|NoteDetail", by Ordinal.
    std::vector<wxString> Rows(wxSQLite3Database& base, const wxString& table)
    {
        std::vector<wxString> rows;
        // The table name is joined into the text because SQL cannot bind one as a parameter.
        // Sorting by Ordinal puts the entered row first and its mirror, lines or copies after it.
        wxSQLite3ResultSet result = base.ExecuteQuery(
            "SELECT Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, Montant, "
            "Categorie, Rapprochement, Note, NumGrandLivre, Nature, NoteDetail FROM " + table + " ORDER BY Ordinal");
        while (result.NextRow()) {
            wxString row;
            // The 14 is the number of columns selected above; a change to one needs the other, and
            // the expected rows in the tests.
            for (int column = 0; column < 14; ++column)
                row += (column ? "|" : "") + result.GetAsString(column);
            rows.push_back(row);
        }
        return rows;
    }

    // A query that yields no row gives -1, which cannot be mistaken for a count of 0.
    int Count(wxSQLite3Database& base, const wxString& sql)
    {
        wxSQLite3ResultSet result = base.ExecuteQuery(sql);
        return result.NextRow() ? result.GetInt(0) : -1;
    }

    // Declared before the bases, so it is destroyed after them and their files are closed by then.
    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database calendar;
    wxSQLite3Database association;
    wxArrayString tiers, banks, usedLedgerNumbers, instrumentNames, instrumentSens, termsDisplay, termsEnglish;
    wxArrayString prototypeTiers, prototypeInstruments, prototypeCategories, prototypeBanks;
    int questions = 0;
};
