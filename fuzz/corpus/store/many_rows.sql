CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO prefs SELECT 'key' || i, i * 7, NULL, 1 FROM n;
PRAGMA wal_checkpoint(TRUNCATE);
INSERT INTO prefs VALUES('long', NULL, printf('%.3000c', 'x'), 2);
