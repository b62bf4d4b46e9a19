// Every amount field, reached as a person reaches it after a first start in English and in French,
// with the decimal mark of the preferences as it comes and then the other one: typed key by key,
// the text stays as typed, it is read whole or shown refused with OK off, and what OK stores is read
// back in the base.
#include <gtest/gtest.h>

#include <optional>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/MouvementCC.h"
#include "entry/entry_window_support.h"
#include "queries/Interro.h"
#include "support/seed_accounts.h"
#include "support/CompositeParts.h"
#include "support/QueryDialogParts.h"
#include "refdata/Compte.h"
#include "securities/MouvementCT.h"
#include "refdata/GestionComptes.h"
#include "refdata/Updateloanlimit.h"
#include "reports/BudgetManagement.h"
#include "reports/BudgetModification.h"
#include "settings/Preferences.h"
#include "store/movement_rows.h"
#include "store/amounts.h"
#include "support/AccountEditorParts.h"
#include "support/EntryDialogParts.h"
#include "support/BooksOnDisk.h"
#include "support/DialogParts.h"
#include "view/ChoixCompte.h"
#include "view/TransactionListCtrl.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/StocksEntryParts.h"
#include "support/BudgetParts.h"
#include "support/PreferencesParts.h"
#include "support/WindowParts.h"

namespace {

// One run of the fixture. The name becomes the suffix of the test's name through SettingName, and
// the two flags together also pick, in Stored(), which row of kTyped this run leaves in the
// fields.
struct AmountSetting {
    const char* name;
    bool french;
    bool otherMark; // the point chosen in the preferences
};

// What is typed over the field's text, and what it holds under each decimal mark (none: refused).
struct TypedAmount {
    // Typed exactly as written and compared with the field's value afterwards, so spaces and
    // doubled marks must reach the field unchanged.
    const char* keys;
    bool digitInFront; // then Home and '1': one digit more before a full field
    // Both results are in hundredths of a unit: "2450" gives 245000. An empty optional means the
    // field must refuse the text under that mark, and Expected() chooses between the two.
    std::optional<int64_t> comma;
    std::optional<int64_t> point;
};

// The order matters: Stored() indexes the first four rows by setting, so these must be accepted
// under both marks. New cases, and refused ones above all, belong after them. The last row also
// leaves the field refused, which TypeEach uses when it then types the stored text.
const TypedAmount kTyped[] = {
    {"1,250.00", false, 125000, 125000},
    {"1 250,00", false, 125000, 125000},
    {"1.250,00", false, 125000, 125000},
    {"2450", false, 245000, 245000},
    {"12..5", false, std::nullopt, std::nullopt},
    // A third decimal under the comma; thousands under the point.
    {"12,345", false, std::nullopt, 1234500},
    // 199 999 999 999,99 is beyond what an amount carries: refused as typed, nothing cut.
    {"99999999999", true, std::nullopt, std::nullopt},
};

// The fixture starts the program twice. A first start makes the books, rows are then written
// straight into the bases, and a second start opens them for the test. The member comma holds the
// mark the program really uses, and Expected(), StoredCents() and the query's search text all
// follow from it.
class AmountFields : public ::testing::TestWithParam<AmountSetting> {
protected:
    void SetUp() override
    {
        // The language is set before the first window is built, so both starts, and the labels the
        // test later looks for, are in the same language.
        if (GetParam().french) {
            language.emplace("fr_FR.UTF-8");
            interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
        }
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation')");
        // The amount of -5 differs from anything the test stores (-1250 or -2450), so the budget
        // check at the end can only pass if the budget line was really rewritten.
        annual.ExecuteUpdate(
            "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Alimentation', -5, 'D', 'Courant')");
        // An empty account opens on a message: one row of the year, whose third party the entry
        // dialog then offers.
        SeededOrdinals ordinals;
        // This row shares its third party with the one typed later in the entry dialog. Its amount
        // of 4000 differs from 125000 and 245000, so a count on both third party and amount finds
        // the typed row alone.
        SeedMovement(annual, general, "garage",
                     {"Courant", "2026-08-01", "D", "4000", "Garage", "Alimentation", "", "", "", ""}, ordinals);
        // A stocks account beside it, and a share to buy.
        AddStocksAccount(annual);
        // The investment category under its name in the interface's language.
        annual.ExecuteUpdate(GetParam().french ? "INSERT INTO Categories (Categorie) VALUES ('Placements:Actions')"
                                               : "INSERT INTO Categories (Categorie) VALUES ('Investment:Shares')");
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 0, 0, 0)");
        // Both connections are closed before the second start, so the program does not meet a base
        // still held by the test.
        annual.Close();
        general.Close();

