// A new user keeps a stocks account from a first start, with the preferences as they come: the
// quote sites written into their file as a person writes them, a stocks account, a share proven by
// its page, a buy, a dividend and a sale typed key by key, then the stocks view, the portfolio and
// the shares history against figures worked out by hand; started again, the program keeps the
// sites. Without a site, the register's message says where to set it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/Accounts.h"
#include "refdata/Categories.h"
#include "support/CategoryParts.h"
#include "refdata/Compte.h"
#include "refdata/GestionComptes.h"
#include "securities/GestionTitres.h"
#include "securities/MouvementCT.h"
#include "securities/RapportPortefeuille.h"
#include "securities/SharesAccountHistory.h"
#include "securities/securities_window_support.h"
#include "securities/shares_history.h"
#include "support/AccountEditorParts.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "support/StocksEntryParts.h"
#include "support/SharesRegisterParts.h"
#include "support/PortfolioParts.h"
#include "support/SharesListParts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"

namespace {

// The quote sites are the person's: nothing comes from the environment.
class NoSitesInEnvironment {
public:
    NoSitesInEnvironment()
    {
        for (auto& [name, value, had] : saved_)
            had = wxGetEnv(name, &value);
        for (auto& [name, value, had] : saved_)
            wxUnsetEnv(name);
    }
    ~NoSitesInEnvironment()
    {
        for (auto& [name, value, had] : saved_)
            had ? wxSetEnv(name, value) : wxUnsetEnv(name);
    }

private:
    struct Saved {
        const char* name;
        wxString value;
        bool had;
    };
    Saved saved_[2] = {{"RAVELUND_EURONEXT_SITE", {}, false}, {"RAVELUND_QUOTE_SITE", {}, false}};
};

// A grid's row as it shows it, cells joined by '|'.
wxString GridRow(wxGrid* grid, int row, int firstColumn = 0)
{
    wxString text;
    for (int column = firstColumn; column < grid->GetNumberCols(); ++column)
        text += (column > firstColumn ? "|" : "") + grid->GetCellValue(row, column);
    return text;
}

// Rows one a line, for a failure's message.
std::string Joined(const std::vector<wxString>& rows)
{
    wxString text;
    for (const wxString& row : rows)
        text += row + "\n";
    return text.utf8_string();
}

class StocksFromFirstStart : public SeededBookTest {
protected:
    void TearDown() override
    {
        SeededBookTest::TearDown();
        // The next test's program names its own file.
        PrepareQuoteSitesFile(wxString());
    }

    void FirstStart()
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    wxString SitesFile() const { return scope.programData.File("ravelund-quote-sites.ini"); }

    // What a person does in a text editor: the address written after the key's '='.
    void WriteSite(const char* key, const std::string& address)
    {
        std::string text = ReadFileBytes(SitesFile());
        const std::string line = std::string(key) + "=";
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << key << " is not in " << text;
        text.insert(at + line.size(), address);
        ASSERT_TRUE(WriteFileBytes(SitesFile(), text));
    }

    // Management > Shares: the share typed in, Add, and what the register said.
    std::vector<wxString> AddShare()
    {
        MessageAnswers said;
        WhenShown<GestionTitres> shares([&](GestionTitres& dialog) {
            const SharesRegisterParts parts(dialog);
            ASSERT_TRUE(TypeInto(parts.Name(), "Acme Shares"));
            ASSERT_TRUE(ChooseComboItem(parts.Exchange(), parts.Exchange()->FindString("NYSE", true)));
            ASSERT_TRUE(TypeInto(parts.Code(), "ACME:US"));
            // A listed currency typed whole is taken as chosen.
            ASSERT_TRUE(TypeIntoUntil(parts.Currency(), "usd", [&] { return parts.Currency()->GetValue() == "USD"; }));
            ASSERT_TRUE(PressButton(parts.Add()));
            EXPECT_TRUE(WaitFor([&] { return !dialog.ValidationRunning(); })) << "the validation never ended";
            SaveWindowPng(&dialog, "stocks_first_start_register");
            ASSERT_TRUE(PressButton(parts.Finished()));
        });
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES));
        EXPECT_TRUE(WaitFor([&] { return shares.Acted(); })) << "the share register was not shown";
        return said.messages;
    }

    NoSitesInEnvironment noSites;
    FixedToday today{wxDateTime(16, wxDateTime::Jun, 2025)};
};

