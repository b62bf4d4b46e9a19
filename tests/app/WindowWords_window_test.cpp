// The words a person reads where the program shows them, from a first start in English and in
// French: English words in English and French ones in French, never a name from the code, and each
// label whole, even when its text grows after the window was laid out; Escape closes every report.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/FutureTransaction.h"
#include "entry/Prototype.h"
#include "entry/Repetition.h"
#include "entry/SplitAmount.h"
#include "refdata/Compte.h"
#include "refdata/GestionComptes.h"
#include "reports/GlobalReport.h"
#include "reports/GrandLivre.h"
#include "reports/Report.h"
#include "reports/ReportCommands.h"
#include "reports/ReportParameters.h"
#include "securities/RapportPortefeuille.h"
#include "settings/Preferences.h"
#include "store/movement_rows.h"
#include "support/AccountEditorParts.h"
#include "support/FrameParts.h"
#include "support/FixedToday.h"
#include "support/LanguageBookTest.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"
#include "support/ReportChoiceParts.h"
#include "view/ListMenu.h"
#include "view/transaction_list_columns.h"

namespace {

// The labels of a window and of its static boxes, and its title.
std::vector<wxString> TextsOf(wxWindow* window)
{
    std::vector<wxString> texts = {window->GetLabel()};
    for (wxWindow* part : PartsUnder(window))
        if (dynamic_cast<wxStaticText*>(part) || dynamic_cast<wxStaticBox*>(part))
            texts.push_back(part->GetLabel());
    return texts;
}

bool Shows(wxWindow* window, const wxString& text)
{
    for (const wxString& shown : TextsOf(window))
        if (shown == text)
            return true;
    return false;
}

class WindowWords : public LanguageBookTest, public ::testing::WithParamInterface<BookLanguage> {
protected:
    void SetUp() override
    {
        StartIn(GetParam(), [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food')");
            annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type, SoldeInitial, Currency, Modifiable) "
                                 "VALUES ('Livret', 2, 'Savings', 0, 'EUR', 'Y'), ('Joint', 3, 'Checking', 0, 'EUR', 'Y')");
            annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 2), "
                                 "('Joint', 'Checking', 3), ('Bourse', 'Stocks', 4)");
            // Shares held, for the portfolio.
            annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie, Rank) "
                                 "VALUES ('Bourse', 'Stocks', 'Y', 'Courant', 4)");
            general.ExecuteUpdate("INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, "
                                  "PAMP) VALUES ('ALPHA BETA', 'Euronext', 'FR0000000001', '', 'EUR', 48, 48, '40.000000')");
            SeedMovements(annual, general,
                          {{"Garage", {"Courant", "2026-08-01", "D", "4000", "Garage", "Food", "", "", "", ""}},
                           {"Baker", {"Courant", "2026-08-01", "D", "4000", "Baker", "Food", "", "", "", ""}}});
        });
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    MessageAnswers notes;
};

// Each place that once showed a name from the code, French in English or English in French.
TEST_P(WindowWords, EachPlaceSpeaksTheLanguage)
{
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(wxMenuItem::GetLabelText(bar->GetLabel(Accounts::ID_EXPORT_MOVEMENTS)),
              Word("Export transactions to Excel", "Exporter les opérations vers Excel"));

    // The row menu of a transaction.
    std::vector<wxString> items;
    const ListMenuPresenter previous = SetListMenuPresenter([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        for (const wxMenuItem* item : menu.GetMenuItems())
            items.push_back(item->GetItemLabelText());
    });
    TransactionListCtrl* list = List();
    ASSERT_GT(list->GetItemCount(), 0);
    EXPECT_TRUE(ClickListRowAt(list, 0, list->GetColumnWidth(0) + 5));
    EXPECT_TRUE(ClickListRowAt(list, 0, list->GetColumnWidth(0) + 5, wxMOUSE_BTN_RIGHT));
    SetListMenuPresenter(previous);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], Word("Account to account", "Compte à compte"));

    // The card check's list ends on the card's column.
    EXPECT_EQ(CardTransactionListColumns(1200).columns.back().title, Word("Card", "Carte"));

    // Windows built as their commands build them.
    {
        Repetition repetition(frame, wxGetTranslation("Repetition"));
        EXPECT_TRUE(Shows(&repetition, Word("Direction", "Sens")));
        EXPECT_FALSE(!french && Shows(&repetition, "Sens"));
        Prototype prototype(frame, wxGetTranslation("Prototype"));
        EXPECT_TRUE(Shows(&prototype, Word("Category", "Catégorie")));
        SplitAmount split(frame);
        EXPECT_EQ(split.GetTitle(), Word("Split between two persons", "Répartition entre deux personnes"));
        Preferences preferences(frame, wxGetTranslation("Preferences"));
        EXPECT_TRUE(Shows(&preferences, Word("Display future transactions", "Afficher les opérations futures")));
    }

    wxString ledgerTitle;
    WhenShown<GrandLivre> ledger([&](GrandLivre& window) { ledgerTitle = window.GetTitle(); }, {}, wxID_CANCEL);
    ShowGeneralLedger(*frame);
    EXPECT_TRUE(ledger.Acted());
    EXPECT_EQ(ledgerTitle, Word("General ledger", "Grand livre"));
}

