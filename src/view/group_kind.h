// The kinds of group the groups editor keeps.
#pragma once

// The kind of group, an explicit value: its number is its position in the kind labels.
enum class GroupKind { Categories = 0, ThirdParties = 1, Accounts = 2, ConsolidatedAccounts = 3 };
