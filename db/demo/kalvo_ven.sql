-- Demo data of schema KALVO_VEN. Plain INSERT statements, loadable unchanged by any backend.

INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (1, 'Etiqueta Desossa - Mercado Interno', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (2, 'Etiqueta Desossa - União Europeia', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (3, 'Etiqueta Desossa - China', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (4, 'Etiqueta Caixa - Chile', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (5, 'Etiqueta Testeira Padrão', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (6, 'Etiqueta Auxiliar Ponto de Controle 1', 1);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (7, 'Etiqueta Desossa - Modelo 2015', 0);
INSERT INTO kalvo_ven.layout_exp (ID_LAYOUT_EXP, DESCRICAO, ATIVO)
VALUES (8, 'Layout de Teste (não usar)', 0);
