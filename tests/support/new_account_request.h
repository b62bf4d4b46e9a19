// The save request the account editor makes for a new account, as tests seed one through it.
#pragma once

#include "refdata/account_save.h"
#include "store/money.h"

// A new account of that type: bank "Banque", immediate card debit, statements on the 5th, in euros.
inline AccountSaveRequest NewAccountRequest(const wxString& name, const wxString& type, const char* balance,
                                            const char* limit = "0")
{
    AccountSaveRequest request;
    request.accountType = type;
    request.form.identity.name = name;
    request.form.identity.bank = "Banque";
    request.form.amounts.initialBalance = ReadMoney(balance, false).value();
    request.form.amounts.authorizedLimit = ReadMoney(limit, false).value();
    request.form.card.cutoffDay = "0";
    request.form.card.debitDay = "99";
    request.form.statement.day = "5";
    request.form.identity.currency = "EUR";
    request.form.identity.typeText = type;
    return request;
}
