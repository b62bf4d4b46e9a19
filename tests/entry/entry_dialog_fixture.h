// The entry dialog on the fixture's bases: its record as the frame fills it for a new transaction.
#pragma once

#include <list>

#include <wx/arrstr.h>

#include "entry/MouvementCC.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "store/program_clock.h"

// The entry dialog's record on the fixture's bases and lists, as the frame fills it for a new
// transaction; a test sets what its dialog differs in.
class EntryDialogBases : public EntryBases {
protected:
    MouvementCCDTX DialogRecord(const wxString& account, const wxString& type, const EntryExercise& exercise)
    {
        MouvementCCDTX record;
        record.account.type = type;
        record.lists.instrumentLabels = &instrumentLabels;
        record.lists.instrumentNames = &instrumentNames;
        record.lists.instrumentDirections = &instrumentSens;
        record.exercise.startMonth = exercise.startMonth;
        record.exercise.endMonth = exercise.endMonth;
        record.exercise.startYear = exercise.startYear;
        record.exercise.endYear = exercise.endYear;
        record.exercise.yearText = exercise.yearText;
        record.exercise.fiscal = exercise.startMonth != 1;
        record.lists.thirdParties = &tiers;
        record.lists.mostUsedThirdParties = &mostUsed;
        record.lists.categories = &categories;
        record.lists.banks = &banks;
        record.lists.termsDisplay = &termsDisplay;
        record.lists.termsEnglish = &termsEnglish;
        record.lists.usedLedgerNumbers = &usedLedgerNumbers;
        record.lists.prototypeThirdParties = &prototypeTiers;
        record.lists.prototypeInstruments = &prototypeInstruments;
        record.lists.prototypeCategories = &prototypeCategories;
        record.lists.prototypeBanks = &prototypeBanks;
        record.choices.commaSeparator = true;
        record.choices.dateOrder = 1;
        record.account.name = account;
        record.row.newMovement = true;
        record.look.screenWidth = 1280;
        record.choices.membershipCategory = "Cotisation";
        return record;
    }

    // The bases the frame opens the dialog on for that exercise, and the windows it opens.
    BooksHost& DialogBases(const EntryExercise& exercise = kCalendar2024)
    {
        return hosts.emplace_back(exercise.startMonth == 1 ? &calendar : &association, &general, hostWindows);
    }

    // As the frame does once the dialog has closed: the lists keep what it handed back.
    void KeepDialogChanges(const EntryResult& result)
    {
        Keep(result.added, categories, mostUsed);
    }

    wxArrayString instrumentLabels, categories, mostUsed;
    FeatureWindows* hostWindows = nullptr; // none: the categories editor is not offered

private:
    std::list<BooksOnBases> hosts; // each lives as long as the test
};

// The dialog on 15 June 2024 over a checking account's instruments, as the frame lists them.
class EntryDialogOnJune15 : public EntryDialogBases {
protected:
    void SetUp() override
    {
        EntryDialogBases::SetUp();
        previousClock = SetProgramClock([] { return wxDateTime(15, wxDateTime::Jun, 2024); });
        for (const char* label : {"Check", "Transfer sent", "Transfer received", "Client check", "Year-end value",
                                  "Update value", "Deposit check"})
            instrumentLabels.push_back(label);
    }
    void TearDown() override { SetProgramClock(previousClock); }

private:
    ProgramClock previousClock;
};
