CREATE TABLE scores(player TEXT, points INTEGER);
INSERT INTO scores VALUES('Coins', 1000);
