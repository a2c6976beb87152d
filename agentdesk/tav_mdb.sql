-- The local database the agent desktop ships beside the program ("tav.mdb"),
-- the seed of every user's copy. trc_acd_appel is laid out exactly as the
-- desktop creates and upgrades it; client comes only from here.
-- Dates are ISO texts ("yyyy-mm-dd"), so they sort and compare as dates.

CREATE TABLE client (
  cl_cle INTEGER PRIMARY KEY AUTOINCREMENT,
  cl_code TEXT(32),
  cl_nomsociete TEXT(50),
  cl_nom TEXT(50),
  cl_prenom TEXT(50),
  cl_adresse TEXT(255),
  cl_cp TEXT(10),
  cl_ville TEXT(50),
  cl_tel TEXT(20),
  cl_gsm TEXT(20),
  cl_email TEXT(100),
  cl_fax TEXT(20),
  cl_commentaire TEXT,
  cl_date DATETIME,
  cl_datefin DATETIME,
  cl_tel2 TEXT(15)
);

CREATE TABLE trc_acd_appel (bdate DATETIME,heure TEXT(20),codeh INTEGER,codedh INTEGER,code TEXT(1),voie INTEGER,grpd INTEGER,grpa INTEGER,agt INTEGER,pstagt TEXT(6),occupation INTEGER,acheminement INTEGER,attente INTEGER,sonnerie INTEGER,conversation INTEGER,cr TEXT(1),cr2 INTEGER,qualif INTEGER,compet INTEGER,pabx INTEGER,societe INTEGER,nbaplagt INTEGER,appelant TEXT(20),appele TEXT(20),info1 TEXT(32),info2 TEXT(32),info3 TEXT(32),commentaires TEXT(255), heure_tri TEXT(8));
