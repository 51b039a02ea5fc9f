-- The demo's destination table. CUSTOMER_NAME is NOT NULL, so orders
-- without a customer name are rejected into the bad file.
CREATE TABLE ORDERS (
  ORDER_ID      INTEGER PRIMARY KEY,
  PLACED        TIMESTAMP,
  CUSTOMER_NAME VARCHAR(100) NOT NULL,
  CITY          VARCHAR(100),
  SKU           VARCHAR(20),
  QTY           INTEGER,
  TOTAL         NUMERIC(10,2),
  STATUS        VARCHAR(20)
);
