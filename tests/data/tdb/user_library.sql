-- A small tool library as an existing user's .tdb holds it: the three tables with their
-- columns in stored order, every column not null, and a few rows of each kind.
create table tools (
  ID text primary key not null, TYPE integer not null, MAKER integer not null,
  MATERIAL integer not null, NAME text not null, MAKERNAME text not null,
  MAKERCOMMENT text not null, SERIES text not null, MODEL text not null, CODE text not null,
  COATING text not null, COMMENT text not null, TN integer not null, TD integer not null,
  TH integer not null, FLUTE integer not null, LENGTH real not null,
  SHOLDERLENGTH real not null, FLUTELENGTH real not null, DIA real not null,
  DIA2 real not null, CRAD real not null, FLUTEANGLE real not null, TAPERANGLE real not null,
  NECKDIA real not null, NECKLENGTH real not null, NECKTAPERANGLE real not null,
  NECKRAD real not null, NECKANGLE real not null, SHANKDIA real not null,
  SHANKTAPERANGLE real not null, PARAM1 real not null, PARAM2 real not null,
  PARAM3 real not null, SPINDLE integer not null, FEED real not null, FEEDZ real not null,
  EXTPARAM text not null, EXTSHANK text not null);
create table holders (
  ID text primary key not null, TYPE integer not null, TYPE2 integer not null,
  MAKER integer not null, NAME text not null, MAKERNAME text not null,
  MAKERCOMMENT text not null, SERIES text not null, MODEL text not null, CODE text not null,
  COMMENT text not null, SEGMENTS text not null, PARAM1 real not null, PARAM2 real not null,
  PARAM3 real not null, EXTPARAM text not null, EXTSHANK text not null);
create table assemblys (
  ID text primary key not null, TYPE integer not null, TOOLTYPE integer not null,
  NAME text not null, MAKER integer not null, MAKERNAME text not null,
  MATERIAL integer not null, COMMENT text not null, DIA real not null, DIA2 real not null,
  CRAD real not null, TN integer not null, TD integer not null, TH integer not null,
  FLUTE integer not null, PROJECTION real not null, TOOLID text not null,
  HOLDERID text not null, PARAM1 real not null, PARAM2 real not null, PARAM3 real not null,
  EXTPARAM text not null);

insert into tools values ('5F2C8A10-3B4D-4E6F-8A9B-0C1D2E3F4A5B', 102, 101, 101,
  'ボールエンドミル R5', '', '高硬度鋼用', 'AE-BD', 'AE-BD-H 10', '8530680', 'DUROREY', '仕上げ用',
  12, 12, 12, 2, 100.0, 35.0, 15.0, 10.0, 0.0, 5.0, 90.0, 0.0, 9.6, 0.0, 0.0, 0.0, 0.0,
  10.0, 0.0, 0.0, 0.0, 0.0, 12000, 1500.0, 300.5,
  '[ExtParam]' || char(10) || 'AttachDir=5' || char(10), 'shank data');
insert into tools values ('0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9', 401, 0, 202,
  'Wire 0.2', 'Brass Works', '', '', '', '', '', '', 0, 0, 0, 0, 120.0, 0.0, 0.0, 0.2, 0.0,
  0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 0, 0.0, 0.0, '', '');
insert into holders values ('B0000000-0000-4000-8000-000000000001', 101, 0, 202,
  'BT40 ベース', '', '', 'BT', 'BT40-C32', '', '', '2,63.000,63.000,25.400,44.450,32.000,40.000',
  0.0, 0.0, 0.0, '', '');
insert into holders values ('B0000000-0000-4000-8000-000000000002', 0, 201, 202,
  'Collet C32', '', '', '', '', '', 'for 10 mm', '1,32.000,20.500,55.000', 1.5, 0.0, 0.0,
  '', '');
-- The copied tool columns are stale on purpose: a later edit of the tool did not refresh them.
insert into assemblys values ('A0000000-0000-4000-8000-00000000000A', 900, 102,
  'BT40 ボール R5', 101, '', 101, 'line 1', 8.0, 0.0, 4.0, 3, 4, 5, 2, 42.5,
  '5F2C8A10-3B4D-4E6F-8A9B-0C1D2E3F4A5B',
  'B0000000-0000-4000-8000-000000000001' || char(10) || 'B0000000-0000-4000-8000-000000000002'
    || char(10), 0.25, 0.0, 0.0, '');
