-- The change log of the control-point abbreviations (kalvo.parametro_log), written by the database
-- alone: the trigger function runs as the schema's owner, and the library's role may only read the
-- log (db/postgres/rights.sql). Who is the server's own session user and when the server's clock
-- as an absolute time. Runs at the creation and again by the upgrades (it replaces what it
-- defines, and converts the times of an older log).

-- Written before version 7 as the writing session's wall time: read as the time of the server's
-- zone (the upgrading session keeps the server's TimeZone). Nothing to convert afterwards.
ALTER TABLE kalvo.parametro_log ALTER COLUMN data_alteracao TYPE timestamptz(0);

-- CHAVE_TABELA is 'ID_DESTINO_PROCEDENCIA=' (23 characters) followed by the origin's id as
-- integer text: the change-log window compares SUBSTR(CHAVE_TABELA,24,...) with that id.
CREATE OR REPLACE FUNCTION kalvo_pec.trg_sigla_ident_rastreab_log() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    origem numeric := CASE WHEN TG_OP = 'DELETE' THEN OLD.id_destino_procedencia ELSE NEW.id_destino_procedencia END;
    chave varchar := 'ID_DESTINO_PROCEDENCIA=' || CASE WHEN origem = trunc(origem) THEN trunc(origem)::bigint::text ELSE origem::text END;
    agora timestamptz(0) := now();
    quem varchar := kalvo.kalvo_db_user();
BEGIN
    INSERT INTO kalvo.parametro_log
           (data_alteracao, usuario, nome_tabela, chave_tabela, nome_campo, valor_anterior, valor_atual)
    SELECT agora, quem, 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE', chave, c.campo, c.anterior, c.atual
      FROM (VALUES
            (1, 'ID_SIGLA_IDENT_RASTREABILIDADE',
                CASE WHEN TG_OP <> 'INSERT' THEN OLD.id_sigla_ident_rastreabilidade::text END,
                CASE WHEN TG_OP <> 'DELETE' THEN NEW.id_sigla_ident_rastreabilidade::text END),
            (2, 'SIGLA',
                CASE WHEN TG_OP <> 'INSERT' THEN OLD.sigla::text END,
                CASE WHEN TG_OP <> 'DELETE' THEN NEW.sigla::text END),
            (3, 'IDENTIFICACAO_SIGLA',
                CASE WHEN TG_OP <> 'INSERT' THEN OLD.identificacao_sigla::text END,
                CASE WHEN TG_OP <> 'DELETE' THEN NEW.identificacao_sigla::text END),
            (4, 'ID_DESTINO_PROCEDENCIA',
                CASE WHEN TG_OP <> 'INSERT' THEN OLD.id_destino_procedencia::text END,
                CASE WHEN TG_OP <> 'DELETE' THEN NEW.id_destino_procedencia::text END)
           ) AS c(ordem, campo, anterior, atual)
     WHERE (TG_OP = 'INSERT' AND c.atual IS NOT NULL)
        OR (TG_OP = 'DELETE' AND c.anterior IS NOT NULL)
        OR (TG_OP = 'UPDATE' AND c.anterior IS DISTINCT FROM c.atual)
     ORDER BY c.ordem;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER trg_sigla_ident_rastreab_log
    AFTER INSERT OR UPDATE OR DELETE ON kalvo_pec.sigla_ident_rastreabilidade
    FOR EACH ROW EXECUTE FUNCTION kalvo_pec.trg_sigla_ident_rastreab_log();
