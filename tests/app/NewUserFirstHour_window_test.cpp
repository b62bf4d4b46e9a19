// A new user's first hour, as they would do it: a checking and a savings
// account, a salary, rent, groceries with a new category and new third parties
// typed by keyboard, a transfer to savings, a Modify of the rent and three rows
// ticked with the mouse. After each step the header and every running balance
// are compared with figures worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "view/ListMenu.h"
#include "app/Accounts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "entry/entry_window_support.h"
#include "refdata/Categories.h"
#include "support/CategoryParts.h"
#include "support/EntryDialogParts.h"
#include "support/ModalActor.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "view/TransactionListCtrl.h"
#include "view/transaction_list_fill.h"
#include "store/program_clock.h"

namespace {

// The header as shown: Engaged*, To come, Projected, Reconciled.
struct Header {
  wxString engaged, toCome, projected, reconciled;
  bool operator==(const Header &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Header &h) {
  return out << "{" << h.engaged << " | " << h.toCome << " | " << h.projected
             << " | " << h.reconciled << "}";
}

// A shown row: third party, debit, credit, running balance, mark.
struct Row {
  wxString thirdParty, debit, credit, balance, mark;
  bool operator==(const Row &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Row &r) {
  return out << "{" << r.thirdParty << " | " << r.debit << " | " << r.credit
             << " | " << r.balance << " | " << r.mark << "}";
}

class NewUserFirstHour : public SeededBookTest {
protected:
  void SetUp() override {
    previousClock = SetProgramClock(
        [] { return wxDateTime(14, wxDateTime::Dec, 2026); });
    frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    // The savings account is written the way the account editor writes a second
    // one, from the first account's settings.
    wxSQLite3Database annual;
    wxSQLite3Database general;
    OpenClosedBases(frame, annual, general);
    annual.ExecuteUpdate(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, "
        "CardDebitDay, Rank, Type, "
        "Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, "
        "JourReleve, RankInstrument, "
        "RankDateOperation, RankMontant, MonthStartOfExercise, "
        "MonthEndOfExercise, NCarte, NumGL, Currency, "
        "AuthorizedLimit) SELECT 'Livret', 0, CardCutoffDay, CardDebitDay, "
        "Rank + 1, 'Savings', Etablissement, "
        "NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, "
        "RankInstrument, RankDateOperation, "
        "RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, "
        "Currency, 0 "
        "FROM ComptesCourants WHERE Compte = 'Courant'");
    annual.ExecuteUpdate(
        "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) SELECT "
        "'Livret', 'Savings', "
        "Rank + 1, Currency FROM TousLesComptes WHERE Compte = 'Courant'");
    annual.Close();
    general.Close();

    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(
        frame->StartUp(),
        wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"),
        wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe(
            "incoherent bases"));
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    frame->Raise();
    ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    if (!FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue()) {
      ClickOn(FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK));
      ASSERT_TRUE(
          WaitUntil([&] { return FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue(); }));
    }
  }

  void TearDown() override {
    SeededBookTest::TearDown();
    SetProgramClock(previousClock);
  }

  Header Shown() const {
    return {BalanceText(frame, 4)->GetLabel(),
            BalanceText(frame, 5)->GetLabel(),
            BalanceText(frame, 6)->GetLabel(),
            BalanceText(frame, 7)->GetLabel()};
  }

  std::vector<Row> ShownRows() const {
    std::vector<Row> rows;
    for (long row = 0; row < List()->GetItemCount(); ++row) {
      if (List()->GetItemText(row, kOrdinalColumn).empty())
        continue;
      rows.push_back({List()->GetItemText(row, kThirdPartyColumn),
                      List()->GetItemText(row, kDebitColumn),
                      List()->GetItemText(row, kCreditColumn),
                      List()->GetItemText(row, kBalanceColumn),
                      List()->GetItemText(row, kMarkColumn)});
    }
    return rows;
  }

  long ListRowOf(const wxString &thirdParty) const {
    for (long row = 0; row < List()->GetItemCount(); ++row)
      if (List()->GetItemText(row, kThirdPartyColumn) == thirdParty)
        return row;
    return -1;
  }

  // Waits until the screen shows what was worked out by hand.
  void ExpectShown(const std::vector<Row> &rows, const Header &header,
                   const char *shot) {
    EXPECT_TRUE(WaitUntil([&] { return ShownRows() == rows; }))
        << testing::PrintToString(ShownRows());
    EXPECT_TRUE(WaitUntil([&] { return Shown() == header; })) << Shown();
    SaveWindowPng(frame, shot);
  }

