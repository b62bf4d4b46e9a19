// The settings feature's commands, given the main window as the account view.
#pragma once

class AccountView;
class Information;
class NewVersionSource;
class wxTimer;

// The About box: product, version and the data folder.
void ShowAbout(AccountView& view);

// The Preferences dialog, the move of the data folder, then the books opened again on the new values.
void ChangePreferences(AccountView& view);

// One tick of the new-version poll: asks the checker (a test's one in place of the program's own
// when one was given), offers the download, and upgrades every base before the program closes.
// The poll's timer and the wait window belong to the main window.
void PollForNewVersion(AccountView& view, NewVersionSource* ownChecker, wxTimer& timer, Information*& waitWindow);

// After an installed new version: every base of the data folder brought to the current layout.
void UpgradeBasesAfterUpdate(AccountView& view);
