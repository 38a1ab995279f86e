-- Schema KALVO: objects shared by every module of the enterprise system.
-- Runs against kalvo.db on its own, so names carry no schema prefix.

-- Parameters the host leaves for the library (names beginning "*BDE*"); N_VALUE gives their order.
-- SESSAO is the database session that wrote the row: hosts and the library go through the view
-- KALVO_SESSION, which shows each session its own rows only (session.sql of each backend).
CREATE TABLE KALVO_SESSION_DADOS (
    SESSAO   VARCHAR(64) NOT NULL,
    NAME     VARCHAR(100) NOT NULL,
    C_VALUE  VARCHAR(4000),
    N_VALUE  NUMBER
);
CREATE INDEX IX_KALVO_SESSION_DADOS ON KALVO_SESSION_DADOS (SESSAO, NAME);

-- Change history of parameter tables. Filled by triggers of the watched tables, read by the
-- change-log windows; ID_PARAMETRO_LOG only keeps the insertion order of rows of the same second.
CREATE TABLE PARAMETRO_LOG (
    ID_PARAMETRO_LOG  INTEGER PRIMARY KEY,
    DATA_ALTERACAO    DATE NOT NULL,
    USUARIO           VARCHAR(30),
    NOME_TABELA       VARCHAR(100) NOT NULL,
    CHAVE_TABELA      VARCHAR(400),
    NOME_CAMPO        VARCHAR(100),
    VALOR_ANTERIOR    VARCHAR(4000),
    VALOR_ATUAL       VARCHAR(4000)
);
-- The change-log window compares SUBSTR(CHAVE_TABELA,24,LENGTH(CHAVE_TABELA)); this index is
-- written with the very same expression so the planner can use it for that lookup, and carries
-- the window's order (newest first, then by id) so the first rows come without sorting the rest.
CREATE INDEX IX_PARAMETRO_LOG_CHAVE
    ON PARAMETRO_LOG (NOME_TABELA, SUBSTR(CHAVE_TABELA,24,LENGTH(CHAVE_TABELA)), DATA_ALTERACAO, ID_PARAMETRO_LOG);
CREATE INDEX IX_PARAMETRO_LOG_DATA ON PARAMETRO_LOG (DATA_ALTERACAO);

-- What each database user may not do on the registry screens. 1 denies; 0, NULL or no row allows.
CREATE TABLE USUARIO_PERMISSAO (
    USUARIO    VARCHAR(30) NOT NULL COLLATE NOCASE,
    NO_INSERT  NUMBER,
    NO_UPDATE  NUMBER,
    NO_DELETE  NUMBER,
    CONSTRAINT PK_USUARIO_PERMISSAO PRIMARY KEY (USUARIO)
);

-- Database roles and how their passwords are checked. The password itself is never stored: only
-- a random salt and PBKDF2-HMAC-SHA256 of the password over it, with the iteration count it was
-- derived with, so a later count applies to new databases without locking out older ones.
CREATE TABLE KALVO_PAPEL (
    PAPEL       VARCHAR(30) NOT NULL COLLATE NOCASE,
    ALGORITMO   VARCHAR(30) NOT NULL,
    ITERACOES   NUMBER NOT NULL,
    SALT        BLOB NOT NULL,
    HASH_SENHA  BLOB NOT NULL,
    CONSTRAINT PK_KALVO_PAPEL PRIMARY KEY (PAPEL),
    CONSTRAINT CK_KALVO_PAPEL_ITERACOES CHECK (ITERACOES >= 1)
);
