// Fields that show a value and take no typing, in the windows of the books outside the entry: Tab
// goes round each window without stopping on one, and they stay readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "actions/ModifyAmount.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "actions/MoveOrDeleteMovement.h"
#include "interchange/ImportQuickenFile.h"
#include "refdata/PrincipalCurrency.h"
#include "refdata/VatOfCategories.h"
#include "settings/Preferences.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "support/KeyboardFocus.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/temp_folder.h"

namespace {

// Checks that read-only text fields in seven dialogs stay out of the Tab order and can still be
// read. The fixture opens a general and an annual base in a temporary folder and fills the lists
// the dialogs offer. A table then pairs a builder for each dialog with the text one of its
// shown-only fields must hold. The test runs the dialogs modally one after another, gathers the
// shown-only fields and the windows Tab reaches while the dialog is up, and compares the two sets
// once it has closed.
class ShownOnlyFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        // A failed assertion here ends SetUp, and googletest then skips the test body, so no
        // dialog is built on a missing annual base.
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        annual.Open(folder.File("Ravelund2026.db"));
        // The VAT classes the books of an association carry.
        annual.ExecuteUpdate("ALTER TABLE Categories ADD ClasseTVA INT DEFAULT '0'");
        for (const char* code : {"EUR", "GBP", "USD"})
            currencies.Add(code);
        for (const char* name : {"Food", "Rent"})
            categories.Add(name);
        // The rates are text with a decimal comma; "5,5" is also the exact string looked for in
        // the VAT window.
        for (const char* rate : {"0", "5,5", "10", "20"})
            rates.Add(rate);
        for (const char* name : {"Checking", "Savings"})
            accounts.Add(name);
    }

    struct Window {
        const char* name;
        // Building is deferred to a call, so each dialog is created only when its turn comes and
        // the caller owns the result.
        std::function<std::unique_ptr<wxDialog>()> make;
        // What a field only shown reads, once the window is up.
        const char* reads;
    };

    // Builders that need the lists, the folder or the bases capture this, so the returned entries
    // must not outlive the fixture.
    std::vector<Window> Windows()
    {
        return {
            {"modify amount",
             [] {
                 ModifyAmountDTX record;
                 // The amount counts hundredths: 80000 with the comma separator has to read
                 // "800,00".
                 record.m_current = Money(80000);
                 record.m_commaSeparator = true;
                 auto dialog = std::make_unique<ModifyAmount>(nullptr, "Modify Amount");
                 dialog->SetRecord(record);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             "800,00"},
            {"move or delete",
             [this] {
                 MoveOrDeleteMovementDTX record;
                 record.Account = "Checking";
                 // The record takes the address of the list, not a copy, so the list is a fixture
                 // member that outlives the dialog.
                 record.AccountNames = &accounts;
                 record.DateAsShown = "14-03-2026";
                 record.Instrument = "Check";
                 record.Party = "Landlord";
                 record.Amount = Money(65000);
                 record.SeparatorComma = true;
                 record.Category = "Rent";
                 record.Note = "April";
                 auto dialog = std::make_unique<MoveOrDeleteMovement>(nullptr, "Move or Delete Movement");
                 dialog->SetRecord(record);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             "Landlord"},
            {"pending transaction",
             [] {
                 ModifyOrDeleteFutureTransactionsDTX record;
                 record.m_instrument = "Transfer sent";
                 record.m_thirdParty = "Landlord";
                 record.m_amount = Money(80000);
                 record.m_commaSeparator = true;
                 auto dialog = std::make_unique<ModifyOrDeleteFutureTransactions>(nullptr, "Pending transaction");
                 dialog->SetRecord(record);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             "Landlord"},
            {"principal currency",
             [this] {
                 PrincipalCurrencyDTX record;
                 record.currencies = &currencies;
                 auto dialog = std::make_unique<PrincipalCurrency>(nullptr, PrincipalCurrency::ID_PRINCIPAL_CURRENCY,
                                                                   "Principal currency");
                 dialog->SetRecord(record, books);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             ""},
            {"preferences",
             [this] {
                 PreferencesDTX record;
                 record.daysInAdvance = "15";
                 record.dataFolder = folder.Path();
                 record.categories = &categories;
                 record.principalCurrency = "EUR";
                 auto dialog = std::make_unique<Preferences>(nullptr, "Preferences");
                 dialog->SetRecord(record, books);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             "EUR"},
            {"VAT of categories",
             [this] {
                 VatOfCategoriesDTX record;
                 record.categories = &categories;
                 record.rates = &rates;
                 auto dialog = std::make_unique<VatOfCategories>(nullptr, "VAT of categories");
                 dialog->SetRecord(record, books);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             "5,5"},
            {"QIF import",
             [this] {
                 ImportQuickenFileDTX record;
                 record.dataFolder = folder.Path();
                 record.baseWord = "Ravelund";
                 record.exerciseYear = "2026";
                 record.today = "2026-06-15";
                 auto dialog = std::make_unique<ImportQuickenFile>(nullptr, "Import Quicken QIF file");
                 dialog->SetRecord(record, books);
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             ""},
        };
    }

    // Members are destroyed in reverse order, so both databases go before the folder that holds
    // their files.
    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database annual;
    // Takes the addresses of the two databases above, which are constructed by then but opened
    // only in SetUp.
    BooksOnBases books{&annual, &general}; // the bases the frame opens the dialogs on
    wxArrayString currencies;
    wxArrayString categories;
    wxArrayString rates;
    wxArrayString accounts;
};

TEST_F(ShownOnlyFields, TabGoesRoundWithoutThemAndTheyStayReadable)
{
    for (const Window& each : Windows()) {
        SCOPED_TRACE(each.name);
        std::unique_ptr<wxDialog> dialog = each.make();
        // These pointers belong to the dialog, which lives until the end of the loop pass, so the
        // fields can still be queried after the modal run.
        std::vector<wxTextCtrl*> shownOnly;
        std::vector<wxWindow*> met;
        wxString stuck;
        bool read = false;
        RunModal(*dialog, [&] {
            // Returning early leaves both vectors empty, so the checks after the run fail instead
            // of passing with nothing examined.
            if (!WaitReadyForInput(*dialog))
                return;
            CollectShownOnly(dialog.get(), shownOnly);
            met = TabAround(stuck);
            // One matching field is enough. This is evaluated before EndModal because a closed
            // dialog's fields are no longer shown on screen.
            for (wxTextCtrl* field : shownOnly)
                read = read || (field->IsShownOnScreen() && field->IsEnabled() && field->GetValue() == each.reads);
            dialog->EndModal(wxID_CANCEL);
        });
        // Without this check, a window where no shown-only field was found would pass the loop
        // below unexamined.
        EXPECT_FALSE(shownOnly.empty());
        // An empty list means Tab did not get round. The fatal assertion leaves the whole test, so
        // later windows are not tried.
        ASSERT_FALSE(met.empty()) << "Tab stuck at " << stuck;
        // Reaching the end of the met list means Tab never landed on the field; each offending
        // field is reported separately.
        for (wxTextCtrl* field : shownOnly)
            EXPECT_EQ(std::find(met.begin(), met.end(), field), met.end())
                << "Tab stops on the shown field reading '" << field->GetValue() << "'";
        EXPECT_TRUE(read) << "no shown field reads '" << each.reads << "'";
    }
}

} // namespace
