-- Demo data of schema KALVO_PCP. Plain INSERT statements, loadable unchanged by any backend.

INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (1, 10, 'Abate', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (2, 20, 'Desossa', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (3, 30, 'Miúdos e Triparia', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (4, 40, 'Expedição', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (5, 50, 'Câmaras Frias', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (6, 60, 'Garantia da Qualidade', 1);
INSERT INTO kalvo_pcp.setor_industria (ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO)
VALUES (7, 70, 'Graxaria (desativada)', 0);

-- TIPO: B = bloqueio de produção, D = devolução de cliente, R = reprocesso.
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (1, 1, 'Aguardando análise laboratorial', 'B', 1);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (2, 2, 'Suspeita de resíduo de medicamento veterinário', 'B', 1);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (3, 3, 'Temperatura fora do padrão', 'B', 1);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (4, 4, 'Aguardando liberação do SIF', 'B', 1);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (5, 5, 'Embalagem danificada (bloqueio antigo)', 'B', 0);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (6, 6, 'Devolução de cliente', 'D', 1);
INSERT INTO kalvo_pcp.motivo_bloqueio (ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO)
VALUES (7, 7, 'Reprocesso de etiqueta', 'R', 1);