// The account editor's hint and type grow after the window was laid out, and show whole; so does the
// bold title of the future-date warning. The accent over a capital (the savings type in the main
// window's header and in the editor, the editor's hint) is drawn, not cut off above the label.
TEST_P(WindowWords, LabelsSetLaterShowWhole)
{
    std::vector<wxString> hints;
    wxString typeShown;
    std::vector<wxString> cut;
    std::vector<wxString> accentsRead;
    const auto accents = [&](wxWindow* window, const wxString& where) {
        const AccentedLabels labels = AccentedLabelsCut(window);
        accentsRead.insert(accentsRead.end(), labels.read.begin(), labels.read.end());
        for (const wxString& text : labels.cut)
            cut.push_back(where + ", accent cut: " + text);
    };

    frame->DisplayChosenAccount("Livret");
    auto* headerType = FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL);
    ASSERT_TRUE(WaitFor([&] { return headerType->GetLabel() == Word("Savings", "Épargne"); }))
        << headerType->GetLabel();
    accents(frame, "main window");
    WhenShown<GestionComptes> accounts([&](GestionComptes& management) {
        const AccountsManagementParts managed(&management);
        WhenShown<Compte> fresh([&](Compte& account) {
            const AccountEditorParts editor(&account);
            ASSERT_TRUE(ChooseComboItem(editor.type, editor.TypeIndex("Savings")));
            ASSERT_TRUE(WaitFor([&] { return editor.name->IsShownOnScreen(); }));
            hints.push_back(editor.okReason->GetLabel());
            ASSERT_TRUE(TypeInto(editor.name, "Epargne logement"));
            ASSERT_TRUE(WaitFor([&] { return editor.okReason->GetLabel() != hints.back(); }));
            hints.push_back(editor.okReason->GetLabel());
            accents(&account, "new account");
            // Judged once the window has taken the room the new text asked for.
            // The measure that ended the wait is the one judged: the window may be laid out again after.
            std::vector<wxString> cutNow;
            WaitFor([&] { cutNow = TextsCut(&account); return cutNow.empty(); });
            for (const wxString& text : cutNow)
                cut.push_back("new account: " + text);
        }, {}, wxID_CANCEL);
        EXPECT_TRUE(PressButton(managed.newAccount));
        EXPECT_TRUE(fresh.Acted());

        WhenShown<Compte> modified([&](Compte& account) {
            typeShown = AccountEditorParts(&account).typeWord->GetLabel();
            accents(&account, "modified account");
            // The measure that ended the wait is the one judged: the window may be laid out again after.
            std::vector<wxString> cutNow;
            WaitFor([&] { cutNow = TextsCut(&account); return cutNow.empty(); });
            for (const wxString& text : cutNow)
                cut.push_back("modified account: " + text);
        }, {}, wxID_CANCEL);
        const int livret = managed.list->FindString("Livret");
        ASSERT_NE(livret, wxNOT_FOUND);
        ASSERT_TRUE(ChooseListBoxItem(managed.list, livret));
        EXPECT_TRUE(PressButton(managed.modify));
        EXPECT_TRUE(modified.Acted());
    }, {}, wxID_CANCEL);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS));
    EXPECT_TRUE(accounts.Acted());
    EXPECT_EQ(hints, (std::vector<wxString>{Word("To complete: Name", "À compléter : Nom"),
                                            Word("To complete: Initial balance", "À compléter : Solde initial")}));
    EXPECT_EQ(typeShown, Word("Savings", "Épargne"));
    // In French each of them was read in its picture: the header's type, the editor's hint and type.
    if (french) {
        const wxString savings = Word("", "Épargne");
        EXPECT_GE(std::count(accentsRead.begin(), accentsRead.end(), savings), 2);
        wxString read;
        for (const wxString& text : accentsRead)
            read += "'" + text + "' ";
        const wxString hint = Word("", "À compléter");
        EXPECT_TRUE(std::any_of(accentsRead.begin(), accentsRead.end(),
                                [&](const wxString& text) { return text.StartsWith(hint); }))
            << read.utf8_string();
    }

    FutureTransactionDTX record;
    record.Font = frame->Look().m_dialogFont;
    FutureTransaction warning(frame, wxGetTranslation("Future transaction"));
    BooksOnBases noBases(nullptr, nullptr); // shown only: nothing is written
    warning.SetRecord(record, noBases);
    WhenShown<FutureTransaction> shown([&](FutureTransaction& box) {
        // The measure that ended the wait is the one judged: the window may be laid out again after.
        std::vector<wxString> cutNow;
        WaitFor([&] { cutNow = TextsCut(&box); return cutNow.empty(); });
        for (const wxString& text : cutNow)
            cut.push_back("future warning: " + text);
    }, {}, wxID_CANCEL);
    warning.ShowModal();
    EXPECT_TRUE(shown.Acted());
    wxString cuts;
    for (const wxString& text : cut)
        cuts += text + "\n";
    EXPECT_TRUE(cuts.empty()) << cuts.utf8_string();
}

