-- The tables of the online tool database that the tool library reads, for the tests that
-- run its queries against PostgreSQL. Text columns are citext: the product's server compares
-- text without regard to case. TOOL_PARAMETER has a COMMENT of its own, as a joined table
-- may.
CREATE EXTENSION IF NOT EXISTS citext;

CREATE TABLE TOOL_ATTRIBUTE (
  ID citext PRIMARY KEY, MANUFACTURER integer, NAME citext, SERIES citext, MODEL citext,
  CODE citext, URL citext, TYPE integer, MATERIAL integer, COATING integer,
  COATING_NAME citext, STATUS integer, UPDATEDATE citext, REGISTDATE citext,
  RELEASEDATE citext, COMMENT citext, HOLDER_NAME citext, HOLDER_MATERIAL integer,
  STRUCTURE integer);

CREATE TABLE TOOL_PARAMETER (
  ID citext PRIMARY KEY, LENGTH double precision, SHOLDER_LENGTH double precision,
  FLUTE_LENGTH double precision, DIA double precision, CRAD double precision, FLUTE integer,
  TAPER_ANGLE double precision, TWIST_ANGLE double precision, RAMPING_ANGLE double precision,
  HELICAL_RAD double precision, NECK_DIA double precision, NECK_LENGTH double precision,
  NECK_TAPERANGLE double precision, NECK_RAD double precision, NECK_ANGLE double precision,
  SHANK_TYPE integer, SHANK_TAPERANGLE double precision, SHANK_DIA double precision,
  SHANK_SHAPE citext, COMMENT citext);

CREATE TABLE TOOL_ADAPTATION (
  ID citext PRIMARY KEY, LOWCARBON integer, CARBON integer, ALLOY integer,
  PREHARDENED integer, HARDENED45 integer, HARDENED55 integer, HARDENED60 integer,
  HARDENED65 integer, HARDENED65OVER integer, STAINLESS integer, "cast" integer,
  COPPER integer, ALMINIUM integer, GRAPHITE integer, TITANIUM integer,
  HEATRESISTANT integer, RESIN integer);

CREATE TABLE TOOL_USEFULLNESS (
  ID citext PRIMARY KEY, GENERAL integer, CHAMFER integer, DEBURRING integer);

CREATE TABLE WORK (WORKCODE integer, NAME_JP citext, NAME_EN citext, COMMENT citext);

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['LOWCARBON', 'CARBON', 'ALLOY', 'PREHARDENED', 'HARDENED45',
      'HARDENED55', 'HARDENED60', 'HARDENED65', 'HARDENED65OVER', 'STAINLESS', 'CAST',
      'COPPER', 'ALMINIUM', 'GRAPHITE', 'TITANIUM', 'HEATRESISTANT', 'RESIN'] LOOP
    EXECUTE format('CREATE TABLE %I (ID citext, TOOL_ID citext, ADAPTATION integer, '
                   'SPINDLE integer, FEED integer, PITCH_Z double precision, '
                   'PITCH double precision, COMMENT citext, WORKCODE integer, FEED_Z integer)',
                   lower('WORK_' || t));
  END LOOP;
END
$$;
