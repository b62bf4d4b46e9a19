-- An annual base as a 2019 version left it: no account currencies, no dividend amounts, no VAT
-- class, the card instruments under their old names, "Liquidation value" instead of
-- "Year-end value", no "Dividends" instrument. Mouvements has its rebuilt 14-column layout.
CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL);
CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT, 'Compte' TEXT DEFAULT '');
CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL);
CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL);
CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT, CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT, Modifiable TEXT, Matched TEXT, JourReleve TEXT, RankInstrument INT DEFAULT '1', RankDateOperation INT DEFAULT '2', RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, RankDateComptabilisation INT DEFAULT '0', MonthStartOfExercise INT DEFAULT '1', MonthEndOfExercise INT DEFAULT '12', NCarte TEXT DEFAULT 'N', NumGL TEXT DEFAULT 'N', AuthorizedLimit INT DEFAULT '0', PremierJourReleve TEXT DEFAULT '01', DernierJourReleve TEXT DEFAULT '99');
CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, NumeroDeCompte TEXT, Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, CompteAssocie TEXT, DerniereEvaluation INT, DateDerniereEvaluationJJMMAAAA TEXT);
CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, RankDateOperation INT DEFAULT '0', RankDateComptabilisation INT DEFAULT '1', RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3');
CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT);
CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT, 'Checking Pro' TEXT, 'Life Insurance' TEXT, Savings TEXT, Stocks TEXT, Loan TEXT);
CREATE TABLE MostUsedTiers (Tier TEXT, Count INT);
CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT);
CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT);
CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT);
CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT);
CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT);
CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeRV TEXT);
CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '');
CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT);
CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL);
CREATE TABLE CartesDeCredit (Carte TEXT UNIQUE NOT NULL, Compte TEXT);

INSERT INTO TypesDeCompte VALUES ('Loan'), ('Checking'), ('Checking Pro'), ('Savings'), ('Life Insurance'), ('Stocks');
INSERT INTO Instruments VALUES
 ('Check', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N'),
 ('Debit card', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N'),
 ('Card refund', 'C', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N'),
 ('Deposit check', 'C', 'Y', 'N', 'Y', 'N', 'Y', 'N', 'N'),
 ('Deposit cash', 'C', 'Y', 'N', 'Y', 'N', 'Y', 'N', 'N'),
 ('Deposit Check or Cash', 'C', 'Y', 'Y', 'N', 'N', 'Y', 'N', 'N'),
 ('Direct debit', 'D', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'Y'),
 ('Transfer sent', 'D', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 'Y'),
 ('Transfer received', 'C', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 'Y'),
 ('Update value', 'C', 'Y', 'N', 'N', 'Y', 'N', 'N', 'N'),
 ('Liquidation value', 'C', 'Y', 'N', 'N', 'Y', 'N', 'N', 'N'),
 ('Buy', 'C', 'Y', 'N', 'N', 'N', 'N', 'Y', 'N'),
 ('Sell', 'D', 'Y', 'N', 'N', 'N', 'N', 'Y', 'N'),
 ('No-cost shares addition', 'C', 'Y', 'N', 'N', 'N', 'N', 'Y', 'N'),
 ('No-cost shares withdrawal', 'D', 'Y', 'N', 'N', 'N', 'N', 'Y', 'N'),
 ('Withdrawal', 'D', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N');
INSERT INTO DBTerms VALUES ('Loan', 'Prêt'), ('Checking', 'Courant'), ('Debit card', 'Carte'), ('Card refund', 'Remboursement carte'),
 ('Deposit check', 'Remise de chèque'), ('Deposit cash', 'Versement espèces'), ('Liquidation', 'Liquidation'), ('Grouped credits', 'Groupement crédits'),
 ('Grouped debits', 'Groupement débits');

INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Compte d''Anne', 10000, 1, 'Checking', '15');
INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, JourReleve) VALUES ('Livret', 0, 2, 'Savings', '99');
INSERT INTO ComptesTitres (Compte, Type, Rank) VALUES ('PEA Titres', 'Stocks', 3), ('Titres PEA', 'Stocks', 4);
INSERT INTO TousLesComptes VALUES ('Compte d''Anne', 'Checking', 1), ('Livret', 'Savings', 2), ('PEA Titres', 'Stocks', 3), ('Titres PEA', 'Stocks', 4);
INSERT INTO Categories VALUES ('Alimentation'), ('Revenus:Salaire');
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('L''Épicerie', ''), ('Dupont', '');
INSERT INTO MouvementsType VALUES ('L''Épicerie', 'Debit card', 'Alimentation', ''), ('Parti d''ailleurs', 'Check', 'Alimentation', '');

INSERT INTO Mouvements VALUES (101, 'Compte d''Anne', '2019-01-05', '2019-01-04', 'Debit card', 'L''Épicerie', 'D', 2350, 'Alimentation', '', 'pain d''épice', '', '', '');
INSERT INTO Mouvements VALUES (102, 'Compte d''Anne', '2019-02-01', '2019-02-01', 'Paypal', 'Dupont', 'D', 1000, 'Alimentation', '', '', '', '', '');
INSERT INTO Mouvements VALUES (103, 'Livret', '2019-12-31', '2019-12-31', 'Update value', '', 'C', 500, 'Intérêts', '', '', '', '', '');
INSERT INTO Mouvements VALUES (104, 'Livret', '2019-12-30', '2019-12-30', 'Update value', '', 'C', 400, 'Intérêts', '', '', '', '', '');
INSERT INTO Mouvements VALUES (105, 'Compte d''Anne', '2019-03-01', '2019-03-01', 'Deposit cash', 'Dupont', 'C', 7000, 'Revenus:Salaire', 'R-0103', '', NULL, NULL, NULL);
INSERT INTO MouvementsEnAttente VALUES (201, 'Compte d''Anne', '15-03-2024', '2024-03-15', 'Debit card', 'L''Épicerie', '', 1500, 'Alimentation', '', '', '', '', '');
INSERT INTO MouvementsEnAttente VALUES (202, 'Compte d''Anne', '', '2024-04-01', 'Transfer received', 'Dupont', NULL, 2500, '', '', '', '', '', '');
INSERT INTO MouvementsEnAttente VALUES (203, 'Compte d''Anne', '2024-05-02', '2024-05-02', 'Check', 'Dupont', 'D', 99, '', '', '', '', '', '');

INSERT INTO MouvementsTitres VALUES (301, 'Titres PEA', '2019-01-10', 'Buy', 'World Index Fund', 10, 150000, 500, 150.0, 'Titres', '', '1250');
INSERT INTO MouvementsTitres VALUES (302, 'Titres PEA', '2019-06-10', 'Dividends', 'World Index Fund', 0, 0, 0, 0, 'Revenus:Dividendes', '', '1250');
INSERT INTO MouvementsTitres VALUES (303, 'Titres PEA', '2019-07-10', 'Dividends', 'L''Oréal', 0, 0, 0, 0, 'Revenus:Dividendes', '', '12.50');
INSERT INTO MouvementsTitres VALUES (304, 'Titres PEA', '2019-08-10', 'Dividends', 'L''Oréal', 0, 0, 0, 0, 'Revenus:Dividendes', '', ' -75');
INSERT INTO MouvementsTitres VALUES (305, 'Titres PEA', '2019-09-10', 'No-cost reduction', 'l''oréal', -2, 0, 0, 0, 'Titres', '', 'Q1');
