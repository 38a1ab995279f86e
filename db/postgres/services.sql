-- Stored services of the enterprise database on PostgreSQL, with the behaviour the embedded
-- database gives them as C++ functions. Runs after the tables (translated from the common table
-- scripts) exist, in the same transaction. Functions live in schema KALVO, first on the search_path
-- every session of the library sets for itself, so the library calls them without a schema. What
-- the library's role may run is granted in rights.sql.

CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA kalvo;

-- Current company of the session. A session setting, so it belongs to this connection only and
-- goes with it; an empty setting means none.
CREATE FUNCTION kalvo.pkg_kalvo_set_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('kalvo.empresa', COALESCE(p_empresa::text, ''), false);
    RETURN p_empresa;
END $$;

CREATE FUNCTION kalvo.pkg_kalvo_get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT NULLIF(current_setting('kalvo.empresa', true), '')::numeric
$$;

-- The database user as the enterprise system names it: the login user, in upper case. Switching
-- to the library's role does not change who is working (SESSION_USER, not CURRENT_USER).
CREATE FUNCTION kalvo.kalvo_db_user() RETURNS varchar
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text)::varchar $$;

-- Denials of the connection's user; NULL without a row (which the screens take as allowed).
CREATE FUNCTION kalvo.pkg_kalvo_get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_insert FROM kalvo.usuario_permissao WHERE upper(usuario) = kalvo.kalvo_db_user()
$$;
CREATE FUNCTION kalvo.pkg_kalvo_get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_update FROM kalvo.usuario_permissao WHERE upper(usuario) = kalvo.kalvo_db_user()
$$;
CREATE FUNCTION kalvo.pkg_kalvo_get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_delete FROM kalvo.usuario_permissao WHERE upper(usuario) = kalvo.kalvo_db_user()
$$;

-- Dates travel as timestamps and numbers as numerics through the driver: the session formats
-- only matter to text conversions done by the server, which then read day/month/year.
CREATE FUNCTION kalvo.set_nls_parameters() RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    RETURN 0;
END $$;

-- A number of days as hours and minutes, "HH:MM" (at least two digits of hours), negative with
-- a leading minus; NULL stays NULL.
CREATE FUNCTION kalvo.converte_numero_em_horas(p_dias numeric) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    total bigint;
BEGIN
    IF p_dias IS NULL THEN
        RETURN NULL;
    END IF;
    IF abs(p_dias) * 1440 > 9.0e15 THEN
        RAISE EXCEPTION 'converte_numero_em_horas: valor fora do intervalo';
    END IF;
    total := round(abs(p_dias) * 1440);
    RETURN (CASE WHEN p_dias < 0 AND total > 0 THEN '-' ELSE '' END)
           || lpad((total / 60)::text, greatest(2, length((total / 60)::text)), '0')
           || ':' || lpad((total % 60)::text, 2, '0');
END $$;

-- Accounting posting: the inconsistencies of the current company (of every company when none is
-- current) that nobody has seen yet become this session's report, replacing what it held; other
-- sessions' reports stay as they are. Answers the number of rows copied. Runs as the schema's
-- owner, like the next one: the library's role reaches the pending rows and the reports only
-- through these two and its session's view.
CREATE FUNCTION kalvo.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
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

-- Marks as seen what this session's report holds, and nothing else: an inconsistency found after
-- the report was made, or shown only on another workstation, still waits. Answers the number of
-- rows marked.
CREATE FUNCTION kalvo.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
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

CREATE FUNCTION kalvo_fis.trg_lancamento_contabil_ctb() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM kalvo_fis.inconsistencia_contabil_pendente p
                WHERE p.processado = 0 AND p.codigo_empresa = NEW.codigo_empresa) THEN
        RAISE EXCEPTION 'CTB_ONLINE: existem inconsistências na contabilização on-line da empresa; o lançamento não foi gravado.';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER trg_lancamento_contabil_ctb BEFORE INSERT ON kalvo_fis.lancamento_contabil
    FOR EACH ROW EXECUTE FUNCTION kalvo_fis.trg_lancamento_contabil_ctb();

-- Database roles. The password is kept only as a bcrypt hash; kalvo_set_role() answers whether
-- the password is right, and the client then switches with SET ROLE (which PostgreSQL allows only
-- to members of the role: membership is what grants, the password is the installation's check).
-- SECURITY DEFINER so that nobody needs to read the hashes themselves.
CREATE FUNCTION kalvo.kalvo_store_role(p_papel varchar, p_senha varchar) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    IF p_senha IS NULL OR p_senha = '' THEN
        RAISE EXCEPTION 'kalvo_store_role: a senha do papel não pode ser vazia';
    END IF;
    DELETE FROM kalvo.kalvo_papel WHERE upper(papel) = upper(p_papel);
    INSERT INTO kalvo.kalvo_papel (papel, algoritmo, iteracoes, salt, hash_senha)
    VALUES (upper(p_papel), 'BCRYPT', 10, ''::bytea,
            convert_to(kalvo.crypt(p_senha, kalvo.gen_salt('bf', 10)), 'UTF8'));
    RETURN 1;
END $$;

CREATE FUNCTION kalvo.kalvo_set_role(p_papel varchar, p_senha varchar) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = kalvo, pg_temp AS $$
DECLARE
    stored varchar;
BEGIN
    IF p_papel IS NULL OR p_papel = '' THEN
        RAISE EXCEPTION 'kalvo_set_role: o nome do papel não foi informado';
    END IF;
    SELECT convert_from(hash_senha, 'UTF8') INTO stored
      FROM kalvo.kalvo_papel WHERE upper(papel) = upper(p_papel) AND algoritmo = 'BCRYPT';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O papel % não existe neste banco de dados', upper(p_papel);
    END IF;
    IF p_senha IS NULL OR kalvo.crypt(p_senha, stored) <> stored THEN
        RAISE EXCEPTION 'Senha inválida para o papel %', upper(p_papel);
    END IF;
    RETURN 1;
END $$;
REVOKE ALL ON kalvo.kalvo_papel FROM PUBLIC;
REVOKE ALL ON FUNCTION kalvo.kalvo_store_role(varchar, varchar) FROM PUBLIC;

CREATE FUNCTION kalvo.kalvo_session_role() RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN current_user = session_user THEN NULL ELSE upper(current_user::text)::varchar END
$$;

-- Row versions of the registry's tables (see the embedded schema): a change moves the version on
-- unless the writer set the next one itself.
CREATE FUNCTION kalvo.trg_versao_registro() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.versao_registro IS NOT DISTINCT FROM OLD.versao_registro THEN
        NEW.versao_registro := OLD.versao_registro + 1;
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER trg_destino_abate_versao BEFORE UPDATE ON kalvo_pec.destino_abate
    FOR EACH ROW EXECUTE FUNCTION kalvo.trg_versao_registro();
CREATE TRIGGER trg_destino_abate_proc_versao BEFORE UPDATE ON kalvo_pec.destino_abate_procedencia
    FOR EACH ROW EXECUTE FUNCTION kalvo.trg_versao_registro();
CREATE TRIGGER trg_sigla_ident_versao BEFORE UPDATE ON kalvo_pec.sigla_ident_rastreabilidade
    FOR EACH ROW EXECUTE FUNCTION kalvo.trg_versao_registro();
CREATE TRIGGER trg_class_carcaca_versao BEFORE UPDATE ON kalvo_pec.destino_abate_class_carcaca
    FOR EACH ROW EXECUTE FUNCTION kalvo.trg_versao_registro();
