-- The customers of the demonstration's desktop (scripts/run adds them to its
-- "tav.mdb"): the callers of the simulated server's calls (its ringing
-- calls, by their customer code or their number) and of its waiting calls.
INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_nomsociete, cl_tel, cl_cp, cl_ville) VALUES
  ('C0001', 'DUPONT', 'Jean', 'Dupont SA', '0612345678', '75011', 'Paris'),
  ('C0002', 'LEFÈVRE', 'Anne', 'Boulangerie Lefèvre', '0387654321', '57000', 'Metz'),
  ('C0003', 'BARRAULT', 'Hélène', 'Ateliers Barrault', '0144556677', '75010', 'Paris'),
  ('C7', 'MARTIN', 'Sophie', 'Martin & Fils', '0145678901', '75015', 'Paris'),
  ('C0010', 'ROUSSEL', 'Paul', 'Roussel Transports', '0388123456', '67000', 'Strasbourg'),
  ('C0011', 'GARNIER', 'Julie', NULL, '0611223344', '69003', 'Lyon'),
  ('C0012', 'BERNARD', 'Luc', 'Bernard Électricité', '0472000000', '69002', 'Lyon');
