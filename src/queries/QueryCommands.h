// The queries feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The query dialog over the displayed exercise's base.
void ShowQuery(AccountView& view);
