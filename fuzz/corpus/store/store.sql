CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);
INSERT INTO prefs VALUES('Coins', 1000, NULL, 1), ('SetData', 1, NULL, 1), ('BetCoins', 200, NULL, 1);
INSERT INTO prefs VALUES('ThemeUnlock2', NULL, 'true', 2), ('Theme', 2, NULL, 1);
