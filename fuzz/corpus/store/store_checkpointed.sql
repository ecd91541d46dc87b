CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);
INSERT INTO prefs VALUES('Coins', 500, NULL, 1), ('Sound', 1, NULL, 1);
PRAGMA wal_checkpoint(TRUNCATE);
UPDATE prefs SET int_value = 700 WHERE key = 'Coins';
