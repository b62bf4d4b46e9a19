// The entry dialog on the fixture's bases: its record as the frame fills it for a new transaction.
#pragma once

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
        record.AccountType = type;
        record.Instruments = &instrumentLabels;
        record.InstrumentNames = &instrumentNames;
        record.InstrumentSens = &instrumentSens;
        record.ExerciseStartMonth = exercise.startMonth;
        record.ExerciseEndMonth = exercise.endMonth;
        record.ExerciseStartYear = exercise.startYear;
        record.ExerciseEndYear = exercise.endYear;
        record.YearText = exercise.yearText;
        record.FiscalExercise = exercise.startMonth != 1;
        record.Ordinal = "-1";
        record.Tiers = &tiers;
        record.MostUsedTiers = &mostUsed;
        record.Categories = &categories;
        record.Banks = &banks;
        record.TermsDisplay = &termsDisplay;
        record.TermsEnglish = &termsEnglish;
        record.UsedLedgerNumbers = &usedLedgerNumbers;
        record.PrototypeTiers = &prototypeTiers;
        record.PrototypeInstruments = &prototypeInstruments;
        record.PrototypeCategories = &prototypeCategories;
        record.PrototypeBanks = &prototypeBanks;
        record.SeparatorComma = true;
        record.DateFormat = 1;
        record.Compte = account;
        record.NewMovement = true;
        record.ScreenWidth = 1280;
        record.CategorieCotisation = "Cotisation";
        return record;
    }

    // The bases the frame opens the dialog on for that exercise.
    EntryOpenBases DialogBases(const EntryExercise& exercise = kCalendar2024)
    {
        return {exercise.startMonth == 1 ? &calendar : &association, &general};
    }

    // As the frame does once the dialog has closed: the lists keep what it handed back.
    void KeepDialogChanges(const MouvementCCDTX& record)
    {
        Keep(record.Added, categories, mostUsed);
    }

    wxArrayString instrumentLabels, categories, mostUsed;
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
