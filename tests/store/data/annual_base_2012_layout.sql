-- An annual base as a 2012 version left it: Mouvements still carries ReportDateOp, pending rows
-- carry a card number, third parties do not; Instruments has the column "Checking Pro Flex" and
-- no Loan column, and the account type Loan is missing; day-first posting dates, ledger numbers
-- '0', the card instrument "Carte" and expense-report categories; no-cost deposits.
CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL);
CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT);
CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL);
CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT, CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT, Modifiable TEXT, Matched TEXT, JourReleve TEXT, RankInstrument INT DEFAULT '1', RankDateOperation INT DEFAULT '2', RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, RankDateComptabilisation INT DEFAULT '0', MonthStartOfExercise INT DEFAULT '1', MonthEndOfExercise INT DEFAULT '12', PremierJourReleve TEXT DEFAULT '01', DernierJourReleve TEXT DEFAULT '99');
CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, NumeroDeCompte TEXT, Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, CompteAssocie TEXT, DerniereEvaluation INT, DateDerniereEvaluationJJMMAAAA TEXT);
CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, RankDateOperation INT DEFAULT '0', RankDateComptabilisation INT DEFAULT '1', RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3');
CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT);
CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT, 'Checking Pro' TEXT, 'Checking Pro Flex' TEXT, 'Life Insurance' TEXT, Savings TEXT, Stocks TEXT);
CREATE TABLE Frequency (Tier TEXT, Count INT);
CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature CHAR(6) DEFAULT '', NumGrandLivre INT, NoteDetail TEXT DEFAULT '', ReportDateOp TEXT);
CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature CHAR(6) DEFAULT '', NumGrandLivre INT, NoteDetail TEXT, NCarte INT);
CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT);
CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT);
CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT);
CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeRV TEXT);
CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT);
CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT);
CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL);
CREATE TABLE CartesDeCredit (Carte TEXT UNIQUE NOT NULL, Compte TEXT);
CREATE TABLE DetailNoteDeFrais (Ordinal INT, Montant INT);

INSERT INTO TypesDeCompte VALUES ('Checking'), ('Checking Pro'), ('Checking Pro Flex'), ('Savings'), ('Life Insurance'), ('Stocks');
INSERT INTO Instruments VALUES
 ('Check', 'D', 'Y', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Debit card', 'D', 'Y', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Direct debit', 'D', 'Y', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Transfer sent', 'D', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N'),
 ('Transfer received', 'C', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N'),
 ('Multiple', 'D', 'N', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('No-cost withdrawal', 'D', 'Y', 'N', 'N', 'N', 'N', 'N', 'Y'),
 ('Buy', 'C', 'Y', 'N', 'N', 'N', 'N', 'N', 'Y');
INSERT INTO DBTerms VALUES ('Checking', 'Courant'), ('Debit card', 'Carte'), ('Multiple', 'Multiple'), ('No-cost deposit', 'Apport');

INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Courant', 0, 1, 'Checking', '05');
INSERT INTO ComptesTitres (Compte, Type, Rank) VALUES ('PEA Titres', 'Stocks', 2);
INSERT INTO TousLesComptes VALUES ('Courant', 'Checking', 1), ('PEA Titres', 'Stocks', 2);
INSERT INTO Categories VALUES ('Divers');
INSERT INTO Tiers VALUES ('Martin', '');
INSERT INTO Frequency VALUES ('Martin', 4);

INSERT INTO Mouvements VALUES (11, 'Courant', '31-01-2012', '2012-01-30', 'Carte', 'Martin', 'D', 1200, 'Note de frais', '', '', '', 0, '', '');
INSERT INTO Mouvements VALUES (12, 'Courant', '2012-02-01', '2012-02-01', 'Check', 'Martin', 'D', 800, 'Divers', '', '', 'Global', 7, 'repas', '');
INSERT INTO MouvementsEnAttente VALUES (21, 'Courant', '2012-12-01', '2012-12-01', 'Check', 'Martin', 'D', 300, 'Divers', '', '', '', NULL, '', 4);
INSERT INTO MouvementsTitres VALUES (31, 'PEA Titres', '2012-03-01', 'No-cost deposit', 'Acme', 5, 0, 0, 0, 'No-cost deposit', '', '');
INSERT INTO MouvementsTitres VALUES (32, 'PEA Titres', '2012-04-01', 'No-cost withdrawal', 'acme', -1, 0, 0, 0, 'No-cost withdrawal', '', '');
