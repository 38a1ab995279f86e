-- Sequences of the embedded database. This file (sequences.db) is never attached to a working
-- connection: it is changed only through a private connection that commits every step on its
-- own, so a number once handed out stays used even when the caller's transaction rolls back.
-- OWNER_TABLE/OWNER_COLUMN name the column each sequence feeds; a new database starts every
-- sequence above what its demo data already holds there.

CREATE TABLE SEQUENCES (
    NAME          VARCHAR(128) NOT NULL COLLATE NOCASE,
    LAST_VALUE    INTEGER DEFAULT 0 NOT NULL,
    INCREMENT_BY  INTEGER DEFAULT 1 NOT NULL,
    OWNER_TABLE   VARCHAR(128),
    OWNER_COLUMN  VARCHAR(128),
    CONSTRAINT PK_SEQUENCES PRIMARY KEY (NAME),
    CONSTRAINT CK_SEQUENCES_INCREMENT CHECK (INCREMENT_BY > 0)
);

INSERT INTO SEQUENCES (NAME, OWNER_TABLE, OWNER_COLUMN) VALUES
    ('kalvo_pec.sq_destino_abate', 'kalvo_pec.DESTINO_ABATE', 'ID_DESTINO_ABATE'),
    ('kalvo_pec.sq_destino_abate_procedencia', 'kalvo_pec.DESTINO_ABATE_PROCEDENCIA', 'ID_DESTINO_ABATE_PROCEDENCIA'),
    ('kalvo_pec.sq_sigla_ident_rastreabilidade', 'kalvo_pec.SIGLA_IDENT_RASTREABILIDADE', 'ID_SIGLA_IDENT_RASTREABILIDADE'),
    ('kalvo_pec.sq_destino_abate_pais', 'kalvo_pec.DESTINO_ABATE_PAIS', 'ID_DESTINO_ABATE_PAIS'),
    ('kalvo_pec.sq_destino_abate_class_carcaca', 'kalvo_pec.DESTINO_ABATE_CLASS_CARCACA', 'ID_DESTINO_ABATE_CLASS_CARCACA'),
    ('kalvo_fis.sq_lancamento_contabil', 'kalvo_fis.LANCAMENTO_CONTABIL', 'ID_LANCAMENTO'),
    ('kalvo_fis.sq_inconsistencia_contabil', 'kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE', 'ID_INCONSISTENCIA');
