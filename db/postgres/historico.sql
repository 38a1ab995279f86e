-- The history of the registry's rows on the server (see the embedded db/sqlite/historico.sql for
-- what a row means). Runs at the creation and again by the upgrades: it creates what is missing
-- and replaces the trigger function and triggers, so it keeps the data of a database that holds
-- some. The database alone writes it: the trigger function runs as the schema's owner, and the
-- library's role may only read the table (db/postgres/rights.sql). Who is the server's own
-- session user, which session the server process (kalvo.kalvo_session_id()), and when the
-- server's clock as an absolute time: nothing a session may set changes what is recorded.

CREATE TABLE IF NOT EXISTS kalvo_pec.destino_abate_historico (
    id_destino_abate_historico  bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    data_alteracao              timestamptz(0) NOT NULL,
    usuario                     varchar(128),
    sessao                      varchar(64),
    nome_tabela                 varchar(100) NOT NULL,
    chave_registro              numeric NOT NULL,
    id_destino_abate            numeric NOT NULL,
    id_procedencia_par          numeric,
    operacao                    varchar(1) NOT NULL,
    nome_campo                  varchar(100) NOT NULL,
    valor_anterior              varchar(4000),
    valor_novo                  varchar(4000),
    CONSTRAINT ck_destino_abate_hist_operacao CHECK (operacao IN ('I', 'A', 'E'))
);
CREATE INDEX IF NOT EXISTS ix_destino_abate_hist_destino ON kalvo_pec.destino_abate_historico (id_destino_abate, data_alteracao);
CREATE INDEX IF NOT EXISTS ix_destino_abate_hist_par ON kalvo_pec.destino_abate_historico (id_procedencia_par)
    WHERE id_procedencia_par IS NOT NULL;

-- Written before version 7 as the writing session's wall time: read as the time of the server's
-- zone (the upgrading session keeps the server's TimeZone). Nothing to convert afterwards.
ALTER TABLE kalvo_pec.destino_abate_historico ALTER COLUMN data_alteracao TYPE timestamptz(0);

-- One trigger function for the five tables. Arguments: the table's name as the history shows it,
-- the key column, the column of the owning destination or origin and, for pairs, the origin's.
-- A row travels as jsonb, so one text serves every table and a column added later is recorded
-- without touching this function; its columns are walked in the table's order. Values compare as
-- jsonb, so a number written again with other trailing zeros (25000.0 over 25000) is no change.
-- Column names are kept in capitals, as on the embedded database; a timestamp keeps the space
-- between date and time that the embedded text has.
-- Who, when and which session are read once per row changed, not once per column. When is the
-- start of the transaction, so a save's rows share it.
CREATE OR REPLACE FUNCTION kalvo_pec.trg_destino_abate_historico() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    antes jsonb;
    depois jsonb;
    linha jsonb;
    colunas json;
    operacao varchar(1);
    quem varchar := kalvo.kalvo_db_user();
    agora timestamptz(0) := now();
    sessao varchar := kalvo.kalvo_session_id();
BEGIN
    IF TG_OP = 'INSERT' THEN
        depois := to_jsonb(NEW); colunas := row_to_json(NEW); operacao := 'I';
    ELSIF TG_OP = 'UPDATE' THEN
        antes := to_jsonb(OLD); depois := to_jsonb(NEW); colunas := row_to_json(NEW); operacao := 'A';
    ELSE
        antes := to_jsonb(OLD); colunas := row_to_json(OLD); operacao := 'E';
    END IF;
    linha := coalesce(depois, antes);
    INSERT INTO kalvo_pec.destino_abate_historico
           (data_alteracao, usuario, sessao, nome_tabela, chave_registro, id_destino_abate, id_procedencia_par,
            operacao, nome_campo, valor_anterior, valor_novo)
    SELECT agora, quem, sessao, TG_ARGV[0],
           (linha ->> TG_ARGV[1])::numeric, (linha ->> TG_ARGV[2])::numeric,
           CASE WHEN TG_NARGS > 3 THEN (linha ->> TG_ARGV[3])::numeric END,
           operacao, upper(c.campo), v.anterior, v.novo
      FROM json_object_keys(colunas) WITH ORDINALITY AS c(campo, ordem)
     CROSS JOIN LATERAL (SELECT NULLIF(antes -> c.campo, 'null'::jsonb) AS a,
                                NULLIF(depois -> c.campo, 'null'::jsonb) AS d) j
     CROSS JOIN LATERAL (SELECT regexp_replace(j.a #>> '{}', '^(\d{4}-\d\d-\d\d)T(\d\d:\d\d:\d\d)$', '\1 \2') AS anterior,
                                regexp_replace(j.d #>> '{}', '^(\d{4}-\d\d-\d\d)T(\d\d:\d\d:\d\d)$', '\1 \2') AS novo) v
     WHERE c.campo <> 'versao_registro'
       AND j.a IS DISTINCT FROM j.d
     ORDER BY c.ordem;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER trg_destino_abate_historico
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.destino_abate FOR EACH ROW
    EXECUTE FUNCTION kalvo_pec.trg_destino_abate_historico('KALVO_PEC.DESTINO_ABATE', 'id_destino_abate', 'id_destino_abate');
CREATE OR REPLACE TRIGGER trg_destino_abate_proc_historico
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.destino_abate_procedencia FOR EACH ROW
    EXECUTE FUNCTION kalvo_pec.trg_destino_abate_historico('KALVO_PEC.DESTINO_ABATE_PROCEDENCIA',
                                                           'id_destino_abate_procedencia', 'id_destino_abate',
                                                           'id_destino_procedencia');
CREATE OR REPLACE TRIGGER trg_destino_abate_pais_historico
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.destino_abate_pais FOR EACH ROW
    EXECUTE FUNCTION kalvo_pec.trg_destino_abate_historico('KALVO_PEC.DESTINO_ABATE_PAIS', 'id_destino_abate_pais',
                                                           'id_destino_abate');
CREATE OR REPLACE TRIGGER trg_class_carcaca_historico
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.destino_abate_class_carcaca FOR EACH ROW
    EXECUTE FUNCTION kalvo_pec.trg_destino_abate_historico('KALVO_PEC.DESTINO_ABATE_CLASS_CARCACA',
                                                           'id_destino_abate_class_carcaca', 'id_destino_abate');
CREATE OR REPLACE TRIGGER trg_sigla_ident_historico
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.sigla_ident_rastreabilidade FOR EACH ROW
    EXECUTE FUNCTION kalvo_pec.trg_destino_abate_historico('KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE',
                                                           'id_sigla_ident_rastreabilidade', 'id_destino_procedencia');
