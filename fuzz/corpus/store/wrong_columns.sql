CREATE TABLE prefs(key TEXT, value TEXT);
INSERT INTO prefs VALUES('Coins', '1000');
