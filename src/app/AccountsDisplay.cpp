// The main frame's side of the account display: the band fitted to the screen, the controls handed
// to the display, the menus it asks for, and the handlers of the display's controls.
#include "app/Accounts.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "view/CurrentFonts.h"
#include "view/LabelSizing.h"
#include "view/TransactionListCtrl.h"

void Accounts::AttachDisplayControls()
{
    AccountDisplayControls controls;
    controls.menuBar = m_menuBar;
    controls.mainGrid = m_mainGrid;
    controls.header.sizer = m_headerSizer;
    controls.header.yearLabel = m_yearLabel;
    controls.header.typeLabel = m_typeLabel;
    controls.header.accountLabel = m_accountLabel;
    controls.header.currencyLabel = m_currencyLabel;
    controls.header.linkedAccountLabel = m_linkedAccountLabel;
    controls.header.infoLabel = m_infoLabel;
    controls.previousMonthCheck = m_previousMonthCheck;
    controls.runningBalanceCheck = m_runningBalanceCheck;
    controls.queryButton = m_queryButton;
    controls.reorderButton = m_reorderButton;
    controls.undoButton = m_undoButton;
    controls.accountButton = m_accountButton;
    controls.chronologicalRadio = m_chronologicalRadio;
    controls.statementRadio = m_statementRadio;
    controls.newTransactionButton = m_newTransactionButton;
    controls.validateButton = m_validateButton;
    controls.validateButtonColour = m_validateButtonColour;
    controls.balances.column = m_balancesColumn;
    controls.balances.box = m_balancesBox;
    controls.balances.boxSizer = m_balancesBoxSizer;
    controls.balances.texts = m_balanceTexts;
    controls.balances.cardLimitButton = m_cardLimitButton;
    controls.actionsLabel = m_actionsLabel;
    controls.search.combo = m_searchCombo;
    controls.search.hintLabel = m_searchHintLabel;
    controls.search.button = m_searchButton;
    m_display.AttachControls(controls);
}

void Accounts::OfferLoanLimitCommand(bool offered)
{
    m_menuBar->Enable(ID_UPDATE_LOAN_LIMIT, offered);
}

void Accounts::OfferNewYearCommands(bool offered)
{
    m_menuBar->Enable(ID_NEW_YEAR_UPDATE, offered);
    m_menuBar->Enable(ID_NEW_YEAR_GENERATION, offered);
}

void Accounts::ShowAssociationMenu(bool shown, bool members)
{
    // At position 3.
    const wxString association = wxGetTranslation("Association");
    const bool present = m_menuBar->GetMenuCount() > 3 && m_menuBar->GetMenuLabelText(3) == association;
    if (shown) {
        if (!present) {
            m_associationMenu = new wxMenu;
            m_associationMenu->Append(ID_GENERAL_LEDGER, wxGetTranslation("General ledger"));
            m_associationMenu->Append(ID_MEMBERS, wxGetTranslation("Members"));
            m_menuBar->Insert(3, m_associationMenu, association);
        }
        m_menuBar->Enable(ID_MEMBERS, members);
    } else if (present) {
        delete m_menuBar->Remove(3);
        m_associationMenu = nullptr;
    }
}

void Accounts::FitBandToWorkArea()
{
    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetClientArea();
    const int decoration = GetSize().x - GetClientSize().x;
    // The band sits in the client area with a 5-pixel border on each side, and some room to spare.
    const int available = std::min(area.width - decoration, GetClientSize().x) - 20;

    m_bandFitDecoration = decoration;
    ResetBandAsBuilt();
    NarrowBandTo(available, area.width);
    KeepFrameOnWorkArea(area);
    Layout();
}

void Accounts::ResetBandAsBuilt()
{
    // Each fit starts from the band as built, whatever an earlier fit made of it: both boxes in the
    // row, the legend as last written, the card-use caption and the statement choice on one line. A
    // redisplay then lays the band out as its first display did.
    PlaceBoxesBesideLegend(0);
    wxString statement = m_statementRadio->GetLabel();
    if (statement.Replace("\n(", " (") > 0)
        m_statementRadio->SetLabel(statement);
    if (m_actionsLabel->GetLabel() != m_legendWrapped)
        m_legendWritten = m_actionsLabel->GetLabel();
    m_actionsLabel->SetLabel(m_legendWritten);
    wxString caption = m_cardUseLabel->GetLabel();
    caption.Replace("\n", " ");
    m_cardUseLabel->SetLabel(caption);
    // A stocks account's associated-account line starts again on one line.
    wxString linked = m_linkedAccountLabel->GetLabel();
    if (linked.Replace("\n", " ") > 0)
        m_linkedAccountLabel->SetLabel(linked);
    for (wxStaticText* text : {m_actionsLabel, m_cardUseLabel}) {
        text->SetMinSize(wxDefaultSize);
        text->InvalidateBestSize();
    }
    // Measured in the fonts the band has now, not in those GTK last drew it with: laid out once,
    // before it is drawn, it stays where it is drawn.
    for (wxWindow* child : GetChildren())
        if (!child->IsTopLevel() && child != m_display.TransactionList())
            TakeCurrentFonts(child);
    // The header's texts changed: their room follows. The statement's radio button may have taken
    // two lines.
    for (wxWindow* parent : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_balancesBox),
                             static_cast<wxWindow*>(m_optionsBox), static_cast<wxWindow*>(m_searchBox),
                             m_chronologicalRadio->GetParent()})
        FitLabelsToFont(parent);
    // The search field shows its prompt whole in the band's font, beside its list's button.
    m_searchCombo->SetMinSize(wxDefaultSize);
    m_searchCombo->InvalidateBestSize();
    const wxSize searchBest = m_searchCombo->GetBestSize();
    m_searchCombo->SetMinSize(wxSize(
        std::max(searchBest.x, m_searchCombo->GetTextExtent(m_searchCombo->GetValue()).x + searchBest.y + 24), -1));
}

