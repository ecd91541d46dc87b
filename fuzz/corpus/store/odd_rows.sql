CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);
INSERT INTO prefs VALUES('Coins', 9223372036854775807, NULL, 1), ('BetCoins', -9223372036854775808, NULL, 1);
INSERT INTO prefs VALUES('Theme', 2.5, NULL, 1), ('Sound', x'00ff', NULL, 1), ('SetData', NULL, NULL, NULL);
INSERT INTO prefs VALUES('ThemeUnlock1', NULL, x'7472756500', 2), ('ThemeUnlock3', 5, 'true', 7);
