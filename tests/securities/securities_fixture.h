// A general base and a 2024 annual base in a temp folder: stocks account T associated with the
// current account K, and the share S (plus L'ALPHA, whose quote must survive every statement).
#pragma once

#include <gtest/gtest.h>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "securities/securities_entry.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/temp_folder.h"

// Builds both books afresh before each test, then lets a test write to them and compare tables as
// plain text. Transaction makes the input, and Securities, Cash and Share flatten what was stored
// into one string through Rows. SetUp has to create the tables before it inserts the account and
// the shares.
class SecuritiesBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES "
                              "('S', 0, 0, 0), ('L''ALPHA', 0, 0, 0)");
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2024.db"), [](const wxString& english) { return english; }));
        // The flags leave out creation, so a base that CreateAnnualBase did not write fails here
        // instead of opening empty.
        annual.Open(folder.File("Ravelund2024.db"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // What the upgrade of an opened base adds.
        if (!ColumnExists(annual, "MouvementsTitres", "Dividends"))
            annual.ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('T', 'Stocks', 'K')");
    }

    // Amounts are in cents, so a cost of 1000 is 10,00, while the quantity is a plain number of
    // shares.
    static SecuritiesTransaction Transaction(const char* operation, int64_t quantity, int64_t cost, int64_t fees,
                                             int64_t dividends = 0)
    {
        SecuritiesTransaction t;
        t.compte = "T";
        t.compteAssocie = "K";
        t.dateOperation = CivilDate{2024, 5, 10};
        t.operation = operation;
        t.titre = "S";
        // Kind() is asked after the operation has been set, and decides between the dividends
        // category and a fixed one.
        t.categorie = t.Kind() == SecuritiesKind::Dividends ? DividendsCategory() : wxString("Investment");
        t.quantity = quantity;
        t.cost = Money(cost);
        t.fees = Money(fees);
        t.dividends = Money(dividends);
        return t;
    }

    // The rows of a query as "a,b|c,d", every value through quote() so that '' and NULL differ.
    static wxString Rows(wxSQLite3Database& base, const wxString& sql)
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString text;
        while (rows.NextRow()) {
            if (!text.empty())
                text += "|";
            for (int i = 0; i < rows.GetColumnCount(); ++i)
                text += (i ? "," : "") + rows.GetAsString(i);
        }
        return text;
    }

    // Columns without quote() are read as plain text; the quoted ones also tell the text '10' from
    // the number 10.
    wxString Securities() { return Rows(annual, "SELECT Compte,DateOperation,Operation,Titre,quote(Nombre),"
                                                "quote(CoutTitres),quote(Frais),quote(Cours),Categorie,"
                                                "quote(Rapprochement),Note,quote(Dividends) FROM MouvementsTitres "
                                                "ORDER BY Ordinal"); }
    wxString Cash() { return Rows(annual, "SELECT Compte,DateOperation,DateComptabilisation,Instrument,Tier,"
                                          "DebitCredit,Montant,Categorie,quote(Rapprochement),Note FROM Mouvements "
                                          "ORDER BY Ordinal"); }
    // The name is pasted into the SQL text, so a caller doubles any apostrophe: "L''ALPHA".
    wxString Share(const char* name = "S")
    {
        return Rows(general, wxString("SELECT Nombre,NombrePamp,PAMP FROM Titres WHERE Nom='") + name + "'");
    }

    // Members are destroyed in reverse order, so both connections go before the folder that holds
    // their files.
    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database annual;
};