        // The pointer now stands for the second window; TearDown closes and waits for this one
        // only.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
        // As they come: the comma, in English as in French.
        ASSERT_TRUE(frame->TheBooks().Preferences().CommaSeparator());
        if (GetParam().otherMark)
            ChoosePointInPreferences();
        // Read back from the program rather than derived from otherMark, so the expected amounts
        // follow the mark in force.
        comma = frame->TheBooks().Preferences().CommaSeparator();
    }

    // googletest calls this even when an assertion in SetUp failed, hence the test for a null
    // frame. IsClosed() is asked a second time because closing the program in the first step
    // changes the answer. The locale is let go only after the wait for the window's destruction,
    // so the window does not outlive the translations it was built with.
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
        interface.locale.reset();
    }

    void ChoosePointInPreferences()
    {
        // The handler is registered before the menu item is chosen, because it has to be waiting
        // when the dialog appears. Every dialog in this test is driven in this order: register,
        // open, then wait for Acted(). An assertion that fails inside a handler returns from that
        // handler only, so the code that opened the dialog carries on and makes its own checks.
        WhenShown<Preferences> preferences([](Preferences& dialog) {
            ASSERT_TRUE(ChooseRadioButton(PreferencesParts(dialog).point));
            ASSERT_TRUE(PressButton(PartOf(&dialog, wxID_OK)));
        });
        ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES));
        ASSERT_TRUE(WaitFor([&] { return preferences.Acted(); })) << "the preferences were not shown";
        ASSERT_FALSE(frame->TheBooks().Preferences().CommaSeparator()) << "the point was not taken";
    }

    void ShowAccount(const wxString& account) { ShowAccountAsChosen(frame, account); }

    // The typed text the field stores in this run: each accepted form once across the table.
    const TypedAmount& Stored() const
    {
        // English gives row 0 with the comma and row 1 with the point; French gives rows 2 and 3.
        // French with the point chosen therefore stores "2450", and English as it comes stores
        // "1,250.00".
        return kTyped[(GetParam().french ? 2 : 0) + (GetParam().otherMark ? 1 : 0)];
    }

    // For "12,345" this gives nothing under the comma, where it would have three decimals, and
    // 1234500 under the point, where it means 12345 whole units.
    std::optional<int64_t> Expected(const TypedAmount& typed) const { return comma ? typed.comma : typed.point; }

    // Types each text over the field, key by key, and checks the field and OK after it (the dialog's
    // other fields being complete, OK is on exactly when the amount reads); ends with the text stored.
    void TypeEach(wxTextCtrl* field, wxWindow* ok, const char* what)
    {
        // Each row replaces the text of the one before, so the field passes from accepted to
        // refused and back, and colour, tooltip and OK must follow each time. The trace names the
        // field and the text, since one failing line here may belong to any dialog.
        for (const TypedAmount& typed : kTyped) {
            SCOPED_TRACE(wxString::Format("%s: '%s'", what, typed.keys).utf8_string());
            ASSERT_TRUE(TypeInto(field, typed.keys));
            wxString shown = typed.keys;
            if (typed.digitInFront) {
                // The eleven nines are in the field already; Home and '1' make it 199999999999,
                // and the expected text grows by the same digit.
                ASSERT_TRUE(PressRealKey(WXK_HOME));
                ASSERT_TRUE(PressRealKey('1'));
                shown = "1" + shown;
                ASSERT_TRUE(WaitFor([&] { return field->GetValue() == shown; })) << field->GetValue();
            }
            // The checks below read the field once, without waiting, so whatever the typing has
            // queued must run first.
            ProcessPendingEvents();
            const bool reads = Expected(typed).has_value();
            EXPECT_EQ(field->GetValue(), shown) << "the field rewrote what was typed";
            EXPECT_EQ(field->GetBackgroundColour() == wxColour(255, 0, 0), !reads) << "red while refused";
            EXPECT_EQ(field->GetToolTipText().empty(), reads) << "the reason at hand while refused";
            EXPECT_EQ(ok->IsEnabled(), reads) << "OK on exactly when the amount reads";
        }
        // The table ended on a refused text with OK off, so waiting for OK to come on shows that
        // this new text has been read. The field is left holding it, and the caller can press OK
        // or go on to another field.
        ASSERT_TRUE(TypeInto(field, Stored().keys));
        ASSERT_TRUE(WaitFor([&] { return ok->IsEnabled(); }));
        EXPECT_EQ(field->GetBackgroundColour(), *wxWHITE);
    }

    // The optional is read without a test, which relies on the first four rows of kTyped having a
    // value under both marks. The result is 245000 in French with the point chosen and 125000 in
    // the other three runs.
    int64_t StoredCents() const { return *Expected(Stored()); }

    // Runs any query that yields a single number. Most callers count rows, while the budget and
    // loan limit checks read the column itself.
    int64_t Count(const wxString& sql)
    {
        BaseOnDisk base = AnnualOnDisk(frame);
        return base->ExecuteScalar(sql);
    }

    // Each amount field in turn, reached as a person reaches it.
    void TypeIntoEveryField();

    // Declared first, so it is destroyed last: the language set for the run outlasts the fixed
    // date, the data folder and the interface language.
    std::optional<InterfaceLanguageScope> language;
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    ProgramDataScope scope;
    InterfaceLanguage interface;
    Accounts* frame = nullptr;
    bool comma = true;
};

