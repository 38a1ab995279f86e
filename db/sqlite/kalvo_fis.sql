-- Schema KALVO_FIS: companies, countries and the accounting posting.

CREATE TABLE EMPRESA (
    CODIGO_EMPRESA  NUMBER NOT NULL,
    RAZAO_SOCIAL    VARCHAR(100) NOT NULL,
    NOME_FANTASIA   VARCHAR(60),
    CNPJ            VARCHAR(18),
    CIDADE          VARCHAR(60),
    UF              VARCHAR(2),
    LOGOTIPO        BLOB,
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

CREATE TABLE PAIS (
    ID_PAIS      NUMBER NOT NULL,
    CODIGO_PAIS  NUMBER NOT NULL,
    DESCRICAO    VARCHAR(60) NOT NULL,
    SIGLA_ISO    VARCHAR(2),
    CONSTRAINT PK_PAIS PRIMARY KEY (ID_PAIS)
);
CREATE INDEX IX_PAIS_CODIGO ON PAIS (CODIGO_PAIS);
CREATE INDEX IX_PAIS_DESCRICAO ON PAIS (DESCRICAO);

-- Inconsistencies found while posting documents, waiting for someone to look at them.
-- PROCESSADO = 1 once the user has been shown them (PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA).
CREATE TABLE INCONSISTENCIA_CONTABIL_PENDENTE (
    ID_INCONSISTENCIA  NUMBER NOT NULL,
    CODIGO_EMPRESA     NUMBER NOT NULL,
    DATA               DATE NOT NULL,
    CHAVE              NUMBER,
    ESPECIE            VARCHAR(60),
    DOCUMENTO          VARCHAR(30),
    DESCRICAO_ERRO     CLOB,
    PROCESSADO         NUMBER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_INCONSISTENCIA_CONTABIL_PEND PRIMARY KEY (ID_INCONSISTENCIA)
);
CREATE INDEX IX_INCONSIST_PEND_EMPRESA ON INCONSISTENCIA_CONTABIL_PENDENTE (PROCESSADO, CODIGO_EMPRESA);

-- What the inconsistency report shows: filled by PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA,
-- emptied by the error handling after the report was shown. Each database session has its own
-- report: SESSAO is the session that wrote the row (kalvo_session_id()), and everybody reads and
-- deletes through the view INCONSISTENCIA_CONTABILIZACAO, which shows a session its own rows only
-- (kalvo_fis_session.sql on the embedded database, postgres/session.sql on the server).
-- ID_INCONSISTENCIA is the pending row it was copied from, which ZERA_INCONSISTENCIA marks as seen.
CREATE TABLE INCONSISTENCIA_CONTABILIZACAO_DADOS (
    SESSAO             VARCHAR(64) NOT NULL,
    ID_INCONSISTENCIA  NUMBER,
    CODIGO_EMPRESA     NUMBER,
    DATA               DATE,
    CHAVE              NUMBER,
    ESPECIE            VARCHAR(60),
    DOCUMENTO          VARCHAR(30),
    DESCRICAO_ERRO     CLOB
);
CREATE INDEX IX_INCONSIST_CONTAB_SESSAO ON INCONSISTENCIA_CONTABILIZACAO_DADOS (SESSAO, DATA, ESPECIE);

-- Accounting postings. A posting is refused while the company has inconsistencies nobody has
-- seen yet; the message carries CTB_ONLINE so the client knows to show the inconsistency report.
CREATE TABLE LANCAMENTO_CONTABIL (
    ID_LANCAMENTO   NUMBER NOT NULL,
    CODIGO_EMPRESA  NUMBER NOT NULL,
    DATA            DATE NOT NULL,
    CHAVE           NUMBER,
    ESPECIE         VARCHAR(60),
    DOCUMENTO       VARCHAR(30),
    CONTA_DEBITO    VARCHAR(20),
    CONTA_CREDITO   VARCHAR(20),
    VALOR           NUMBER,
    HISTORICO       VARCHAR(200),
    CONSTRAINT PK_LANCAMENTO_CONTABIL PRIMARY KEY (ID_LANCAMENTO)
);
CREATE INDEX IX_LANCAMENTO_CONTABIL_EMPRESA ON LANCAMENTO_CONTABIL (CODIGO_EMPRESA, DATA);

CREATE TRIGGER TRG_LANCAMENTO_CONTABIL_CTB
BEFORE INSERT ON LANCAMENTO_CONTABIL
WHEN EXISTS (SELECT 1
               FROM INCONSISTENCIA_CONTABIL_PENDENTE P
              WHERE P.PROCESSADO = 0
                AND P.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA)
BEGIN
    SELECT RAISE(ABORT, 'CTB_ONLINE: existem inconsistências na contabilização on-line da empresa; o lançamento não foi gravado.');
END;
