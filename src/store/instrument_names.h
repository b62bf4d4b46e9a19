// The instruments as the bases store them (Instruments.Instrument, the Instrument of Mouvements and
// the Operation of MouvementsTitres) where the code gives one a meaning of its own: code compares and
// writes them through these names, never as loose literals. Translated texts keep their literals,
// which the catalogue reads.
#pragma once

inline constexpr char kTransferSent[] = "Transfer sent";
inline constexpr char kTransferReceived[] = "Transfer received";
inline constexpr char kDirectDebit[] = "Direct debit";
inline constexpr char kWithdrawal[] = "Withdrawal";
inline constexpr char kCheck[] = "Check";
inline constexpr char kClientCheck[] = "Client check";
inline constexpr char kCardDebit[] = "Card debit";
inline constexpr char kCardCredit[] = "Card credit";
inline constexpr char kCheckDeposit[] = "Check deposit";
inline constexpr char kAdvance[] = "Advance";
inline constexpr char kBuyUp[] = "Buy up";
// Valuation rows: the balance becomes their amount.
inline constexpr char kUpdateValue[] = "Update value";
inline constexpr char kYearEndValue[] = "Year-end value";
// The operations of a stocks account.
inline constexpr char kBuy[] = "Buy";
inline constexpr char kSell[] = "Sell";
inline constexpr char kDividends[] = "Dividends";
inline constexpr char kNoCostSharesAddition[] = "No-cost shares addition";
inline constexpr char kNoCostSharesWithdrawal[] = "No-cost shares withdrawal";
