delete from "cities";
insert into "cities" ("name","pop","founded") 
  values ('O''Fallon',30000,'1912-03-01') ;
insert into "cities" ("name","pop","founded") 
  values ('Ely',null,'0673-01-01') ;