TEST_F(StocksFromFirstStart, ANewUserBuysReceivesAndSellsAndSeesTheFiguresAgain)
{
    // The test's own quote site: the share's page and the dollar's rate.
    LocalHttpServer site;
    const std::string html = "Content-Type: text/html\r\n";
    site.Set("/quote/ACME:US", LocalHttpServer::Answer{200,
                                                        "<html><body><pre>Acme Shares Inc\nCOMPANY INFO\n27.50\nUSD\n"
                                                        "As of 04:00 PM EDT 06/13/2025\n</pre></body></html>",
                                                        {}, html, false});
    site.Set("/quote/USDEUR:CUR", LocalHttpServer::Answer{
                                      200, "<html><body><pre>USD to EUR\nX-RATE\n\n0.8750\nEUR per USD\n</pre></body></html>",
                                      {}, html, false});

    FirstStart();
    // What reads every exercise reads the base the first start made.
    EXPECT_NE(frame->TheBooks().Bases().AnnualBaseFiles().Index(frame->TheBooks().Bases().AnnualBaseFile()), wxNOT_FOUND);
    // The first start wrote the file where the sites are set, with no address.
    ASSERT_EQ(ReadFileBytes(SitesFile()), "EuronextQuoteSite=\r\nGeneralQuoteSite=\r\n");
    WriteSite("EuronextQuoteSite", site.Address());
    WriteSite("GeneralQuoteSite", site.Address() + "/");

    // Management > Accounts > New: a stocks account whose cash goes through Courant.
    bool accountMade = false;
    WhenShown<GestionComptes> accounts([&](GestionComptes& manager) {
        WhenShown<Compte> editor([&](Compte& dialog) {
            const AccountEditorParts parts(&dialog);
            const int stocks = parts.TypeIndex("Stocks");
            ASSERT_NE(stocks, wxNOT_FOUND) << wxJoin(parts.type->GetStrings(), '|');
            ASSERT_TRUE(ChooseComboItem(parts.type, stocks));
            ASSERT_TRUE(TypeInto(parts.name, "Brokerage"));
            ASSERT_TRUE(ChooseComboItem(parts.associated, parts.associated->FindString("Courant", true)));
            ASSERT_TRUE(TypeInto(parts.bank, "Courtier"));
            ASSERT_TRUE(PressButton(parts.ok));
            accountMade = WaitFor([&] { return !dialog.IsModal(); });
        });
        ASSERT_TRUE(PressButton(AccountsManagementParts(&manager).newAccount));
        ASSERT_TRUE(WaitFor([&] { return editor.Acted(); })) << "the account editor was not shown";
    });
    {
        // The account shown again after the accounts' window says it has no transaction yet.
        MessageAnswers empty;
        ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS));
        ASSERT_TRUE(WaitFor([&] { return accounts.Acted(); })) << "the accounts were not shown";
    }
    ASSERT_TRUE(accountMade);

    // The share, proven by its page on the site the person wrote.
    EXPECT_EQ(AddShare(), (std::vector<wxString>{"Added"}));
    ASSERT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Names, '|'), "ACME SHARES");

    ShowAccountAsChosen(frame, "Brokerage");
    MessageAnswers cashRows;
    bool categoryMade = false;
    const auto enter = [&](const wxDateTime& day, const char* operation, const std::function<void(MouvementCT&)>& fill) {
        WhenShown<MouvementCT> securities(
            [&](MouvementCT& dialog) {
                const StocksEntryParts parts(dialog);
                EXPECT_TRUE(parts.Calendar()->GetDate().IsSameDate(today.Day())) << "the calendar opens on today";
                ASSERT_TRUE(PickCalendarDate(parts.Calendar(), day));
                ASSERT_TRUE(WaitFor([&] { return !parts.DateText()->GetValue().empty(); }));
                ASSERT_TRUE(ChooseListBoxItem(parts.ShareList(), parts.ShareList()->FindString("ACME SHARES")));
                ASSERT_TRUE(ChooseListBoxItem(parts.OperationList(), parts.OperationList()->FindString(operation)));
                // Dividends go to their own category, which the entry gives them.
                const bool invested = wxString(operation) != "Dividends";
                if (invested && !categoryMade) {
                    // A new base has no investment category: made with the plus button beside the field.
                    WhenShown<Categories> editor(
                        [&](Categories& categories) {
                            const CategoriesEditorParts editorParts(&categories);
                            wxTreeCtrl* tree = editorParts.tree;
                            ASSERT_TRUE(TypeInto(editorParts.newItem, "Investment"));
                            ASSERT_TRUE(PressButton(editorParts.add));
                            ASSERT_TRUE(WaitFor([&] { return ChildLabelled(tree, tree->GetRootItem(), "Investment").IsOk(); }));
                            wxRect item;
                            ASSERT_TRUE(tree->GetBoundingRect(ChildLabelled(tree, tree->GetRootItem(), "Investment"), item, true));
                            ASSERT_TRUE(ClickControlAt(tree, MiddleOf(item)));
                            ASSERT_TRUE(TypeInto(editorParts.newItem, "Shares"));
                            ASSERT_TRUE(PressButton(editorParts.add));
                            ASSERT_TRUE(WaitFor([&] {
                                const wxTreeItemId main = ChildLabelled(tree, tree->GetRootItem(), "Investment");
                                return main.IsOk() && ChildLabelled(tree, main, "Shares").IsOk();
                            }));
                            ASSERT_TRUE(PressButton(editorParts.finished));
                        },
                        {}, wxID_CANCEL);
                    ASSERT_TRUE(PressButton(parts.CategoryEditorButton()));
                    ASSERT_TRUE(WaitFor([&] { return editor.Acted(); })) << "the categories editor was not shown";
                    categoryMade = true;
                }
                if (invested && parts.CategoryText()->GetValue() != "Investment:Shares") {
                    wxTreeCtrl* tree = parts.CategoryTree();
                    const wxTreeItemId main = ChildLabelled(tree, tree->GetRootItem(), "Investment");
                    ASSERT_TRUE(main.IsOk());
                    ASSERT_TRUE(PickTreeItem(tree, ChildLabelled(tree, main, "Shares")));
                }
                fill(dialog);
                ASSERT_TRUE(WaitFor([&] { return parts.OkButton()->IsEnabled(); })) << operation;
                SaveWindowPng(&dialog, wxString("stocks_first_start_") + operation);
                ASSERT_TRUE(PressButton(parts.OkButton()));
                EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
            },
            [](MouvementCT& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
        ASSERT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        ASSERT_TRUE(WaitFor([&] { return securities.Acted(); })) << "the securities entry was not shown";
    };
    // 50 shares for 1,250.00 (typed in the English way under the comma the preferences come with)
    // and 6,25 of fees; 12,30 of dividends; 20 shares sold for 560,00 less 4,00 of fees.
    enter(wxDateTime(2, wxDateTime::Jun, 2025), "Buy", [](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "50"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "1,250.00"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "6,25"));
    });
    enter(wxDateTime(5, wxDateTime::Jun, 2025), "Dividends",
          [](MouvementCT& dialog) { ASSERT_TRUE(TypeInto(StocksEntryParts(dialog).QuantityText(), "12,30")); });
    enter(wxDateTime(10, wxDateTime::Jun, 2025), "Sell", [](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "20"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "560,00"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "4,00"));
    });
    // Cost plus fees out of Courant for the buy, the dividends and the sale less its fees into it.
    EXPECT_EQ(cashRows.messages,
              (std::vector<wxString>{
                  "A cash transaction with amount of 1256,25 and note '50 ACME SHARES' was recorded in account 'Courant'",
                  "A cash transaction with amount of 12,30 and note 'ACME SHARES' was recorded in account 'Courant'",
                  "A cash transaction with amount of 556,00 and note '20 ACME SHARES' was recorded in account 'Courant'"}));

    // The stocks view: the three rows as typed, a sale's count without its sign, each share's price
    // its cost over its count (1250,00 / 50 and 560,00 / 20).
    const auto stocksView = [&] {
        const TransactionRows& rows = frame->Display().TransactionList()->Rows();
        std::vector<wxString> shown;
        for (long row = 0; row < rows.GetItemCount(); ++row) {
            wxString line;
            for (int column : {1, 2, 3, 4, 5, 6, 7, 8, 10})
                line += (line.empty() && column == 1 ? "" : "|") + rows.GetItemText(row, column);
            shown.push_back(line);
        }
        return shown;
    };
    const std::vector<wxString> expectedView = {
        "02-06-2025|ACME SHARES|50|25,00|Buy|1250,00|6,25|Investment:Shares|",
        "05-06-2025|ACME SHARES|||Dividends|||Revenues:Dividends|12,30",
        "10-06-2025|ACME SHARES|20|28,00|Sell|560,00|4,00|Investment:Shares|",
    };
    EXPECT_EQ(stocksView(), expectedView) << Joined(stocksView());
    SaveWindowPng(frame, "stocks_first_start_view");

    // The portfolio: 30 shares held at the page's 27,50 dollars, 825,00, at 0,875 euro a dollar
    // 721,875 euros shown cut to 721,87; bought at (1250,00 + 6,25) / 50 = 25,125 a share, so
    // 30 x (27,50 - 25,125) = 71,25 dollars gained, 62,34375 euros, shown 62,34.
    const auto portfolio = [&](const char* shot) {
        std::vector<wxString> shown;
        WhenShown<RapportPortefeuille> report(
            [&](RapportPortefeuille& dialog) {
                ASSERT_TRUE(WaitFor([&] { return dialog.Filled(); }, 3 * kWaitDeadlineMs)) << "the quotes never came";
                wxGrid* grid = PortfolioParts(dialog).Grid();
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                    shown.push_back(GridRow(grid, row));
                SaveWindowPng(&dialog, shot);
            },
            {}, wxID_CANCEL, 4 * kWaitDeadlineMs);
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
        EXPECT_TRUE(WaitFor([&] { return report.Acted(); }, 4 * kWaitDeadlineMs)) << "the portfolio was not shown";
        return shown;
    };
    const std::vector<wxString> expectedPortfolio = {
        "ACME SHARES||ACME:US|25,125|30|NYSE|27,50|13 Jun 2025 16h00 EDT|USD|825,00|721,87|62,34",
        "Totals||||||||||721,87|62,34",
    };
    const std::vector<wxString> shownPortfolio = portfolio("stocks_first_start_portfolio");
    EXPECT_EQ(shownPortfolio, expectedPortfolio) << Joined(shownPortfolio);
    EXPECT_EQ(GeneralOnDisk(frame)->ExecuteScalar("SELECT Valeur FROM StatBourse"), 721) << "whole euros recorded";

    // The shares history of the account: the price as the base keeps it and the running average
    // after the buy, (1250,00 + 6,25) / 50, none after the others; the mark is the preference's.
    std::vector<wxString> history;
    // The history opens once the chooser has ended: it is looked for from now on.
    WhenShown<SharesAccountHistory> shown([&](SharesAccountHistory& dialog) {
        wxGrid* grid = SharesHistoryParts(dialog).Grid();
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            history.push_back(GridRow(grid, row, kHistoryDateColumn));
        SaveWindowPng(&dialog, "stocks_first_start_history");
    });
    WhenShown<ChoixCompte> chooser(
        [&](ChoixCompte& dialog) {
            ASSERT_TRUE(ChooseListBoxItem(PickerList(dialog), PickerList(dialog)->FindString("Brokerage")))
                << wxJoin(PickerList(dialog)->GetStrings(), '|');
            ASSERT_TRUE(PressButton(PickerButton(dialog, wxID_OK)));
        },
        {}, wxID_CANCEL);
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_HISTORY));
    ASSERT_TRUE(WaitFor([&] { return chooser.Acted(); })) << "the account chooser was not shown";
    ASSERT_TRUE(WaitFor([&] { return shown.Acted(); })) << "the shares history was not shown";
    EXPECT_EQ(history, (std::vector<wxString>{
                           "02-06-2025|ACME SHARES|50|25,0|Buy|1250,00|6,25|Investment:Shares||||25,125000",
                           "05-06-2025|ACME SHARES|||Dividends|||Revenues:Dividends||12,30||",
                           "10-06-2025|ACME SHARES|-20|28,0|Sell|560,00|4,00|Investment:Shares||||",
                       }))
        << Joined(history);

    // Started again: the sites are where the person wrote them, and the portfolio reads them.
    const std::string written = ReadFileBytes(SitesFile());
    ASSERT_TRUE(CloseProgram(frame));
    ASSERT_TRUE(WaitDestroyed(frame));
    {
        MessageAnswers atStart;
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
    }
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    EXPECT_EQ(ReadFileBytes(SitesFile()), written);
    EXPECT_EQ(ReadFileBytes(SitesFile()),
              "EuronextQuoteSite=" + site.Address() + "\r\nGeneralQuoteSite=" + site.Address() + "/\r\n");
    ShowAccountAsChosen(frame, "Brokerage");
    EXPECT_EQ(stocksView(), expectedView);
    EXPECT_EQ(portfolio("stocks_first_start_portfolio_again"), expectedPortfolio);
    EXPECT_EQ(site.Hits("/quote/ACME:US"), 3) << "the register's proof and two portfolios";
}

