// The account types as the bases store them (TypesDeCompte, the Type of ComptesCourants and of
// TousLesComptes): code compares and writes them through these names, never as loose literals.
#pragma once

inline constexpr char kCheckingType[] = "Checking";
inline constexpr char kCheckingProType[] = "Checking Pro";
inline constexpr char kSavingsType[] = "Savings";
inline constexpr char kLifeInsuranceType[] = "Life Insurance";
inline constexpr char kLoanType[] = "Loan";
inline constexpr char kStocksType[] = "Stocks";
// A consolidated account: an account group shown as one account.
inline constexpr char kConsolidationType[] = "Consolidation";
