CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);
CREATE INDEX by_kind ON prefs(kind);
CREATE VIEW coins AS SELECT int_value FROM prefs WHERE key = 'Coins';
INSERT INTO prefs VALUES('Coins', 42, NULL, 1);