// The steps build on one another and cannot be reordered freely. The query searches for the amount
// the entry dialogs stored, and the loan limit is changed on the account made in the account
// editor. Each step stores the same amount, StoredCents(), and checks it in the base or in the
// result list before the next begins.
void AmountFields::TypeIntoEveryField()
{

    // The entry dialog's amount.
    EntryDriver entry([&](MouvementCC& dialog) {
        PickDay(dialog, today.Day());
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Garage"));
        int check = EntryParts(dialog).InstrumentList()->FindString("Check", true);
        // The list shows the label in the interface's language, so the English word is tried first
        // and the French one next; both searches respect case.
        if (check == wxNOT_FOUND)
            check = EntryParts(dialog).InstrumentList()->FindString(wxString::FromUTF8("Chèque"), true);
        ASSERT_NE(check, wxNOT_FOUND) << wxJoin(EntryParts(dialog).InstrumentList()->GetStrings(), '|');
        ASSERT_TRUE(ChooseListBoxItem(EntryParts(dialog).InstrumentList(), check));
        ASSERT_TRUE(ChooseCategory(dialog, "Alimentation"));
        // Every other field is filled by now, which TypeEach needs: OK may depend on nothing but
        // the amount.
        TypeEach(EntryParts(dialog).AmountText(), EntryParts(dialog).OkButton(), "entry amount");
        ClickButton(EntryParts(dialog).OkButton());
        WaitFor([&] { return !dialog.IsModal(); });
    });
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    ASSERT_TRUE(WaitFor([&] { return entry.Acted(); })) << "the entry dialog was not shown";
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM Mouvements WHERE Tier='Garage' AND Montant=%lld",
                                     static_cast<long long>(StoredCents()))),
              1);

    // The composite amount's line dialog, opened from the entry dialog.
    const wxDateTime day = today.Day();
    EntryDriver compositeEntry([&](MouvementCC& dialog) {
        PickDay(dialog, day);
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Remise"));
        // Three dialogs are nested here: the entry, the composite amount and its line. Each
        // handler is registered inside the one that opens the next window, and stays in scope
        // until that window has been dealt with.
        WhenShown<CompositeAmount> composite([&](CompositeAmount& window) {
            ASSERT_TRUE(TypeInto(CompositeParts(&window).reference, "Remise 7"));
            ASSERT_TRUE(ChooseRadioButton(CompositeParts(&window).credit));
            WhenShown<CompositeAmountItem> line([&](CompositeAmountItem& item) {
                const CompositeLineParts parts(&item);
                if (parts.dateText->GetValue().empty()) {
                    ASSERT_TRUE(PickCalendarDate(parts.calendar, day));
                }
                ASSERT_TRUE(TypeInto(parts.thirdPartyText, "Durand"));
                const wxArrayString& names = frame->TheBooks().Lists().InstrumentNames();
                // Names and labels are parallel lists: the position found by the fixed English
                // name picks the label shown in the interface's language.
                const int deposit = names.Index("Deposit Check or Cash");
                ASSERT_NE(deposit, wxNOT_FOUND);
                ASSERT_TRUE(ChooseInList(parts.instrumentList, frame->TheBooks().Lists().InstrumentLabels()[deposit]));
                wxTreeCtrl* tree = parts.categoryTree;
                wxTreeItemIdValue cookie;
                for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), cookie); node.IsOk();
                     node = tree->GetNextChild(tree->GetRootItem(), cookie))
                    if (tree->GetItemText(node) == "Alimentation") {
                        ASSERT_TRUE(PickTreeItem(tree, node));
                    }
                TypeEach(parts.amountText, parts.ok, "composite line amount");
                ASSERT_TRUE(PressButton(parts.ok));
            });
            ASSERT_TRUE(PressButton(CompositeParts(&window).add));
            ASSERT_TRUE(WaitFor([&] { return line.Acted(); })) << "the line dialog was not shown";
            ASSERT_TRUE(WaitFor([&] { return CompositeParts(&window).ok->IsEnabled(); }));
            ASSERT_TRUE(PressButton(CompositeParts(&window).ok));
        });
        ASSERT_TRUE(PressButton(EntryParts(dialog).CompositeButton()));
        ASSERT_TRUE(WaitFor([&] { return composite.Acted(); })) << "the composite amount was not shown";
        // The entry's amount comes from the composite window, so OK is awaited rather than
        // expected at once.
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        ClickButton(EntryParts(dialog).OkButton());
        WaitFor([&] { return !dialog.IsModal(); });
    });
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    ASSERT_TRUE(WaitFor([&] { return compositeEntry.Acted(); })) << "the entry dialog was not shown";
    // The stored row carries the line's third party, "Durand", and not "Remise" from the entry
    // dialog around it.
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM Mouvements WHERE Tier='Durand' AND Montant=%lld",
                                     static_cast<long long>(StoredCents()))),
              1);

    // The query's amount: what OK then finds is the rows of the amount stored above.
    WhenShown<Interro> query(
        [&](Interro& dialog) {
            const QueryDialogParts parts(dialog);
            TypeEach(parts.AmountText(), parts.OkButton(), "query amount");
            ASSERT_TRUE(PressButton(parts.OkButton()));
            // The list is searched by its displayed text, so the amount is formatted with the mark
            // in force, as the list shows it.
            const wxString amount = MoneyTextOrBlank(Money(StoredCents()), comma);
            // Counts the transaction rows whose debit or credit shows the amount; other kinds of
            // row are left out. Both columns are looked at because the composite amount was
            // entered as a credit. It is called repeatedly by the wait below, as the results may
            // come after OK is pressed.
            const auto found = [&] {
                const TransactionRows& rows = parts.ResultList()->Rows();
                int matching = 0;
                for (long row = 0; row < rows.GetItemCount(); ++row)
                    matching += rows.GetItemKind(row) == RowKind::Transaction &&
                                (rows.GetItemText(row, kDebitColumn) == amount ||
                                 rows.GetItemText(row, kCreditColumn) == amount);
                return matching;
            };
            EXPECT_TRUE(WaitFor([&] { return found() >= 1; })) << "the query did not find the amount stored";
        },
        [](Interro& dialog) { return QueryDialogParts(dialog).FilledIn(); }, wxID_CANCEL);
    ASSERT_TRUE(PressButton(PartOf(frame, Accounts::ID_QUERY_BUTTON)));
    ASSERT_TRUE(WaitFor([&] { return query.Acted(); })) << "the query was not shown";

    // A budget line, in whole units: the same forms read, a written ".00" or ",00" included.
    WhenShown<BudgetManagement> budget(
        [&](BudgetManagement& editor) {
            WhenShown<BudgetModification> line([&](BudgetModification& dialog) {
                const BudgetLineParts parts(dialog);
                TypeEach(parts.Amount(), parts.OkButton(), "budget line");
                ASSERT_TRUE(PressButton(parts.OkButton()));
            });
            ASSERT_TRUE(ClickGridCell(BudgetEditorParts(editor).Grid(), 0, 0));
            ASSERT_TRUE(WaitFor([&] { return line.Acted(); })) << "the budget line was not shown";
        },
        {}, wxID_CANCEL);
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_MODIFY_BUDGET));
    ASSERT_TRUE(WaitFor([&] { return budget.Acted(); })) << "the budget was not shown";
    // The budget keeps whole units, negative for this debit line: -125000 / 100 gives -1250, and
    // -245000 / 100 gives -2450. Both divide exactly, so nothing is lost to integer division.
    EXPECT_EQ(Count("SELECT Montant FROM Budget WHERE Categorie='Alimentation' AND Compte='Courant'"),
              -StoredCents() / 100);

    // The account editor: a new loan account, its initial balance and its credit limit.
    bool editorDone = false;
    WhenShown<GestionComptes> accounts([&](GestionComptes& manager) {
        WhenShown<Compte> editor([&](Compte& dialog) {
            const AccountEditorParts parts(&dialog);
            const int loan = parts.TypeIndex("Loan"); // shown in the interface's language
            ASSERT_NE(loan, wxNOT_FOUND) << wxJoin(parts.type->GetStrings(), '|');
            ASSERT_TRUE(ChooseComboItem(parts.type, loan));
            ASSERT_TRUE(TypeInto(parts.name, "Emprunt"));
            // Which of these fields are shown depends on the account type, so hidden ones are
            // skipped. Those shown must be filled before the amounts are tried, or OK would stay
            // off for another reason than the amount.
            for (auto [field, text] : {std::pair{parts.cardCutoff, "0"}, std::pair{parts.cardDebit, "99"},
                                       std::pair{parts.statement, "5"}, std::pair{parts.bank, "Banque"}})
                if (field->IsShown()) {
                    ASSERT_TRUE(TypeInto(field, text));
                }
            ASSERT_TRUE(parts.limit->IsShown());
            // The balance is left on an accepted text, so that while the limit is tried next, OK
            // answers to the limit alone.
            TypeEach(parts.initialBalance, parts.ok, "initial balance");
            TypeEach(parts.limit, parts.ok, "credit limit");
            ASSERT_TRUE(PressButton(parts.ok));
            // Kept in a variable outside both handlers, so that the test itself can stop if the
            // editor stayed open, before it looks for the account in the base.
            editorDone = WaitFor([&] { return !dialog.IsModal(); });
        });
        ASSERT_TRUE(PressButton(AccountsManagementParts(&manager).newAccount));
        ASSERT_TRUE(WaitFor([&] { return editor.Acted(); })) << "the account editor was not shown";
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS));
    ASSERT_TRUE(WaitFor([&] { return accounts.Acted(); })) << "the accounts were not shown";
    ASSERT_TRUE(editorDone) << "OK did not end the account editor";
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM ComptesCourants WHERE Compte='Emprunt' AND "
                                     "SoldeInitial=%lld AND AuthorizedLimit=%lld",
                                     static_cast<long long>(StoredCents()), static_cast<long long>(StoredCents()))),
              1);

    // The loan limit, offered while the loan account is shown: chosen as a person chooses it (its
    // empty list says so in a message box).
    ShowAccount("Emprunt");
    WhenShown<Updateloanlimit> limit([&](Updateloanlimit& dialog) {
        auto* accounts = DialogPart<wxListBox>(&dialog, Updateloanlimit::ID_ACCOUNTS);
        auto* limitText = DialogPart<wxTextCtrl>(&dialog, Updateloanlimit::ID_LIMIT);
        auto* ok = DialogPart<wxButton>(&dialog, wxID_OK);
        ASSERT_TRUE(accounts && limitText && ok);
        ASSERT_TRUE(ChooseListBoxItem(accounts, accounts->FindString("Emprunt")));
        TypeEach(limitText, ok, "loan limit");
        ASSERT_TRUE(PressButton(ok));
    });
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_UPDATE_LOAN_LIMIT));
    ASSERT_TRUE(WaitFor([&] { return limit.Acted(); })) << "the loan limit was not shown";
    EXPECT_EQ(Count(wxString::Format("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte='Emprunt'")),
              StoredCents());


    // The securities entry: a buy's cost and fees, then dividends.
    ShowAccount("Bourse");
    // Turns an English term into the one the list shows, by its position in two parallel lists. A
    // term that is not in the English list is returned unchanged.
    const auto term = [&](const wxString& english) {
        const int index = frame->TheBooks().Lists().DbTermsEnglish().Index(english);
        return index == wxNOT_FOUND ? english : frame->TheBooks().Lists().DbTermsLocal()[index];
    };
    // The steps common to every securities entry, with fill typing what differs. It runs after the
    // share, operation and category are chosen, so the amounts it tries are all that OK still
    // depends on.
    const auto enterSecurities = [&](const wxString& operation, const std::function<void(MouvementCT&)>& fill) {
        MessageAnswers cashRowSaid;
        WhenShown<MouvementCT> securities(
            [&](MouvementCT& dialog) {
                const StocksEntryParts parts(dialog);
                ASSERT_TRUE(PickCalendarDate(parts.Calendar(), today.Day()));
                ASSERT_TRUE(ChooseListBoxItem(parts.ShareList(), parts.ShareList()->FindString("ACME")));
                const int kind = parts.OperationList()->FindString(term(operation));
                ASSERT_NE(kind, wxNOT_FOUND) << wxJoin(parts.OperationList()->GetStrings(), '|');
                ASSERT_TRUE(ChooseListBoxItem(parts.OperationList(), kind));
                if (parts.CategoryText()->GetValue().empty()) {
                    wxTreeCtrl* tree = parts.CategoryTree();
                    wxTreeItemIdValue cookie, inner;
                    const wxTreeItemId main = tree->GetFirstChild(tree->GetRootItem(), cookie);
                    ASSERT_TRUE(main.IsOk());
                    const wxTreeItemId shares = tree->GetFirstChild(main, inner);
                    // A main category without a sub-category is picked itself.
                    ASSERT_TRUE(PickTreeItem(tree, shares.IsOk() ? shares : main));
                }
                fill(dialog);
                ASSERT_TRUE(PressButton(parts.OkButton()));
                WaitFor([&] { return !dialog.IsModal(); });
            },
            [](MouvementCT& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
        ASSERT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        ASSERT_TRUE(WaitFor([&] { return securities.Acted(); })) << "the securities entry was not shown";
    };
    enterSecurities("Buy", [&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "10"));
        // The fees hold a plain "1" while the cost is tried, then are tried in their turn with the
        // cost left on its stored text.
        ASSERT_TRUE(TypeInto(parts.FeesText(), "1"));
        TypeEach(parts.CostText(), parts.OkButton(), "securities cost");
        TypeEach(parts.FeesText(), parts.OkButton(), "securities fees");
    });
    // The operation is looked up by its English name in both languages: the base keeps that term
    // even when the list showed a translated one.
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM MouvementsTitres WHERE Operation='Buy' AND "
                                     "CoutTitres=%lld AND Frais=%lld",
                                     static_cast<long long>(StoredCents()), static_cast<long long>(StoredCents()))),
              1);
    enterSecurities("Dividends", [&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        // For dividends the quantity field takes the amount of money, which is why it is tried
        // here, and the base keeps it in the Dividends column. For the buy above, the same field
        // held a number of shares.
        TypeEach(parts.QuantityText(), parts.OkButton(), "dividends");
    });
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM MouvementsTitres WHERE Operation='Dividends' AND "
                                     "Dividends=%lld",
                                     static_cast<long long>(StoredCents()))),
              1);
}

