// The entry feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The prototypes' manager; the books' prototype lists follow what it wrote.
void ManageTransactionPrototypes(AccountView& view);
