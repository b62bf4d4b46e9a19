/*
 * Shows a read-only about dialog in two steps. Create builds the window with an empty grid and
 * licence field, and TransferDataToWindow, which wxWidgets calls as the dialog is about to be
 * shown, fills them from the record. SetRecord therefore has to come before the dialog is shown; a
 * later call does not reach the screen by itself. Return and the OK button end in the same button
 * handler.
 */
#include "settings/Apropos.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/GridSizing.h"
#include "view/AccountsPictures.h"

wxIMPLEMENT_DYNAMIC_CLASS(AproposDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Apropos, PatternDialog);

// The button carries the class's own ID_OK, not wxID_OK, so its click is routed to the base
// dialog's handler here.
wxBEGIN_EVENT_TABLE(Apropos, PatternDialog)
    EVT_CHAR_HOOK(Apropos::OnReturn)
    EVT_BUTTON(Apropos::ID_OK, PatternDialog::OnOkEnd)
wxEND_EVENT_TABLE()

Apropos::Apropos(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool Apropos::Create(wxWindow* parent, const wxString& title)
{
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP |
                       wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL;
    // On failure no control exists yet and the grid, licence and button pointers stay null, so a
    // caller that gets false must not show the dialog.
    if (!CreatePatternDialog(parent, ID_DIALOG, title, wxDefaultPosition, wxDefaultSize, style))
        return false;
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    CreateControls();
    FinishCreation();
    return true;
}

wxString Apropos::Author()
{
    return "Ravelund developers";
}

wxString Apropos::Contact()
{
    return "www.ravelund.org";
}

void Apropos::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    column->Add(top, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const char* const* picture = FindAccountsPicture("ecb32.xpm");
    // A blank bitmap of the same size stands in when the picture is not found, so the layout does
    // not shift.
    auto* image = new wxStaticBitmap(this, wxID_STATIC, picture ? wxBitmap(picture) : wxBitmap(32, 32),
                                     wxDefaultPosition, wxSize(32, 32));
    top->Add(image, 0, wxALIGN_TOP | wxALL, 5);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    // Six rows: the product name, then the five label and value pairs written by
    // TransferDataToWindow. A new pair needs a row here and a larger array and loop there.
    m_grid->CreateGrid(6, 2);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    top->Add(m_grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("GNU General Public License")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_licence = new wxTextCtrl(this, ID_LICENCE, wxEmptyString, wxDefaultPosition, wxSize(400, 200),
                               wxTE_MULTILINE | wxTE_READONLY);
    // Proportion 1 gives the licence the extra height when the window is enlarged; the other rows
    // keep theirs.
    column->Add(m_licence, 1, wxEXPAND | wxALL, 5);
    m_okButton = new wxButton(this, ID_OK, _("OK"));
    m_okButton->SetDefault();
    SetAffirmativeId(ID_OK);
    column->Add(m_okButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool Apropos::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // The window's own font replaces an invalid record font, so the grid fonts below derive from a
    // usable one: 10 points gives a 12-point title.
    const wxFont font = m_record.font.IsOk() ? m_record.font : GetFont();
    wxFont larger = font;
    larger.SetFractionalPointSize(font.GetFractionalPointSize() + 2);

    // Without headers and the cursor's frame the grid reads as plain text, not as something to
    // edit.
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelSize(0);
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetCellHighlightROPenWidth(0);
    m_grid->SetDefaultCellFont(font);

    // The title cell spans one row and both columns.
    m_grid->SetCellSize(0, 0, 1, 2);
    m_grid->SetCellValue(0, 0, m_record.productName);
    m_grid->SetCellFont(0, 0, larger);
    m_grid->SetCellAlignment(0, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);

    const wxString rows[5][2] = {
        {_("Version :"), m_record.version},
        {_("Version date :"), m_record.releaseStamp},
        {_("Author :"), Author()},
        {_("Contact :"), Contact()},
        {_("Database path :"), m_record.databasePath},
    };
    // Grid row 0 holds the title, hence the offset: rows[0] goes to row 1 and rows[4] to row 5,
    // the last.
    for (int i = 0; i < 5; ++i) {
        m_grid->SetCellValue(i + 1, 0, rows[i][0]);
        m_grid->SetCellAlignment(i + 1, 0, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellValue(i + 1, 1, rows[i][1]);
    }
    // Measures the cells, so it follows the texts and fonts set above; Fit then sizes the window
    // around the resulting grid.
    m_grid->AutoSize();
    m_grid->SetDefaultCellBackgroundColour(GetBackgroundColour());

    m_licence->SetValue(_(
        "This library is free software; you can redistribute it and/or modify it under the terms of the GNU "
        "Library General Public License as published by the Free Software Foundation; either version 2 of the "
        "License, or (at your option) any later version.\n\n"
        "This library is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even "
        "the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU Library General "
        "Public License for more details.\n\n"
        "You should have received a copy of the GNU Library General Public License along with this library; if "
        "not, write to the Free Software Foundation, Inc., 51 Franklin Street, Fifth Floor, Boston, MA "
        "02110-1301, USA."));

    Fit();
    Layout();
    Refresh();
    return wxDialog::TransferDataToWindow();
}

// Everything shown is read only: Return accepts from any control, the grid's included.
void Apropos::OnReturn(wxKeyEvent& event)
{
    // The hook sees the key before the focused control does. Skip passes on other keys, keys with
    // modifiers, and Return itself when the button cannot be clicked.
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        EmulateButtonClickIfPresent(ID_OK))
        return;
    event.Skip();
}
