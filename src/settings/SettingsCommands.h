// The settings feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The About box: product, version and the data folder.
void ShowAbout(AccountView& view);
