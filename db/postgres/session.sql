-- Session parameters the host leaves for the library ("*BDE*" rows). Many workstations share the
-- server: each database session sees, writes and deletes only its own rows, through the view
-- kalvo.kalvo_session, which the library and the hosts use as if it were the table.

-- The session's identity: server process and its start time (a process id alone is reused).
CREATE FUNCTION kalvo.kalvo_session_id() RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT (pg_backend_pid()::text || '@' || extract(epoch FROM backend_start)::text)::varchar
      FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

ALTER TABLE kalvo.kalvo_session_dados ALTER COLUMN sessao SET DEFAULT kalvo.kalvo_session_id();

CREATE VIEW kalvo.kalvo_session AS
SELECT name, c_value, n_value
  FROM kalvo.kalvo_session_dados
 WHERE sessao = kalvo.kalvo_session_id();

-- The inconsistency report likewise: each session reads, writes and deletes its own rows only,
-- through the view kalvo_fis.inconsistencia_contabilizacao (a simple view: the server deletes
-- through it only the rows it shows, and an insert takes the session from the default).
ALTER TABLE kalvo_fis.inconsistencia_contabilizacao_dados ALTER COLUMN sessao SET DEFAULT kalvo.kalvo_session_id();

CREATE VIEW kalvo_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM kalvo_fis.inconsistencia_contabilizacao_dados
 WHERE sessao = kalvo.kalvo_session_id();
