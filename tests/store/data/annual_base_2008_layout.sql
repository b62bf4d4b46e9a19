-- An annual base as a 2008 version left it: movement tables name the third party "Tiers" and lack
-- the nature, ledger and detail columns; Instruments names its columns without blanks; no card
-- table, no most-used table, the old Frequency table; accounts without statement days, limits,
-- flags, exercise months or currencies; securities amounts declared DOUBLE; leftover tables.
CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL);
CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT);
CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL);
CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT, CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT, Modifiable TEXT, Matched TEXT, JourReleve TEXT, RankInstrument INT DEFAULT '1', RankDateOperation INT DEFAULT '2', RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, RankDateComptabilisation INT DEFAULT '0');
CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, NumeroDeCompte TEXT, Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, CompteAssocie TEXT, DerniereEvaluation INT, DateDerniereEvaluationJJMMAAAA TEXT);
CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, RankDateOperation INT DEFAULT '0', RankDateComptabilisation INT DEFAULT '1', RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3');
CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT);
CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT, CheckingPro TEXT, LifeInsurance TEXT, Savings TEXT, Stocks TEXT);
CREATE TABLE Frequency (Tier TEXT, Count INT);
CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tiers TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT);
CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tiers TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT);
CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres DOUBLE, Frais DOUBLE, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT);
CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT, Compte TEXT);
CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT);
CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeRV TEXT);
CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT);
CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT);
CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL);
CREATE TABLE DetailOperationComposite (Ordinal INT, Montant INT);
CREATE TABLE InstrumentsOld (Instrument TEXT);

INSERT INTO TypesDeCompte VALUES ('Checking'), ('Checking Pro'), ('Savings'), ('Life Insurance'), ('Stocks');
INSERT INTO Instruments VALUES
 ('Check', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Debit card', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Deposit (Check, cash)', 'C', 'Y', 'Y', 'N', 'N', 'Y', 'N'),
 ('Direct debit', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N'),
 ('Transfer sent', 'D', 'Y', 'Y', 'Y', 'Y', 'Y', 'N'),
 ('Transfer received', 'C', 'Y', 'Y', 'Y', 'Y', 'Y', 'N'),
 ('Update value', 'C', 'Y', 'N', 'N', 'Y', 'N', 'N'),
 ('Buy', 'C', 'Y', 'N', 'N', 'N', 'N', 'Y'),
 ('Sell', 'D', 'Y', 'N', 'N', 'N', 'N', 'Y');
INSERT INTO DBTerms VALUES ('Checking', 'Courant'), ('Debit card', 'Carte bancaire');

INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Joint', 0, 1, 'Checking', '99');
INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Compte d''Éric', 0, 2, 'Checking', '15');
INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Ancien', 0, 3, 'Savings', NULL);
INSERT INTO ComptesTitres (Compte, Type, Rank) VALUES ('PEA Titres', 'Stocks', 4);
INSERT INTO TousLesComptes VALUES ('Joint', 'Checking', 1), ('Compte d''Éric', 'Checking', 2), ('Ancien', 'Savings', 3), ('PEA Titres', 'Stocks', 4);
INSERT INTO Categories VALUES ('Maison');
INSERT INTO Tiers VALUES ('Durand', '');
INSERT INTO MouvementsType VALUES ('Durand', 'Deposit (Check, cash)', 'Maison', '', 'Joint');

INSERT INTO Mouvements VALUES (1, 'Joint', '2008-01-03', '2008-01-02', 'Deposit (Check, cash)', 'Durand', 'C', 5000, 'Credits groupés', '', '');
INSERT INTO Mouvements VALUES (2, 'Joint', '2008-01-04', '2008-01-04', 'Check', 'Durand', 'D', 1000, 'Maison', '', '');
INSERT INTO MouvementsEnAttente VALUES (3, 'Compte d''Éric', '2008-12-20', '2008-12-20', 'Check', 'Durand', 'D', 700, 'Maison', '', '');
INSERT INTO MouvementsTitres VALUES (4, 'PEA Titres', '2008-02-01', 'Buy', 'acme', 3, 1500.0, 12.5, 500.0, 'Titres', '', 'd''abord');
INSERT INTO MouvementsTitres VALUES (5, 'PEA Titres', '2008-03-01', 'Buy', 'acme', 2, '1500,0', '', 750.0, 'Titres', '', '');
INSERT INTO MouvementsTitres VALUES (6, 'PEA Titres', '2008-04-01', 'Buy', 'acme', 1, '1500', NULL, 1500.0, 'Titres', '', '');
INSERT INTO MouvementsTitres VALUES (7, 'PEA Titres', '2008-05-01', 'Buy', 'acme', 1, '', 0, 0, 'Titres', '', '');