  // A real double click on the day in the entry dialog's calendar.
  static bool ClickDay(MouvementCC &dialog, int day) {
    wxGenericCalendarCtrl *calendar = EntryParts(dialog).Calendar();
    const wxDateTime wanted(day, wxDateTime::Dec, 2026);
    const wxSize size = calendar->GetClientSize();
    for (int y = 0; y < size.y; y += 3)
      for (int x = 0; x < size.x; x += 3) {
        wxDateTime hit;
        if (calendar->HitTest(wxPoint(x, y), &hit) != wxCAL_HITTEST_DAY ||
            !hit.IsSameDate(wanted))
          continue;
        if (!DoubleClickAt(calendar->ClientToScreen(wxPoint(x + 4, y + 4))))
          return false;
        return WaitUntil([&] {
          return EntryParts(dialog).ThirdPartyText()->IsEnabled() &&
                 EntryParts(dialog).Calendar()->GetDate().IsSameDate(wanted) &&
                 !EntryParts(dialog).DateText()->GetValue().empty();
        });
      }
    return false;
  }

  // A real click on the list box's entry.
  static bool ClickEntry(wxListBox *list, const wxString &entry) {
    const int wanted = list->FindString(entry, true);
    return wanted != wxNOT_FOUND && ChooseListBoxItem(list, wanted);
  }

  // "+" beside the category, the name typed and Return, Finished; then a click
  // on it in the tree.
  static bool AddAndChooseCategory(MouvementCC &dialog, const wxString &name) {
    bool added = false;
    ModalActor<Categories> editor([&](Categories &shown) {
      const CategoriesEditorParts parts(&shown);
      if (!FocusByClick(parts.newItem))
        return;
      wxUIActionSimulator keys;
      keys.Text(name.utf8_str());
      if (!WaitUntil([&] { return parts.newItem->GetValue() == name; }))
        return;
      keys.Char(WXK_RETURN);
      added =
          WaitUntil([&] { return parts.newItem->GetValue().empty(); }) &&
          shown.IsModal();
      ClickOn(parts.finished);
      WaitUntil([&] { return !shown.IsModal(); });
    });
    ClickOn(EntryParts(dialog).AddCategoryButton());
    if (!WaitUntil(
            [&] { return editor.Acted() && wxGetActiveWindow() != nullptr; }) ||
        !added)
      return false;
    EXPECT_TRUE(WaitHoldsTheKeys(&dialog));
    return ClickCategory(dialog, name);
  }

  static bool ClickCategory(MouvementCC &dialog, const wxString &name) {
    wxTreeCtrl *tree = EntryParts(dialog).CategoryTree();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
         item.IsOk(); item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(item) != name)
        continue;
      tree->EnsureVisible(item);
      ProcessPendingEvents();
      wxRect rect;
      if (!tree->GetBoundingRect(item, rect, true))
        return false;
      if (!ClickAt(tree->ClientToScreen(
              rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2))))
        return false;
      return WaitUntil(
          [&] { return EntryParts(dialog).CategoryText()->GetValue() == name; });
    }
    return false;
  }

  // A transaction typed as a person does: the day, the third party in full,
  // Tab, the amount, the payment kind and a category.
  void Enter(int day, const wxString &thirdParty, const wxString &amount,
             const wxString &instrument, const wxString &newCategory,
             const wxString &category) {
    EntryDriver driver([&](MouvementCC &dialog) {
      ASSERT_TRUE(ClickDay(dialog, day));
      ASSERT_TRUE(FocusByClick(EntryParts(dialog).ThirdPartyText()));
      wxUIActionSimulator keys;
      keys.Text(thirdParty.utf8_str());
      ASSERT_TRUE(WaitUntil([&] {
        return EntryParts(dialog).ThirdPartyText()->GetValue() == thirdParty;
      })) << EntryParts(dialog).ThirdPartyText()->GetValue();
      keys.Char(WXK_TAB);
      ASSERT_TRUE(WaitUntil(
          [&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); }));
      keys.Text(amount.utf8_str());
      ASSERT_TRUE(WaitUntil([&] {
        return EntryParts(dialog).AmountText()->GetValue() == amount;
      })) << EntryParts(dialog).AmountText()->GetValue();
      ASSERT_TRUE(ClickEntry(EntryParts(dialog).InstrumentList(), instrument))
          << instrument;
      ASSERT_TRUE(WaitUntil(
          [&] { return EntryParts(dialog).InstrumentText()->GetValue() == instrument; }));
      if (!newCategory.empty())
        ASSERT_TRUE(AddAndChooseCategory(dialog, newCategory)) << newCategory;
      else
        ASSERT_TRUE(ClickCategory(dialog, category)) << category;
      EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), thirdParty);
      ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
      SaveWindowPng(&dialog, "new_user_entry_" + thirdParty);
      ClickOn(EntryParts(dialog).OkButton());
      EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
    });
    ClickOn(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON));
    EXPECT_TRUE(WaitUntil([&] { return driver.Acted(); }));
    EXPECT_TRUE(WaitHoldsTheKeys(frame));
  }

  // The Account button and the account chosen with the arrow keys and OK.
  void Show(const wxString &account) {
    ModalActor<ChoixCompte> picker([&](ChoixCompte &shown) {
      ASSERT_TRUE(ClickEntry(PickerList(shown), account));
      ASSERT_TRUE(WaitUntil([&] { return PickerButton(shown, wxID_OK)->IsEnabled(); }));
      ClickOn(PickerButton(shown, wxID_OK));
      WaitUntil([&] { return !shown.IsModal(); });
    });
    ClickOn(FrameControl<wxButton>(frame, Accounts::ID_ACCOUNT_BUTTON));
    // A savings account is shown without becoming the frame's current account:
    // its name is read.
    ASSERT_TRUE(WaitUntil(
        [&] {
          return picker.Acted() && FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel() == account;
        }))
        << FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel();
    ProcessPendingEvents();
  }

  // A real click of a mouse button at a row's cell, x in list coordinates.
  void ClickRow(const wxString &thirdParty, int x, wxMouseButton button) {
    const long row = ListRowOf(thirdParty);
    ASSERT_GE(row, 0) << thirdParty;
    wxRect rect;
    ASSERT_TRUE(List()->GetItemRect(row, rect));
    ASSERT_TRUE(ClickAt(
        List()->ClientToScreen(wxPoint(x, rect.y + rect.height / 2)), button));
  }

  ProgramClock previousClock;
};

