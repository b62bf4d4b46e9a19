// The payment instruments dialog as a person uses it: labels in English and French, a selection
// loading every flag, flags written back, a rename, a refused rename, Add and Delete, and the
// instruments the program relies on kept from renames and deletes.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

#include <gtk/gtk.h>

#include "app/interface_language.h"
#include "refdata/Instruments.h"
#include "refdata/account_fixture.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

class InstrumentsWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO Mouvements (Compte, Instrument, Tier, DebitCredit, Montant) VALUES "
                           "('Courant', 'Check', 'Garage', 'D', 1000)");
        base.ExecuteUpdate("INSERT INTO MouvementsEnAttente (Compte, Instrument, Tier, DebitCredit, Montant) VALUES "
                           "('Courant', 'Check', 'Garage', 'D', 1000)");
        record.db = &base;
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        record.dbTermsEnglish = &english;
        record.dbTermsLocal = &local;
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new Instruments(nullptr, "Operations");
        dialog->SetRecord(record);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    void Select(const wxString& label)
    {
        const int at = dialog->m_list->FindString(label, true);
        ASSERT_NE(at, wxNOT_FOUND) << label;
        EXPECT_TRUE(ChooseListBoxItem(dialog->m_list, at)) << label;
    }

    void Press(int id)
    {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(PressButton(button)) << button->GetLabel();
    }

    void Click(wxCheckBox* box, bool value)
    {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(TickCheckBox(box, value));
    }

    // Ticked type boxes by their type, joined.
    wxString Ticked()
    {
        wxString ticked;
        for (const char* type : {"Checking", "Checking Pro", "Life Insurance", "Savings", "Stocks", "Loan"})
            if (dialog->TypeBox(type) && dialog->TypeBox(type)->GetValue())
                ticked += (ticked.empty() ? "" : ",") + wxString(type);
        return ticked;
    }

    wxString StoredFlags(const wxString& name)
    {
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Sens || Display || Checking || \"Checking Pro\" || \"Life Insurance\" || Savings || Stocks || Loan "
            "FROM Instruments WHERE Instrument = ?");
        query.Bind(1, name);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        return row.NextRow() ? row.GetAsString(0) : wxString("<none>");
    }

    // The three parallel lists agree at every position.
    void ExpectParallel()
    {
        ASSERT_EQ(dialog->m_instrumentNames.size(), dialog->m_list->GetCount());
        ASSERT_EQ(dialog->m_instrumentDirections.size(), dialog->m_list->GetCount());
        for (unsigned i = 0; i < dialog->m_list->GetCount(); ++i)
            EXPECT_EQ(dialog->m_instrumentDirections[i],
                      Text("SELECT Sens FROM Instruments WHERE Instrument = '" + dialog->m_instrumentNames[i] + "'"))
                << dialog->m_instrumentNames[i];
    }

    InstrumentsDTX record;
    wxArrayString english, local;
    Instruments* dialog = nullptr;
};

TEST_F(InstrumentsWindow, EnglishLabelsAndASelectionLoadingEveryFlag)
{
    Open();
    EXPECT_EQ(dialog->m_list->GetCount(), ReadInstruments(base).size());
    EXPECT_NE(dialog->m_list->FindString("Check", true), wxNOT_FOUND);
    EXPECT_FALSE(dialog->m_modify->IsEnabled());
    EXPECT_FALSE(dialog->m_delete->IsEnabled());
    // Loan is among the boxes and is loaded like the others.
    Select("Transfer received");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro,Life Insurance,Savings,Loan");
    EXPECT_TRUE(dialog->m_credit->GetValue());
    EXPECT_TRUE(dialog->m_displayYes->GetValue());
    EXPECT_TRUE(dialog->m_delete->IsEnabled());
    EXPECT_FALSE(dialog->m_add->IsEnabled());
    Select("Check");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro");
    EXPECT_TRUE(dialog->m_debit->GetValue());
    SaveWindowPng(dialog, "instruments_selection");
    ExpectParallel();
}

