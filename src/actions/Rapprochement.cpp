// The statement-matching dialog; its matching comes with the reconciliation work.
#include "actions/Rapprochement.h"

Rapprochement::Rapprochement(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
    : wxDialog(parent, 10101, title, position, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The frame keeps this window for the next Reconcile: closing only hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

void Rapprochement::SetRecord(const RapprochementDTX& record)
{
    m_record.m_annualBase = record.m_annualBase;
    m_record.m_font = record.m_font;
    m_record.m_checkingAccounts = record.m_checkingAccounts;
    m_record.m_basePrefix = record.m_basePrefix;
    m_record.m_yearTexts = record.m_yearTexts;
    m_record.m_dataFolder = record.m_dataFolder;
}
