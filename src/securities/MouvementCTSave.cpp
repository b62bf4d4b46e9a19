// The securities dialog's OK: the transaction gathered from the fields and saved, new or changed.
#include "securities/MouvementCT.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/exercise_choice.h"
#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/ChoixCompte.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"
#include "view/ListBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

// Turns the dialog's fields into a transaction, saves it and closes the dialog with a code telling
// how it went. OnOK drives the path: it gathers the transaction, then either saves a changed row
// or looks for a duplicate and saves a new one. Bad input and a chosen transfer leave the dialog
// open; a save attempt closes it whatever its outcome. After a successful save KeepSaved copies
// the stored values into m_result, which otherwise keeps what it held.
std::optional<SecuritiesTransaction> MouvementCT::GatherTransaction()
{
    SecuritiesTransaction t;
    t.compte = m_input.account.name;
    t.compteAssocie = m_input.account.associated;
    // A changed row keeps the share it was opened with, whatever the box shows.
    t.titre = m_input.newMovement ? m_shareText->GetValue() : m_opening.titre;
    // The field shows the day kept in the record: the calendar's, or the changed row's.
    t.dateOperation = m_result.row.operationDate;
    t.operation = m_result.row.operation;
    t.categorie = m_categoryText->GetValue();
    t.note = m_noteText->GetValue();
    t.rapprochement = m_result.row.statementMark;
    t.shownComma = m_input.look.commaSeparator;
    const SecuritiesKind kind = t.Kind();
    // For dividends the quantity box holds an amount of money, which must be above zero. The cost,
    // the fees and the number of shares are then not read.
    if (kind == SecuritiesKind::Dividends) {
        const std::optional<Money> dividends = ReadMoney(m_quantityText->GetValue(), m_input.look.commaSeparator);
        if (!dividends || !dividends->IsPositive()) {
            m_quantityText->SetBackgroundColour(kRed);
            m_quantityText->Refresh();
            return std::nullopt;
        }
        t.dividends = *dividends;
        return t;
    }
    const std::optional<int64_t> quantity = PositiveQuantity(m_quantityText->GetValue());
    if (!quantity)
        return std::nullopt;
    t.quantity = *quantity;
    // Kinds other than these three leave cost and fees at their initial values, and their boxes
    // are not read.
    if (kind == SecuritiesKind::Buy || kind == SecuritiesKind::Sell || kind == SecuritiesKind::Other) {
        // The first unreadable amount ends the loop: with both boxes wrong, only the cost turns
        // red.
        for (auto [field, target] : {std::pair{m_costText, &t.cost}, std::pair{m_feesText, &t.fees}}) {
            const std::optional<Money> amount = ReadMoneyField(field->GetValue(), m_input.look.commaSeparator);
            if (!amount) {
                field->SetBackgroundColour(kRed);
                field->Refresh();
                return std::nullopt;
            }
            *target = *amount;
        }
    }
    return t;
}

// Figures and ordinal are taken from the save's result, not from the gathered transaction, so that
// the row matches what was stored. Call it only after a save that succeeded.
void MouvementCT::KeepSaved(const SecuritiesTransaction& t, const SecuritiesSaveResult& saved)
{
    m_result.row.share = t.titre;
    m_result.row.operationDate = t.dateOperation;
    m_result.row.operation = t.operation;
    m_result.row.category = t.categorie;
    m_result.row.note = t.note;
    m_result.row.quantity = saved.values.Nombre;
    m_result.row.cost = saved.values.CoutTitres;
    m_result.row.fees = saved.values.Frais;
    m_result.row.quote = saved.values.Cours;
    m_result.row.dividends = saved.values.Dividends;
    m_result.row.ordinal = saved.ordinal;
}

// The save's message is shown on success as well as on failure. A failure returns wxID_IGNORE and
// leaves m_result as it was.
int MouvementCT::SaveNewMovement(const SecuritiesTransaction& t)
{
    const SecuritiesSaveResult saved = SaveNewSecurities(*m_host->AnnualBase(), *m_host->GeneralBase(), t);
    if (!saved.message.empty())
        ShowMessage(saved.message, this);
    if (saved.outcome == SecuritiesSaveOutcome::NotSaved)
        return wxID_IGNORE;
    KeepSaved(t, saved);
    return wxID_OK;
}

// The ordinal names the row to change, and the values it was opened with go along with the new
// ones. A failure returns wxID_CANCEL here, not the wxID_IGNORE of a new movement.
int MouvementCT::SaveModifiedMovement(const SecuritiesTransaction& t)
{
    const SecuritiesSaveResult saved =
        SaveModifiedSecurities(*m_host->AnnualBase(), *m_host->GeneralBase(), m_result.row.ordinal, m_opening, t);
    if (!saved.message.empty())
        ShowMessage(saved.message, this);
    if (saved.outcome == SecuritiesSaveOutcome::NotSaved)
        return wxID_CANCEL;
    KeepSaved(t, saved);
    return wxID_OK;
}

void MouvementCT::OnOK(wxCommandEvent&)
{
    // Both bases are dereferenced without a further test in the save methods, so this check must
    // come first.
    if (!m_okButton->IsEnabled() || m_host->AnnualBase() == nullptr || m_host->GeneralBase() == nullptr)
        return;
    if (m_transferChosen) {
        ShowMessage(wxGetTranslation("Shares go to another stocks account with Move on the transaction's row "
                                     "in the list.\n\nThis entry cannot be recorded."),
                    this);
        return;
    }
    // An empty result stands for a bad dividend, quantity, cost or fees alike, hence one message
    // for all. The dialog stays open for a correction.
    const std::optional<SecuritiesTransaction> t = GatherTransaction();
    if (!t) {
        ShowMessage(wxGetTranslation("Must be a number"), this);
        return;
    }
    // A changed row skips the duplicate search, which is for new movements only.
    if (!m_input.newMovement) {
        EndModal(SaveModifiedMovement(*t));
        return;
    }
    // Only the search runs inside the try, so when this message appears nothing has been written
    // yet.
    try {
        if (IsDuplicateSecurities(*m_host->AnnualBase(), *t)) {
            ShowMessage(wxGetTranslation("There is already an identical transaction in this account.\n\nIf this is a "
                                         "new transation, include a distinctive note."),
                        this);
            // A duplicate closes the dialog as a cancel, so the entry has to be typed again with
            // its distinctive note.
            EndModal(wxID_CANCEL);
            return;
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Transaction not recorded. No changes made."), baseError, this);
        EndModal(wxID_IGNORE);
        return;
    }
    EndModal(SaveNewMovement(*t));
}
