-- The demo's destination tables. CUSTOMER_NAME is NOT NULL, so orders
-- without a customer name are rejected into the bad file. Each order's
-- items go to ORDER_ITEMS, one row each, with the order's ORDER_ID.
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