TEST_F(InstrumentsWindow, FrenchLabelsFindTheirInstruments)
{
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    Open();
    EXPECT_EQ(dialog->m_list->FindString("Check", true), wxNOT_FOUND);
    Select(wxString::FromUTF8("Chèque"));
    EXPECT_EQ(Ticked(), "Checking,Checking Pro");
    EXPECT_EQ(dialog->TypeBox("Checking")->GetLabel(), "Compte courant");
    Select(wxString::FromUTF8("Virement émis"));
    EXPECT_TRUE(dialog->m_debit->GetValue());
    EXPECT_TRUE(dialog->TypeBox("Loan")->GetValue());
    // Flags written back reach the stored English name.
    Click(dialog->TypeBox("Stocks"), true);
    Press(Instruments::ID_MODIFY);
    EXPECT_EQ(StoredFlags("Transfer sent"), "DYYYYYYY");
    SaveWindowPng(dialog, "instruments_french");
    ExpectParallel();
    dialog->Destroy();
    dialog = nullptr;
    ProcessPendingEvents();
    french.locale.reset();
}

TEST_F(InstrumentsWindow, FlagsAreWrittenBackWithLoan)
{
    Open();
    Select("Direct debit");
    ASSERT_TRUE(dialog->TypeBox("Loan")->GetValue());
    Click(dialog->TypeBox("Savings"), true);
    EXPECT_TRUE(dialog->m_modify->IsEnabled());
    dialog->m_credit->SetValue(true);
    dialog->m_displayNo->SetValue(true);
    Press(Instruments::ID_MODIFY);
    EXPECT_EQ(StoredFlags("Direct debit"), "CNYYYYNY");
    EXPECT_FALSE(dialog->Record().changed);
    EXPECT_EQ(dialog->m_list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Ticked(), "");
    EXPECT_FALSE(dialog->TypeBox("Checking")->IsEnabled());
    ExpectParallel();
    // Without a selection nothing can be modified.
    EXPECT_FALSE(dialog->m_modify->IsEnabled());
    EXPECT_EQ(StoredFlags("Direct debit"), "CNYYYYNY");
}

TEST_F(InstrumentsWindow, RenameReachesTransactionsAndRefusesATakenName)
{
    Open();
    Select("Check");
    dialog->m_name->SetValue("Withdrawal");
    Click(dialog->TypeBox("Savings"), true);
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_MODIFY), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(StoredFlags("Check"), "DYYYNNNN");
    EXPECT_FALSE(dialog->Record().changed);

    dialog->m_name->SetValue("Cheque");
    wxTEST_DIALOG(Press(Instruments::ID_MODIFY), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Data base updated");
    EXPECT_TRUE(dialog->Record().changed);
    EXPECT_EQ(StoredFlags("Check"), "<none>");
    EXPECT_EQ(StoredFlags("Cheque"), "DYYYNYNN");
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements"), "Cheque");
    EXPECT_EQ(Texts("SELECT Instrument FROM MouvementsEnAttente"), "Cheque");
    EXPECT_NE(dialog->m_list->FindString("Cheque", true), wxNOT_FOUND);
    EXPECT_EQ(dialog->m_name->GetValue(), "");
    ExpectParallel();

    // The renamed entry has no term pair: it is found by its position.
    Select("Cheque");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro,Savings");
}

TEST_F(InstrumentsWindow, NameFieldCapitalisesAndAddOnlyTells)
{
    Open();
    dialog->m_name->SetValue("v");
    EXPECT_EQ(dialog->m_name->GetValue(), "V");
    dialog->m_name->AppendText("iRement");
    EXPECT_EQ(dialog->m_name->GetValue(), "ViRement");
    dialog->m_name->SetValue("");
    dialog->m_name->SetValue("x");
    EXPECT_EQ(dialog->m_name->GetValue(), "X");
    const wxString before = Texts("SELECT Instrument FROM Instruments");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_ADD), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Find('@'), wxNOT_FOUND);
    EXPECT_EQ(Texts("SELECT Instrument FROM Instruments"), before);
}

