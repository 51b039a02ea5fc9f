-- The benchmark's destination: each order flattened into one row, its
-- customer and its first item included, as every importer compared here
-- writes it.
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
