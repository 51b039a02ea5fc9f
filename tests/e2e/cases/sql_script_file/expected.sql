delete from "CITIES";
insert into "CITIES" ("NAME","POP","FOUNDED") 
  values ('O''Fallon',30000,'1912-03-01') ;
insert into "CITIES" ("NAME","POP","FOUNDED") 
  values ('Ely',null,'0673-01-01') ;