// No site written: Add says where the site is set, in the person's language, and adds nothing.
TEST_F(StocksFromFirstStart, WithoutASiteTheRegisterSaysWhereToSetIt)
{
    struct Case {
        const char* locale;
        const char* notSet;
        const char* where;
        const char* tryAgain;
    } cases[] = {
        {"C", "No quote website is set.",
         "Write the address of the site (https:// or http:// followed by its host name) after \"GeneralQuoteSite=\" "
         "in the file",
         "then try again."},
        {"fr_FR.UTF-8", "Aucun site de cours n'est d\xC3\xA9" "fini.",
         "\xC3\x89" "crivez l'adresse du site (https:// ou http:// suivi de son nom d'h\xC3\xB4te) apr\xC3\xA8s "
         "\"GeneralQuoteSite=\" dans le fichier",
         "puis r\xC3\xA9" "essayez."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        InterfaceLanguageScope language(c.locale);
        ProgramDataScope fresh;
        FirstStart();
        const wxString file = fresh.programData.File("ravelund-quote-sites.ini");
        EXPECT_EQ(ReadFileBytes(file), "EuronextQuoteSite=\r\nGeneralQuoteSite=\r\n");
        const std::vector<wxString> said = AddShare();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], wxString::FromUTF8(c.notSet) + "\n\n" + wxString::FromUTF8(c.where) + "\n" + file + "\n" +
                               wxString::FromUTF8(c.tryAgain));
        EXPECT_EQ(frame->TheBooks().Lists().AllShares().Count, 0);
        ASSERT_TRUE(CloseProgram(frame));
        ASSERT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
}

} // namespace
