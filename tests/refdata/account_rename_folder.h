// A data folder of three exercises holding the same accounts, for the renames that reach them all:
// 2024 at the level a creation gives (older than the others: its budget names no account), 2025 and
// 2026 upgraded as the program opens them, and the general base beside them.
#pragma once

#include <cstdlib>

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "refdata/account_save.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/general_base.h"
#include "store/reference_lists.h"

namespace account_rename_folder {

inline const char* const kYears[] = {"2024", "2025", "2026"};

inline wxString BaseOf(const wxString& folder, const wxString& year)
{
    return wxFileName(folder, "Ravelund" + year + ".db").GetFullPath();
}

// Each exercise: Courant, Livret and the stocks account PEA in that order; a transfer from Courant
// to Livret, its prototype, a payee's cheque, Livret in an account group, in the most used third
// parties and in the statement layout, and a share purchase on PEA.
inline void Seed(wxSQLite3Database& base, const wxString& year)
{
    base.ExecuteUpdate(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, "
        "NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve) VALUES "
        "('Courant', 10000, '0', '99', 0, 'Checking', 'Banque', '1', 'Y', 'Y', 'Y', '15'), "
        "('Livret', 50000, '0', '99', 1, 'Savings', 'Banque', '2', 'Y', 'Y', 'Y', '15')");
    base.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, "
                       "Rank, CompteAssocie) VALUES ('PEA', 'Courtier', 'T1', 'N', 'Stocks', 'Y', 2, 'Courant')");
    base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant', 'Checking', 0), "
                       "('Livret', 'Savings', 1), ('PEA', 'Stocks', 2)");
    wxSQLite3Statement rows = base.PrepareStatement(
        "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie) VALUES ('Courant', ?1 || '-03-02', ?1 || '-03-02', 'Transfer sent', 'Livret', 'D', 5000, "
        "'Transfer'), ('Livret', ?1 || '-03-02', ?1 || '-03-02', 'Transfer received', 'Courant', 'C', 5000, "
        "'Transfer'), ('Courant', ?1 || '-04-01', ?1 || '-04-01', 'Check', 'Boulanger', 'D', 1200, 'Food')");
    rows.Bind(1, year);
    rows.ExecuteUpdate();
    wxSQLite3Statement shares = base.PrepareStatement(
        "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre) VALUES ('PEA', ? || '-05-02', "
        "'Buy', 'ACME', 10)");
    shares.Bind(1, year);
    shares.ExecuteUpdate();
    base.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie) VALUES ('Livret', 'Transfer sent', "
                       "'Transfer')");
    base.ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Courant'), ('Livret'), ('PEA'), ('Boulanger')");
    base.ExecuteUpdate("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Livret', 3), ('Boulanger', 2)");
    base.ExecuteUpdate("INSERT INTO CompositeAccounts (CompositeAccount) VALUES ('Epargne'), ('Epargne:Livret')");
    base.ExecuteUpdate("INSERT INTO PresentationReleve (Compte, Instrument, Rank) VALUES ('Livret', 'Check', 1)");
}

// Makes the folder (which exists) and its bases; false when a base could not be made.
inline bool MakeFolder(const wxString& folder)
{
    for (const char* year : kYears) {
        const wxString path = BaseOf(folder, year);
        if (!CreateAnnualBase(path))
            return false;
        wxSQLite3Database base;
        if (wxString(year) == "2024") {
            base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        } else {
            AnnualUpgradeContext context;
            context.programVersion = "2.2143";
            context.generalBaseFile = wxFileName(folder, "Ravelund.db").GetFullPath();
            context.baseWord = "Ravelund";
            context.principalCurrency = "EUR";
            if (!InitDB(context, path, base))
                return false;
        }
        Seed(base, year);
    }
    wxSQLite3Database general;
    general.Open(wxFileName(folder, "Ravelund.db").GetFullPath());
    CreateGeneralBaseTables(general);
    return true;
}

// The files of the folder as the main window lists them: the general base among the exercises.
inline wxArrayString FolderFiles(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    return files;
}

// A request as the account editor builds it in modify mode: the form holds what was stored.
inline AccountSaveRequest ModifyRequest(wxSQLite3Database& base, const wxString& name)
{
    AccountSaveRequest request;
    request.modify = true;
    request.accountName = name;
    request.accountType = AccountTypeOf(base, name);
    const bool stocks = request.accountType == "Stocks";
    request.stored = ReadStoredAccount(base, name, stocks);
    const StoredAccount& s = request.stored;
    AccountForm& f = request.form;
    f.identity.name = s.compte;
    f.identity.bank = s.etablissement;
    f.identity.number = s.numeroDeCompte;
    f.ticks.activeYes = s.modifiable == "Y";
    f.identity.associatedAccount = s.compteAssocie;
    if (!stocks) {
        f.amounts.initialBalance = s.soldeInitial.value_or(Money());
        f.amounts.authorizedLimit = s.authorizedLimit.value_or(Money());
        f.card.cutoffDay = s.cardCutoffDay;
        f.card.debitMonthEnd = s.cardDebitDay == "99";
        f.statement.day = s.jourReleve;
        f.ranks.byInstrument = s.rankInstrument;
        f.ranks.byDate = s.rankDateOperation;
        f.ranks.byAmount = s.rankMontant;
        f.months.start = s.monthStartOfExercise;
        f.months.end = s.monthEndOfExercise;
        f.ticks.memberCards = s.nCarte == "Y";
        f.ticks.generalLedger = s.numGL == "Y";
        f.identity.currency = s.currency;
    }
    request.sharesBought = "Shares bought";
    request.sharesSold = "Shares sold";
    request.baseWord = "Ravelund";
    return request;
}

} // namespace account_rename_folder