// Apart by language, so that each run of the window tests stays short on a loaded machine.
class AmountFieldsInEnglish : public AmountFields {};
class AmountFieldsInFrench : public AmountFields {};

TEST_P(AmountFieldsInEnglish, EveryAmountFieldReadsWholeOrRefusesAsTyped)
{
    TypeIntoEveryField();
}

TEST_P(AmountFieldsInFrench, EveryAmountFieldReadsWholeOrRefusesAsTyped)
{
    TypeIntoEveryField();
}

// The flags are french, then otherMark. Together the two arrays give the four combinations, so
// each of the first four rows of kTyped is stored in exactly one run.
const AmountSetting kEnglish[] = {{"AsTheyCome", false, false}, {"PointChosen", false, true}};
const AmountSetting kFrench[] = {{"AsTheyCome", true, false}, {"PointChosen", true, true}};

std::string SettingName(const ::testing::TestParamInfo<AmountSetting>& info)
{
    // googletest needs these names to be unique within a suite and made of letters, digits or
    // underscores. The same two names serve both languages because each language has its own
    // suite.
    return info.param.name;
}

// With an empty prefix the test's name starts with the suite itself and ends with the setting, as
// in "/PointChosen".
INSTANTIATE_TEST_SUITE_P(, AmountFieldsInEnglish, ::testing::ValuesIn(kEnglish), SettingName);
INSTANTIATE_TEST_SUITE_P(, AmountFieldsInFrench, ::testing::ValuesIn(kFrench), SettingName);

} // namespace
