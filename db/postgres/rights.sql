-- What the library's role kalvo_user may do on the server: exactly what the library's own
-- statements need, and nothing for anybody else (PUBLIC). Runs after every creation and upgrade,
-- as the schemas' owner, so it states the whole of it: first everything is taken away, then each
-- object gets what the screens do with it. The README's table "Rights on the server" is this file
-- in words; keep the two together.
--
-- The change logs (kalvo.parametro_log, kalvo_pec.destino_abate_historico) are read only: the
-- database writes them itself, through trigger functions that run as the owner. Who may do what
-- on the screens (kalvo.usuario_permissao) is the administrator's: the library reads it only.

DO $$
DECLARE
    esquemas text := 'kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis';
    funcao regprocedure;
BEGIN
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %s FROM PUBLIC, kalvo_user', esquemas);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %s FROM PUBLIC, kalvo_user', esquemas);
    EXECUTE format('REVOKE ALL ON SCHEMA %s FROM PUBLIC, kalvo_user', esquemas);
    -- Our own functions (an extension's keep what the extension gave them).
    FOR funcao IN
        SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
         WHERE n.nspname IN ('kalvo', 'kalvo_pec', 'kalvo_pcp', 'kalvo_ven', 'kalvo_fis')
           AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                                                       AND d.deptype = 'e')
    LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, kalvo_user', funcao);
    END LOOP;
END $$;

GRANT USAGE ON SCHEMA kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis TO kalvo_user;

-- Read only: what the screens look up, the rights, the logs, the version and the message rules.
GRANT SELECT ON
    kalvo.usuario_permissao, kalvo.parametro_log, kalvo.versao_esquema, kalvo.erro_mensagem_regra,
    kalvo_fis.empresa, kalvo_fis.pais,
    kalvo_pcp.setor_industria, kalvo_pcp.motivo_bloqueio,
    kalvo_ven.layout_exp,
    kalvo_pec.motivo_desclassificacao, kalvo_pec.idade, kalvo_pec.qualidade_carcaca, kalvo_pec.parametros,
    kalvo_pec.v_sigla_ident_rastreabilidade, kalvo_pec.destino_abate_historico
    TO kalvo_user;

-- The registry itself.
GRANT SELECT, INSERT, UPDATE, DELETE ON
    kalvo_pec.destino_abate, kalvo_pec.destino_abate_procedencia, kalvo_pec.sigla_ident_rastreabilidade,
    kalvo_pec.destino_abate_class_carcaca
    TO kalvo_user;
-- A country is linked or unlinked, never changed.
GRANT SELECT, INSERT, DELETE ON kalvo_pec.destino_abate_pais TO kalvo_user;
GRANT USAGE ON SEQUENCE
    kalvo_pec.sq_destino_abate, kalvo_pec.sq_destino_abate_procedencia, kalvo_pec.sq_sigla_ident_rastreabilidade,
    kalvo_pec.sq_destino_abate_pais, kalvo_pec.sq_destino_abate_class_carcaca
    TO kalvo_user;

-- The session's own rows, through the views that show only them (the tables behind are the owner's).
GRANT SELECT, INSERT, DELETE ON kalvo.kalvo_session TO kalvo_user;
GRANT SELECT, DELETE ON kalvo_fis.inconsistencia_contabilizacao TO kalvo_user;

-- The services the library calls. Not granted: kalvo_store_role (the owner stores the role's
-- password) and the trigger functions.
GRANT EXECUTE ON FUNCTION
    kalvo.kalvo_set_role(varchar, varchar), kalvo.kalvo_session_role(), kalvo.kalvo_session_id(),
    kalvo.kalvo_db_user(), kalvo.pkg_kalvo_set_empresa(numeric), kalvo.pkg_kalvo_get_empresa(),
    kalvo.pkg_kalvo_get_no_insert(), kalvo.pkg_kalvo_get_no_update(), kalvo.pkg_kalvo_get_no_delete(),
    kalvo.set_nls_parameters(), kalvo.converte_numero_em_horas(numeric),
    kalvo.pkg_inconsistencia_contabil_grava_inconsistencia(), kalvo.pkg_inconsistencia_contabil_zera_inconsistencia(),
    kalvo.pkg_erro_mensagem_erro(text), kalvo.erro_mensagem_limpa(text)
    TO kalvo_user;
