-- The benchmark's destination: each order's own columns in ORDERS (its
-- customer flattened in), and every item of every order in ORDER_ITEMS
-- with its order's id, as every importer compared here writes them.
CREATE TABLE ORDERS (
  ORDER_ID      INTEGER PRIMARY KEY,
  PLACED        TIMESTAMP,
  CUSTOMER_NAME VARCHAR(100) NOT NULL,
  CITY          VARCHAR(100),
  TOTAL         NUMERIC(10,2),
  STATUS        VARCHAR(20)
);
CREATE TABLE ORDER_ITEMS (
  ORDER_ID INTEGER NOT NULL,
  SKU      VARCHAR(20),
  QTY      INTEGER
);
