// The list-of-transactions window as the main frame's commands open it.
#pragma once

class Accounts;
class DetailDesOperationsDTX;

// What every main-window caller hands over: base, colours, list font, preferences and lists.
void FillListRecordFromFrame(Accounts& frame, DetailDesOperationsDTX& record);

// Shows the window modally over the frame, then destroys it.
void RunTransactionListWindow(Accounts& frame, const DetailDesOperationsDTX& record);
