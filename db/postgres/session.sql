-- Session parameters the host leaves for the library ("*BDE*" rows). Many workstations share the
-- server: each database session sees, writes and deletes only its own rows, through the view
-- kalvo.kalvo_session, which the library and the hosts use as if it were the table. Runs at the
-- creation and again by the upgrades (it only replaces what it defines).

-- The session's identity: its server process and the moment it was first asked for (a process id
-- alone is reused). Kept for the rest of the session in a temporary table that the schema's owner
-- creates, so the session's login can neither write nor replace it: a setting, or a table of the
-- login's own, would let it name any session it likes. The server's statistics cannot give the
-- start of the session instead: a session that switched to kalvo_user may not read its own.
CREATE OR REPLACE FUNCTION kalvo.kalvo_session_id() RETURNS varchar
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    guardada regclass := to_regclass('pg_temp.kalvo_sessao');
    sessao varchar;
BEGIN
    IF guardada IS NULL THEN
        sessao := pg_backend_pid()::text || '@' || extract(epoch FROM clock_timestamp())::text;
        CREATE TEMPORARY TABLE kalvo_sessao (sessao varchar(64) NOT NULL);
        INSERT INTO pg_temp.kalvo_sessao (sessao) VALUES (sessao);
        RETURN sessao;
    END IF;
    IF (SELECT relowner FROM pg_class WHERE oid = guardada) <> current_user::regrole::oid THEN
        RAISE EXCEPTION 'pg_temp.kalvo_sessao não foi criada pelo sistema: a sessão não pode ser identificada'
            USING ERRCODE = '42501';
    END IF;
    SELECT s.sessao INTO sessao FROM pg_temp.kalvo_sessao s;
    RETURN sessao;
END $$;

ALTER TABLE kalvo.kalvo_session_dados ALTER COLUMN sessao SET DEFAULT kalvo.kalvo_session_id();

-- The identity is asked once per statement (a sub-select), so the index on the session serves.
CREATE OR REPLACE VIEW kalvo.kalvo_session AS
SELECT name, c_value, n_value
  FROM kalvo.kalvo_session_dados
 WHERE sessao = (SELECT kalvo.kalvo_session_id());

-- The inconsistency report likewise: each session reads, writes and deletes its own rows only,
-- through the view kalvo_fis.inconsistencia_contabilizacao (a simple view: the server deletes
-- through it only the rows it shows, and an insert takes the session from the default).
ALTER TABLE kalvo_fis.inconsistencia_contabilizacao_dados ALTER COLUMN sessao SET DEFAULT kalvo.kalvo_session_id();

CREATE OR REPLACE VIEW kalvo_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM kalvo_fis.inconsistencia_contabilizacao_dados
 WHERE sessao = (SELECT kalvo.kalvo_session_id());
