// What a feature's commands may ask of the main window: the books it shows, the look of its
// windows, and the account display. The frame implements it; features never include the frame.
#pragma once

#include <cstdint>

#include <wx/string.h>

class Books;
class wxWindow;
struct FrameLook;

class AccountView {
public:
    // The window a command's dialogs open over.
    virtual wxWindow* Window() = 0;
    virtual Books& TheBooks() = 0;
    virtual const FrameLook& Look() const = 0;

    // The report and help windows closed before a command changes what they show.
    virtual void CloseFloatingWindows() = 0;
    // Shows the displayed account again from what the displayed base holds.
    virtual void RedisplayCurrentAccount() = 0;
    virtual wxString DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag) = 0;
    virtual void DisplayChosenAccount(const wxString& account) = 0;
    virtual void ShowAccountHeader(const wxString& account, const wxString& type) = 0;
    // After a change of rows: the balances and running balances read again.
    virtual void FollowFigures() = 0;

    // --- Reports
    // The type and opening balance of the displayed account, handed to a report.
    virtual wxString DisplayedAccountType() const = 0;
    virtual int64_t DisplayedOpeningBalance() const = 0;
    // After a budget was made: the budget report and the budget editor offered in the menus.
    virtual void OfferBudgetMenus() = 0;

    // --- Securities
    // After the share register changed: a stocks account shown offers New transaction again.
    virtual void SharesRegisterChanged() = 0;

protected:
    ~AccountView() = default;
};