// Escape closes each report window, as it ends every dialog.
TEST_P(WindowWords, EscapeClosesTheReports)
{
    // Once the window has the keyboard, as a person sees it drawn and ready.
    const auto escape = [](wxTopLevelWindow& window) {
        ASSERT_TRUE(WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return window.IsActive() && focus && wxGetTopLevelParent(focus) == &window;
        }));
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
    // The report by category: its choice of accounts, then its own window.
    WhenShown<ReportParameters> choice([&](ReportParameters& parameters) {
        EXPECT_TRUE(ChooseRadioButton(ReportChoiceParts(parameters).AllAccounts()));
        EXPECT_TRUE(ChooseRadioButton(ReportChoiceParts(parameters).AllCategories()));
        EXPECT_TRUE(PressButton(PartOf(&parameters, wxID_OK)));
    });
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_REPORT_BY_CATEGORY));
    EXPECT_TRUE(choice.Acted());
    wxWeakRef<Report> report;
    ASSERT_TRUE(WaitFor([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<Report*>(window); shown && shown->IsShownOnScreen())
                report = shown;
        return report != nullptr;
    })) << "no report window";
    escape(*report);
    EXPECT_TRUE(WaitFor([&] { return !report || !report->IsShown(); })) << "the report by category stays open";

    // The modal reports.
    const struct {
        const char* name;
        std::function<bool(std::function<void(wxDialog&)>)> open;
    } modal[] = {
        {"shares portfolio",
         [&](std::function<void(wxDialog&)> act) {
             WhenShown<RapportPortefeuille> shown([&](RapportPortefeuille& dialog) { act(dialog); });
             return ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO) && shown.Acted();
         }},
        {"general ledger",
         [&](std::function<void(wxDialog&)> act) {
             WhenShown<GrandLivre> shown([&](GrandLivre& dialog) { act(dialog); });
             ShowGeneralLedger(*frame);
             return shown.Acted();
         }},
    };
    for (const auto& m : modal) {
        bool ended = false;
        EXPECT_TRUE(m.open([&](wxDialog& dialog) {
            escape(dialog);
            ended = WaitFor([&] { return !dialog.IsModal(); });
        })) << m.name;
        EXPECT_TRUE(ended) << "Escape leaves the " << m.name << " open";
    }
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, WindowWords, ::testing::ValuesIn(kBookLanguages),
                         [](const ::testing::TestParamInfo<BookLanguage>& info) { return info.param.name; });

} // namespace
