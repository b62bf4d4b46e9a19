// The shares register's controls found as a person finds them, by the identifier each carries: the
// tests drive and read the dialog's screen, never its members.
#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "securities/GestionTitres.h"
#include "support/DialogParts.h"

class SharesRegisterParts : public DialogParts {
public:
    explicit SharesRegisterParts(const wxWindow& dialog) : DialogParts(dialog, "shares register") {}

    wxGrid* Grid() const { return Part<wxGrid>(GestionTitres::ID_GRID); }
    wxTextCtrl* Name() const { return Part<wxTextCtrl>(GestionTitres::ID_NAME); }
    wxComboBox* Exchange() const { return Part<wxComboBox>(GestionTitres::ID_EXCHANGE); }
    wxTextCtrl* Isin() const { return Part<wxTextCtrl>(GestionTitres::ID_ISIN); }
    wxTextCtrl* Code() const { return Part<wxTextCtrl>(GestionTitres::ID_EXCHANGE_CODE); }
    wxComboBox* Currency() const { return Part<wxComboBox>(GestionTitres::ID_CURRENCY); }
    wxGauge* Gauge() const { return Part<wxGauge>(GestionTitres::ID_GAUGE); }
    wxButton* Add() const { return Part<wxButton>(GestionTitres::ID_ADD); }
    wxButton* Modify() const { return Part<wxButton>(GestionTitres::ID_MODIFY); }
    wxButton* Delete() const { return Part<wxButton>(GestionTitres::ID_DELETE); }
    wxButton* Finished() const { return Part<wxButton>(GestionTitres::ID_FINISHED); }
};
