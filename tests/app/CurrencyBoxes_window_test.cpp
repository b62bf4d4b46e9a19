// Every box of the program where a currency (or an exchange) is typed: a name it lists already is
// chosen as a pick would choose it, and no message opens while a person types.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "refdata/PrincipalCurrency.h"
#include "securities/GestionTitres.h"
#include "settings/Preferences.h"
#include "store/general_base.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/temp_folder.h"
#include "support/SharesRegisterParts.h"
#include "support/PreferencesParts.h"
#include "support/PrincipalCurrencyParts.h"

namespace {

// The general base as a first start makes it; the cases reach it from their own functions.
class CurrencyBoxes : public ::testing::Test {
public:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        for (const char* code : {"EUR", "GBP", "JPY", "USD"})
            currencies.Add(code);
    }

    wxString Stored(const char* sql) { return general.ExecuteQuery(sql).GetAsString(0); }

    GestionTitresDTX RegisterRecord()
    {
        GestionTitresDTX record;
        record.currencies = &currencies;
        record.font = font;
        return record;
    }

    TempFolder folder;
    wxSQLite3Database general;
    BooksOnBases books{nullptr, &general}; // the frame's general base; no exercise is open
    wxArrayString currencies;
    wxArrayString categories;
    wxFont font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
};

// One box: the dialog made over the test's base, and what typing does in it.
struct BoxCase {
    const char* box;
    const char* typed;
    // Opens the dialog, types as a person does inside its modal loop, and checks what was chosen.
    std::function<void(CurrencyBoxes&, const wxString& typed)> run;
};

TEST_F(CurrencyBoxes, ANameAlreadyListedIsChosenWithoutAMessage)
{
    const BoxCase cases[] = {
        {"share register, currency", "eur",
         [](CurrencyBoxes& t, const wxString& typed) {
             GestionTitres dialog(nullptr, "Shares");
             const SharesRegisterParts parts(dialog);
             dialog.SetRecord(t.RegisterRecord(), t.books);
             RunModal(dialog, [&] {
                 EXPECT_TRUE(TypeIntoUntil(parts.Currency(), typed, [&] {
                     return parts.Currency()->GetSelection() == parts.Currency()->FindString("EUR", true);
                 }));
                 EXPECT_EQ(parts.Currency()->GetValue(), "EUR");
                 // With a name and an exchange, the chosen currency completes the entry.
                 EXPECT_TRUE(TypeInto(parts.Name(), "Acme"));
                 EXPECT_TRUE(TypeInto(parts.Exchange(), "NYSE"));
                 EXPECT_TRUE(parts.Add()->IsEnabled());
                 dialog.EndModal(wxID_CANCEL);
             });
         }},
        {"share register, exchange (Return)", "Euronext",
         [](CurrencyBoxes& t, const wxString& typed) {
             GestionTitres dialog(nullptr, "Shares");
             const SharesRegisterParts parts(dialog);
             dialog.SetRecord(t.RegisterRecord(), t.books);
             const int result = RunModal(dialog, [&] {
                 // Return in the empty box adds no nameless exchange (checked with the others below).
                 EXPECT_TRUE(TypeInto(parts.Exchange(), ""));
                 EXPECT_TRUE(PressKeyAndWait(WXK_RETURN));
                 EXPECT_TRUE(TypeInto(parts.Exchange(), typed));
                 EXPECT_TRUE(PressKeyAndWait(WXK_RETURN));
                 EXPECT_EQ(parts.Exchange()->GetSelection(), parts.Exchange()->FindString("Euronext", true));
                 EXPECT_EQ(parts.Exchange()->GetValue(), "Euronext");
                 EXPECT_TRUE(parts.Isin()->IsShown());
                 dialog.EndModal(wxID_CANCEL);
             });
             EXPECT_EQ(result, wxID_CANCEL) << "Return in the exchange box ended the dialog";
         }},
        {"preferences, currency", "usd",
         [](CurrencyBoxes& t, const wxString& typed) {
             PreferencesDTX record;
             record.font = t.font;
             record.daysInAdvance = "15";
             record.dataFolder = t.folder.Path();
             record.categories = &t.categories;
             record.principalCurrency = "EUR";
             Preferences dialog(nullptr, "Preferences");
             dialog.SetRecord(record, t.books);
             RunModal(dialog, [&] {
                 EXPECT_TRUE(TypeIntoUntil(PreferencesParts(dialog).currencies, typed, [&] {
                     return PreferencesParts(dialog).principalCurrency->GetValue() == "USD";
                 }));
                 EXPECT_EQ(dialog.Record().principalCurrency, "USD");
                 EXPECT_TRUE(PressButton(PreferencesParts(dialog).ok));
             });
             EXPECT_EQ(t.Stored("SELECT PrincipalCurrency FROM Preferences"), "USD");
         }},
        {"principal currency", "usd",
         [](CurrencyBoxes& t, const wxString& typed) {
             PrincipalCurrencyDTX record;
             record.currencies = &t.currencies;
             record.font = t.font;
             PrincipalCurrency dialog(nullptr, PrincipalCurrency::ID_PRINCIPAL_CURRENCY, "Principal currency");
             dialog.SetRecord(record, t.books);
             RunModal(dialog, [&] {
                 const PrincipalCurrencyParts parts(&dialog);
                 EXPECT_TRUE(TypeIntoUntil(parts.currencies, typed, [&] { return parts.code->GetValue() == "USD"; }));
                 EXPECT_TRUE(PressButton(parts.finished));
             });
             EXPECT_EQ(t.Stored("SELECT PrincipalCurrency FROM Preferences"), "USD");
         }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        const wxString currenciesBefore = Stored("SELECT group_concat(Currency, ',') FROM Currencies");
        const wxString exchangesBefore = Stored("SELECT group_concat(ShortName, ',') FROM Exchanges");
        MessageAnswers shown;
        c.run(*this, c.typed);
        EXPECT_TRUE(shown.messages.empty()) << shown.messages.front();
        // Chosen, never added again.
        EXPECT_EQ(Stored("SELECT group_concat(Currency, ',') FROM Currencies"), currenciesBefore);
        EXPECT_EQ(Stored("SELECT group_concat(ShortName, ',') FROM Exchanges"), exchangesBefore);
    }
}

} // namespace
