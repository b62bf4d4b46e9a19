// The settings feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The About box: product, version and the data folder.
void ShowAbout(AccountView& view);

// The Preferences dialog, the move of the data folder, then the books opened again on the new values.
void ChangePreferences(AccountView& view);