void Accounts::NarrowBandTo(int available, int screenWidth)
{
    const wxString caption = m_cardUseLabel->GetLabel();
    // The header is one row across the band: a long associated-account line (a long name, a large
    // balance) takes two lines or more rather than push the band past the screen.
    if (m_headerSizer->CalcMin().x > available && !m_linkedAccountLabel->GetLabel().empty()) {
        const int others = m_headerSizer->CalcMin().x - m_linkedAccountLabel->GetMinSize().x;
        m_linkedAccountLabel->Wrap(std::max(150, available - others - 20));
        FitLabelToText(m_linkedAccountLabel);
    }
    // A box is at least as wide as its caption, which may have changed ("Taille des caractères" is
    // wider than the font-size box's buttons).
    for (wxWindow* box : {static_cast<wxWindow*>(m_optionsBox), m_chronologicalRadio->GetParent(),
                          static_cast<wxWindow*>(m_balancesBox), static_cast<wxWindow*>(m_searchBox),
                          static_cast<wxWindow*>(m_fontSizeBox), static_cast<wxWindow*>(m_appFontBox),
                          static_cast<wxWindow*>(m_listFontBox)})
        box->InvalidateBestSize();

    // Too wide (large figures, a narrow screen): the font-size box, then the search box, go under
    // the balances beside the legend; then the legend and the card-use caption, the band's widest
    // texts, take two or more lines.
    const auto fits = [this, available] { return m_mainGrid->CalcMin().x <= available; };
    for (const int moved : {1, 2, 3}) {
        if (fits())
            break;
        PlaceBoxesBesideLegend(moved);
    }
    const auto wrapLegend = [&](int wrap) {
        // The legend keeps its own line breaks, only its long lines wrap; the card-use caption
        // shares its line with the card-use button.
        m_actionsLabel->SetLabel(m_legendWritten);
        m_cardUseLabel->SetLabel(caption);
        if (wrap > 0) {
            m_actionsLabel->Wrap(wrap);
            // It may take the width the balances already give the box: large figures make that
            // wider than the share of the screen, and a caption wrapped narrower only takes more lines.
            const int besideButton = m_cardLimitButton->GetSize().x + 40;
            m_cardUseLabel->Wrap(std::max({120, wrap - besideButton, m_balancesGrid->CalcMin().x - besideButton}));
        }
        for (wxStaticText* text : {m_actionsLabel, m_cardUseLabel}) {
            text->SetMinSize(wxDefaultSize);
            text->InvalidateBestSize();
        }
    };
    // Still too wide with the legend at its narrowest: the statement choice puts its date on a line
    // of its own, and the legend starts again from its fewest lines. Decided here, against the same
    // room as the rest, so that every fit of the same band comes to the same layout.
    for (const bool dateUnder : {false, true}) {
        if (dateUnder) {
            wxString label = m_statementRadio->GetLabel();
            if (fits() || !m_statementRadio->IsShown() || !label.Replace(" (", "\n(", false))
                break;
            m_statementRadio->SetLabel(label);
            FitLabelToText(m_statementRadio);
            m_statementRadio->GetParent()->InvalidateBestSize();
            wrapLegend(0);
        }
        for (const int wrap : {screenWidth * 3 / 10, screenWidth / 4}) {
            if (fits())
                break;
            wrapLegend(wrap);
        }
    }
    m_legendWrapped = m_actionsLabel->GetLabel();
}

void Accounts::KeepFrameOnWorkArea(const wxRect& area)
{
    // The least size taken from the band as first built (wider in French before any fit) would keep
    // the window wider than the screen.
    const wxSize least = GetMinSize();
    if (least.x > area.width || least.y > area.height)
        SetMinSize(wxSize(std::min(least.x, area.width), std::min(least.y, area.height)));
    const wxSize size(std::min(GetSize().x, area.width), std::min(GetSize().y, area.height));
    if (size != GetSize())
        SetSize(size);
    wxRect frame = GetScreenRect();
    if (!area.Contains(frame))
        Move(std::max(area.x, std::min(frame.x, area.GetRight() - frame.width + 1)),
             std::max(area.y, std::min(frame.y, area.GetBottom() - frame.height + 1)));
}

void Accounts::OnAccountButton(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.ChooseAccount();
}

void Accounts::OnAccountsLineClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    m_display.FollowAssociatedAccount();
}

void Accounts::OnChronological(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.ShowChronologicalOrder();
}

void Accounts::OnDisplayRunningBalance(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.FollowRunningBalanceChoice();
}

void Accounts::OnTotalsToDateClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    m_display.ToggleTotalsToDate();
}
