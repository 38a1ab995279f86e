-- Schema KALVO_VEN: sales and shipping; the registry only reads the label layouts.

CREATE TABLE LAYOUT_EXP (
    ID_LAYOUT_EXP  NUMBER NOT NULL,
    DESCRICAO      VARCHAR(100) NOT NULL,
    ATIVO          NUMBER DEFAULT 1 NOT NULL,
    CONSTRAINT PK_LAYOUT_EXP PRIMARY KEY (ID_LAYOUT_EXP)
);
