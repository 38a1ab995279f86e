-- Version 6 to 7 on the server: the services that fill the session's accounting-inconsistency
-- report run as the schemas' owner (as a new database's do), so the library's role needs no right
-- on the pending rows or the reports' table. The change logs' times, the session's identity and
-- the rights follow from the scripts this step runs after this one and from rights.sql.
ALTER FUNCTION kalvo.pkg_inconsistencia_contabil_grava_inconsistencia() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION kalvo.pkg_inconsistencia_contabil_zera_inconsistencia() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
