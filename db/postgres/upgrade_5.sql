-- Version 4 to 5 on the server: each session has its own accounting-inconsistency report. The
-- report table becomes inconsistencia_contabilizacao_dados, keyed by session, behind a view of the
-- old name; the two services work on the session's rows only. Rows written before the upgrade
-- belong to no session that exists now: they are kept under the session 'ATUALIZACAO', which no
-- session ever has, so no report shows them again.

CREATE TABLE kalvo_fis.inconsistencia_contabilizacao_dados (
    sessao             VARCHAR(64) NOT NULL,
    id_inconsistencia  NUMERIC,
    codigo_empresa     NUMERIC,
    data               TIMESTAMP(0),
    chave              NUMERIC,
    especie            VARCHAR(60),
    documento          VARCHAR(30),
    descricao_erro     TEXT
);
INSERT INTO kalvo_fis.inconsistencia_contabilizacao_dados
       (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
SELECT 'ATUALIZACAO', codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM kalvo_fis.inconsistencia_contabilizacao;
DROP TABLE kalvo_fis.inconsistencia_contabilizacao;
CREATE INDEX ix_inconsist_contab_sessao ON kalvo_fis.inconsistencia_contabilizacao_dados (sessao, data, especie);
ALTER TABLE kalvo_fis.inconsistencia_contabilizacao_dados ALTER COLUMN sessao SET DEFAULT kalvo.kalvo_session_id();

CREATE VIEW kalvo_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM kalvo_fis.inconsistencia_contabilizacao_dados
 WHERE sessao = kalvo.kalvo_session_id();

GRANT SELECT, INSERT, UPDATE, DELETE ON kalvo_fis.inconsistencia_contabilizacao_dados,
    kalvo_fis.inconsistencia_contabilizacao TO kalvo_user;

CREATE OR REPLACE FUNCTION kalvo.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    empresa numeric := kalvo.pkg_kalvo_get_empresa();
    sessao_atual varchar := kalvo.kalvo_session_id();
    copied integer;
BEGIN
    DELETE FROM kalvo_fis.inconsistencia_contabilizacao_dados WHERE sessao = sessao_atual;
    INSERT INTO kalvo_fis.inconsistencia_contabilizacao_dados
           (sessao, id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT sessao_atual, id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM kalvo_fis.inconsistencia_contabil_pendente
     WHERE processado = 0 AND (empresa IS NULL OR codigo_empresa = empresa)
     ORDER BY data, id_inconsistencia;
    GET DIAGNOSTICS copied = ROW_COUNT;
    RETURN copied;
END $$;

CREATE OR REPLACE FUNCTION kalvo.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    marked integer;
BEGIN
    UPDATE kalvo_fis.inconsistencia_contabil_pendente SET processado = 1
     WHERE processado = 0
       AND id_inconsistencia IN (SELECT id_inconsistencia FROM kalvo_fis.inconsistencia_contabilizacao_dados
                                  WHERE sessao = kalvo.kalvo_session_id());
    GET DIAGNOSTICS marked = ROW_COUNT;
    RETURN marked;
END $$;
