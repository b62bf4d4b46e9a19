// The interchange feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The QIF import dialog, then the Year menu's years and the displayed account again.
void ImportQif(AccountView& view);
// The ';' exports: the whole Mouvements table, and one month of the displayed account's list.
void ExportMovementsTable(AccountView& view);
void ExportMonthOfList(AccountView& view);
// The page set-up, the month chooser and the printout of the displayed account's list.
void PrintAccountList(AccountView& view);
