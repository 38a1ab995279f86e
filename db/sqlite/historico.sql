-- Schema KALVO_PEC: the history of the registry's rows. Runs against kalvo_pec.db on its own, so
-- names carry no schema prefix; the triggers that fill it are created on every connection
-- (historico_triggers.sql). Only CREATE statements: it runs as it is on a database that already
-- holds data.
--
-- One row per changed column of a destination or origin (DESTINO_ABATE) or of one of its
-- satellites: pairs, countries, Chile rows, abbreviations. An insert or a delete writes one row per
-- column that holds a value. ID_DESTINO_ABATE is the destination or origin the changed row belongs
-- to; a pair belongs to its origin as well (ID_PROCEDENCIA_PAR). No key towards DESTINO_ABATE:
-- the history of a deleted row stays. ID_DESTINO_ABATE_HISTORICO keeps the order of the rows of
-- one second.
CREATE TABLE DESTINO_ABATE_HISTORICO (
    ID_DESTINO_ABATE_HISTORICO  INTEGER PRIMARY KEY,
    DATA_ALTERACAO              DATE NOT NULL,
    USUARIO                     VARCHAR(128),
    SESSAO                      VARCHAR(64),
    NOME_TABELA                 VARCHAR(100) NOT NULL,
    CHAVE_REGISTRO              NUMBER NOT NULL,
    ID_DESTINO_ABATE            NUMBER NOT NULL,
    ID_PROCEDENCIA_PAR          NUMBER,
    -- I: inclusion, A: change, E: deletion
    OPERACAO                    VARCHAR(1) NOT NULL,
    NOME_CAMPO                  VARCHAR(100) NOT NULL,
    VALOR_ANTERIOR              VARCHAR(4000),
    VALOR_NOVO                  VARCHAR(4000),
    CONSTRAINT CK_DESTINO_ABATE_HIST_OPERACAO CHECK (OPERACAO IN ('I', 'A', 'E'))
);
-- The history window reads one row's entries, newest first; a pair's origin finds them too.
-- Nothing else: every index is written at every save.
CREATE INDEX IX_DESTINO_ABATE_HIST_DESTINO ON DESTINO_ABATE_HISTORICO (ID_DESTINO_ABATE, DATA_ALTERACAO);
CREATE INDEX IX_DESTINO_ABATE_HIST_PAR ON DESTINO_ABATE_HISTORICO (ID_PROCEDENCIA_PAR)
    WHERE ID_PROCEDENCIA_PAR IS NOT NULL;