TEST_F(InstrumentsWindow, DeleteAsksFirst)
{
    Open();
    Select("Check");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_DELETE), ExpectMessageBox(&texts, wxID_NO));
    EXPECT_EQ(StoredFlags("Check"), "DYYYNNNN");
    wxTEST_DIALOG(Press(Instruments::ID_DELETE), ExpectMessageBox(&texts, wxID_YES));
    EXPECT_EQ(StoredFlags("Check"), "<none>");
    EXPECT_EQ(dialog->m_list->FindString("Check", true), wxNOT_FOUND);
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements"), "Check");
    EXPECT_FALSE(dialog->m_delete->IsEnabled());
    ExpectParallel();
}

// Whether the X server has the pointer over the top-level window holding `window`.
bool PointerOverWindowOf(wxWindow* window)
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkWindow* under = gdk_device_get_window_at_position(gdk_seat_get_pointer(seat), nullptr, nullptr);
    GtkWidget* top = wxGetTopLevelParent(window)->GetHandle();
    return under != nullptr && gdk_window_get_toplevel(under) == gtk_widget_get_window(top);
}

// A mouse click in the middle of a control, then the events it brings, until `until` holds.
void ClickOnScreen(wxWindow* window, const std::function<bool()>& until)
{
    wxUIActionSimulator mouse;
    const wxRect rect = window->GetScreenRect();
    const wxPoint middle(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    mouse.MouseMove(middle);
    // The X server's own word that the pointer is there, over this window: the click lands on it.
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == middle && PointerOverWindowOf(window); }));
    mouse.MouseClick();
    EXPECT_TRUE(WaitFor(until));
}

TEST_F(InstrumentsWindow, BuiltInInstrumentsAreKeptWithAMessage)
{
    const wxString refused = "The program's own rules use this instrument: it cannot be renamed or deleted.";
    base.ExecuteUpdate("INSERT INTO Mouvements (Compte, Instrument, Tier, DebitCredit, Montant) VALUES "
                       "('Courant', 'Update value', '', 'C', 5000)");
    Open();
    dialog->Raise();
    ProcessPendingEvents();
    const wxString instruments = Texts("SELECT Instrument FROM Instruments ORDER BY rowid");
    std::vector<wxString> texts;

    Select("Update value");
    ASSERT_TRUE(dialog->m_delete->IsEnabled());
    auto pressDelete = [&] { ClickOnScreen(dialog->m_delete, [&] { return texts.size() == 1; }); };
    wxTEST_DIALOG(pressDelete(), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], refused) << "told at once, not asked to confirm";

    // A new name typed with the keys, a flag ticked with the mouse, then Modify.
    dialog->m_name->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog->m_name; }));
    wxUIActionSimulator keys;
    keys.Text("valeur");
    ASSERT_TRUE(WaitFor([&] { return dialog->m_name->GetValue() == "Valeur"; })) << dialog->m_name->GetValue();
    ClickOnScreen(dialog->TypeBox("Savings"), [&] { return dialog->m_modify->IsEnabled(); });
    ASSERT_TRUE(dialog->m_modify->IsEnabled());
    auto pressModify = [&] { ClickOnScreen(dialog->m_modify, [&] { return texts.size() == 2; }); };
    wxTEST_DIALOG(pressModify(), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], refused);
    EXPECT_EQ(Texts("SELECT Instrument FROM Instruments ORDER BY rowid"), instruments);
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements WHERE Montant = 5000"), "Update value");
    EXPECT_NE(dialog->m_list->FindString("Update value", true), wxNOT_FOUND);
    ExpectParallel();

    // The flag ticked with the refused name is still written by Modify.
    ASSERT_TRUE(dialog->m_modify->IsEnabled());
    ClickOnScreen(dialog->m_modify, [&] { return !dialog->m_modify->IsEnabled(); });
    EXPECT_EQ(StoredFlags("Update value"), "CYNNYYNN");

    // Another instrument is still deleted after the question.
    Select("Check");
    auto deleteOther = [&] { ClickOnScreen(dialog->m_delete, [&] { return texts.size() == 3; }); };
    wxTEST_DIALOG(deleteOther(), ExpectMessageBox(&texts, wxID_YES));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Confirm the suppression?");
    EXPECT_EQ(StoredFlags("Check"), "<none>");
}

} // namespace
