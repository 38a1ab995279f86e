-- Version 3 to 4 on the server: row versions kept by the database on the registry's tables, one
-- row per pair / abbreviation / country link, every child row keyed to its destination or origin
-- with ON DELETE CASCADE, and the users' words for the refusals of the new keys. Runs inside the
-- upgrade's transaction; rows the new keys would refuse were set aside before.

ALTER TABLE kalvo_pec.destino_abate ADD COLUMN versao_registro integer DEFAULT 1 NOT NULL;
ALTER TABLE kalvo_pec.destino_abate_procedencia ADD COLUMN versao_registro integer DEFAULT 1 NOT NULL;
ALTER TABLE kalvo_pec.sigla_ident_rastreabilidade ADD COLUMN versao_registro integer DEFAULT 1 NOT NULL;
ALTER TABLE kalvo_pec.destino_abate_class_carcaca ADD COLUMN versao_registro integer DEFAULT 1 NOT NULL;

-- The unique keys take over the indexes that served the same columns.
ALTER TABLE kalvo_pec.destino_abate_procedencia DROP CONSTRAINT fk_destino_abate_proc_destino;
DROP INDEX kalvo_pec.ix_destino_abate_proc_destino;
ALTER TABLE kalvo_pec.destino_abate_procedencia
    ADD CONSTRAINT uk_destino_abate_proc_par UNIQUE (id_destino_abate, id_destino_procedencia),
    ADD CONSTRAINT fk_destino_abate_proc_destino FOREIGN KEY (id_destino_abate)
        REFERENCES kalvo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    ADD CONSTRAINT fk_destino_abate_proc_origem FOREIGN KEY (id_destino_procedencia)
        REFERENCES kalvo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED;

DROP INDEX kalvo_pec.ix_sigla_ident_rastreab_origem;
ALTER TABLE kalvo_pec.sigla_ident_rastreabilidade
    ADD CONSTRAINT uk_sigla_ident_rastreab_sigla UNIQUE (id_destino_procedencia, sigla),
    ADD CONSTRAINT fk_sigla_ident_rastreab_origem FOREIGN KEY (id_destino_procedencia)
        REFERENCES kalvo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE;

DROP INDEX kalvo_pec.ix_destino_abate_pais_destino;
ALTER TABLE kalvo_pec.destino_abate_pais
    ADD CONSTRAINT uk_destino_abate_pais UNIQUE (id_destino_abate, id_pais),
    ADD CONSTRAINT fk_destino_abate_pais_destino FOREIGN KEY (id_destino_abate)
        REFERENCES kalvo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE;

ALTER TABLE kalvo_pec.destino_abate_class_carcaca
    ADD CONSTRAINT fk_class_carcaca_origem FOREIGN KEY (id_destino_abate)
        REFERENCES kalvo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE;

CREATE OR REPLACE VIEW kalvo_pec.v_sigla_ident_rastreabilidade AS
SELECT s.id_sigla_ident_rastreabilidade,
       s.sigla,
       t.descricao AS descricao_sigla,
       s.identificacao_sigla,
       s.id_destino_procedencia,
       s.versao_registro
  FROM kalvo_pec.sigla_ident_rastreabilidade s
  LEFT JOIN kalvo_pec.sigla_rastreabilidade t ON t.sigla = s.sigla;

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

INSERT INTO kalvo.erro_mensagem_regra (ordem, padrao, texto) VALUES
(6, $r$UNIQUE constraint failed:\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_PROCEDENCIA\s*$|unique constraint\s+"uk_destino_abate_proc_par"$r$, 'Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma habilitação. Abra o registro novamente para ver o que está gravado.'),
(7, $r$UNIQUE constraint failed:\s*SIGLA_IDENT_RASTREABILIDADE\.ID_DESTINO_PROCEDENCIA\s*,\s*SIGLA_IDENT_RASTREABILIDADE\.SIGLA\s*$|unique constraint\s+"uk_sigla_ident_rastreab_sigla"$r$, 'Esta sigla de ponto de controle já existe para a procedência.'),
(8, $r$UNIQUE constraint failed:\s*DESTINO_ABATE_PAIS\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PAIS\.ID_PAIS\s*$|unique constraint\s+"uk_destino_abate_pais"$r$, 'Este país já está vinculado ao destino.');
UPDATE kalvo.erro_mensagem_regra
   SET padrao = $r$FOREIGN KEY constraint failed|insert or update on table\s+"[^"]+"\s+violates foreign key constraint\s+"fk_(?:destino_abate_proc_destino|destino_abate_proc_origem|sigla_ident_rastreab_origem|destino_abate_pais_destino|class_carcaca_origem)"$r$,
       texto = 'O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação de trabalho, ou ainda não foi salvo).'
 WHERE ordem = 30;
