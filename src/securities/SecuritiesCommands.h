// The securities feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The stocks account chooser, then the chosen account's history of shares.
void ShowSharesHistory(AccountView& view);
// The held shares valued at their web quotes.
void ShowSharesPortfolio(AccountView& view);
// The share register; the share tables read again when a share changed.
void ManageShares(AccountView& view);

// --- entrysec
// New transaction on the displayed stocks account: the securities dialog, then the saved row
// appended to the list.
void NewStocksTransaction(AccountView& view);
// Modify on a row of the displayed stocks account: the dialog opens on what the base holds for it.
void ModifyStocksTransaction(AccountView& view, long row);
// --- end of entrysec