TEST_F(NewUserFirstHour, KeepsAMonthOfBooksWithFiguresThatFollowEveryStep) {
  MessageAnswers messages; // none expected
  // Nothing yet: opening balance 0. While no row is reconciled the Reconciled
  // figure stays blank.
  ExpectShown({}, {"0,00", "0,00", "0,00", "0,00"}, "new_user_0_empty");

  // Open rows count in Engaged* as debits minus credits; Projected = Reconciled
  // - Engaged - To come. Salary: Engaged 0 - 2450,00 = -2450,00; Projected 0 +
  // 2450,00 = 2450,00.
  Enter(1, "Acme Employer", "2450,00", "Transfer received", "Salary", "");
  ExpectShown({{"Acme Employer", "", "2450,00", "2450,00", ""}},
              {"-2450,00", "0,00", "2450,00", "0,00"}, "new_user_1_salary");

  // Rent 780,00: balance 2450,00 - 780,00 = 1670,00; Engaged -2450,00 + 780,00
  // = -1670,00.
  Enter(2, "Landlord Dupont", "780,00", "Direct debit", "Housing", "");
  ExpectShown({{"Acme Employer", "", "2450,00", "2450,00", ""},
               {"Landlord Dupont", "780,00", "", "1670,00", ""}},
              {"-1670,00", "0,00", "1670,00", "0,00"}, "new_user_2_rent");

  // Groceries 63,40: 1670,00 - 63,40 = 1606,60.
  Enter(5, "Corner Grocer", "63,40", "Card debit", "Groceries", "");
  const Row salary{"Acme Employer", "", "2450,00", "2450,00", ""};
  ExpectShown({salary,
               {"Landlord Dupont", "780,00", "", "1670,00", ""},
               {"Corner Grocer", "63,40", "", "1606,60", ""}},
              {"-1606,60", "0,00", "1606,60", "0,00"}, "new_user_3_groceries");

  // Transfer of 500,00 to the savings account: 1606,60 - 500,00 = 1106,60.
  EntryDriver transfer([&](MouvementCC &dialog) {
    ASSERT_TRUE(ClickDay(dialog, 7));
    ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "500,00"));
    ModalActor<ChoixCompte> picker([&](ChoixCompte &shown) {
      const wxArrayString offered = PickerList(shown)->GetStrings();
      EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()),
                std::vector<wxString>{"Livret"});
      ASSERT_TRUE(ClickEntry(PickerList(shown), "Livret"));
      ASSERT_TRUE(WaitUntil([&] { return PickerButton(shown, wxID_OK)->IsEnabled(); }));
      ClickOn(PickerButton(shown, wxID_OK));
      WaitUntil([&] { return !shown.IsModal(); });
    });
    ClickOn(EntryParts(dialog).TransferButton());
    ASSERT_TRUE(WaitUntil([&] {
      return picker.Acted() && EntryParts(dialog).ThirdPartyText()->GetValue() == "Livret";
    }));
    ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
    SaveWindowPng(&dialog, "new_user_entry_transfer");
    ClickOn(EntryParts(dialog).OkButton());
    EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
  });
  ClickOn(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON));
  ASSERT_TRUE(WaitUntil([&] { return transfer.Acted(); }));
  EXPECT_TRUE(WaitHoldsTheKeys(frame));
  ExpectShown({salary,
               {"Landlord Dupont", "780,00", "", "1670,00", ""},
               {"Corner Grocer", "63,40", "", "1606,60", ""},
               {"Livret", "500,00", "", "1106,60", ""}},
              {"-1106,60", "0,00", "1106,60", "0,00"}, "new_user_4_transfer");

  // The savings account received 500,00 from Courant: its running balance 0 +
  // 500,00 = 500,00. A savings account shows Engaged*, Limit and Available:
  // Engaged 0 - 500,00 = -500,00 (debits minus credits); Limit 0,00 (none set);
  // Available = Engaged + Limit = -500,00.
  Show("Livret");
  ExpectShown({{"Courant", "", "500,00", "500,00", ""}},
              {"-500,00", "0,00", "-500,00", "0,00"}, "new_user_5_savings");
  EXPECT_EQ(BalanceText(frame, 1)->GetLabel(), "Limit");
  EXPECT_EQ(BalanceText(frame, 2)->GetLabel(), "Available");
  Show("Courant");

  // Modify of the rent to 790,00: 2450,00 - 790,00 = 1660,00; - 63,40 =
  // 1596,60; - 500,00 = 1096,60.
  {
    EntryDriver driver([&](MouvementCC &dialog) {
      SaveWindowPng(&dialog, "new_user_entry_modify");
      ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "790,00"))
          << EntryParts(dialog).AmountText()->GetValue();
      ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
      ClickOn(EntryParts(dialog).OkButton());
      EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
    });
    // A first real right click shows what the menu offers; the second pops it
    // up and Modify is chosen from it by keys.
    wxArrayString offered;
    ListMenuPresenter previous =
        SetListMenuPresenter([&](wxWindow *, wxMenu &menu, const wxPoint &) {
          for (const wxMenuItem *item : menu.GetMenuItems())
            offered.push_back(item->GetItemLabelText());
        });
    ClickRow("Landlord Dupont", List()->GetColumnWidth(0) + 5,
             wxMOUSE_BTN_LEFT);
    ClickRow("Landlord Dupont", List()->GetColumnWidth(0) + 5,
             wxMOUSE_BTN_RIGHT);
    SetListMenuPresenter(previous);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], "Modify/Repeat");
    // A left click between the two right clicks, so that GTK does not take
    // them for one double click.
    ClickRow("Landlord Dupont", List()->GetColumnWidth(0) + 5,
             wxMOUSE_BTN_LEFT);
    PopUpChoice choice(1);
    EXPECT_TRUE(ClickListRowAt(List(), ListRowOf("Landlord Dupont"), 5,
                               wxMOUSE_BTN_RIGHT));
    EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    EXPECT_TRUE(WaitUntil([&] { return driver.Acted(); }))
        << "Modify did not open the entry";
    EXPECT_TRUE(WaitHoldsTheKeys(frame));
  }
  ExpectShown({salary,
               {"Landlord Dupont", "790,00", "", "1660,00", ""},
               {"Corner Grocer", "63,40", "", "1596,60", ""},
               {"Livret", "500,00", "", "1096,60", ""}},
              {"-1096,60", "0,00", "1096,60", "0,00"}, "new_user_6_modified");

  // Three rows ticked "r" in the Rec column: a click selects the row, a right
  // click there ticks it. Reconciled 2450,00 - 790,00 - 63,40 = 1596,60; only
  // the transfer stays open: Engaged 500,00; Projected 1596,60 - 500,00 =
  // 1096,60; running balances unchanged.
  const int markX = (frame->Display().ClickRanges().mark->left + frame->Display().ClickRanges().mark->right) / 2;
  for (const char *thirdParty :
       {"Acme Employer", "Landlord Dupont", "Corner Grocer"}) {
    ClickRow(thirdParty, markX, wxMOUSE_BTN_LEFT);
    ClickRow(thirdParty, markX, wxMOUSE_BTN_RIGHT);
  }
  ExpectShown({{"Acme Employer", "", "2450,00", "2450,00", "r"},
               {"Landlord Dupont", "790,00", "", "1660,00", "r"},
               {"Corner Grocer", "63,40", "", "1596,60", "r"},
               {"Livret", "500,00", "", "1096,60", ""}},
              {"500,00", "0,00", "1096,60", "1596,60"}, "new_user_7_ticked");
  EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
  EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
}

} // namespace
