// The main frame's commands for payment instruments, banks and cards.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "refdata/Bank.h"
#include "refdata/CreditCards.h"
#include "refdata/Instruments.h"
#include "store/reference_lists.h"

void Accounts::OnInstruments(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    // Dialog and record are held in members only while this command runs: Release below sets both
    // pointers back to null on every way out, early returns included.
    m_instrumentsDialog = new Instruments(this, wxGetTranslation("Operations"));
    m_instrumentsRecord = new InstrumentsDTX;
    // Both go when the command ends, even when the redisplay below throws.
    struct Release {
        Accounts* frame;
        ~Release()
        {
            // A wxWidgets dialog goes through Destroy, which may put off the deletion until its
            // pending events are handled; the plain record is simply deleted.
            frame->m_instrumentsDialog->Destroy();
            delete frame->m_instrumentsRecord;
            frame->m_instrumentsDialog = nullptr;
            frame->m_instrumentsRecord = nullptr;
        }
    } release{this};
    m_instrumentsRecord->db = m_annualBase.get();
    m_instrumentsRecord->dbTermsEnglish = &m_dbTermsEnglish;
    m_instrumentsRecord->font = m_dialogFont;
    // Cleared before the dialog runs, so that an OK without a change skips the reload and the
    // redisplay below.
    m_instrumentsRecord->changed = false;
    m_instrumentsRecord->dbTermsLocal = &m_dbTermsLocal;
    m_instrumentsDialog->SetRecord(*m_instrumentsRecord);
    if (m_instrumentsDialog->ShowModal() != wxID_OK)
        return;
    *m_instrumentsRecord = m_instrumentsDialog->Record();
    if (!m_instrumentsRecord->changed)
        return;
    // A rename also reached the prototypes.
    LoadPrototypes(*m_annualBase, m_prototypes);
    // The redisplay's result becomes m_accountType, which OnUpdateLoanLimit compares with
    // kLoanType.
    m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
}

void Accounts::OnBanks(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    Bank dialog(this, wxGetTranslation("Banks"), wxSize(400, 300));
    BankDTX record;
    record.db = m_annualBase.get();
    // The dialog is handed the frame's own bank list by address, not a copy.
    record.banks = &m_banks;
    record.font = m_dialogFont;
    dialog.SetRecord(record);
    // The result is not looked at: the prototypes are reloaded however the dialog was closed, as
    // long as the base is open.
    dialog.ShowModal();
    // A rename or a merge rewrote the prototypes' banks.
    if (m_annualBase && m_annualBase->IsOpen())
        LoadPrototypes(*m_annualBase, m_prototypes);
}

// Unlike the two commands above, this one reloads nothing in the frame after the dialog closes.
void Accounts::OnCreditCards(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CreditCardsDTX record;
    record.db = m_annualBase.get();
    record.font = m_dialogFont;
    record.accounts = m_checkingAccounts;
    CreditCards dialog(this, wxGetTranslation("CreditCards"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
