-- Demo data of schema KALVO_FIS. Plain INSERT statements with ISO dates, loadable unchanged by any
-- backend of the registry. The logo of company 1 is not here: it is written by the loader as a
-- binary parameter (see demo_data.cpp), the one value a portable INSERT cannot carry.

INSERT INTO kalvo_fis.empresa (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF)
VALUES (1, 'Frigorífico Kalvo Carnes S.A.', 'Kalvo Carnes', '12.345.678/0001-90', 'Campo Grande', 'MS');
INSERT INTO kalvo_fis.empresa (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF)
VALUES (2, 'Kalvo Alimentos Ltda - Filial Goiás', 'Kalvo Goiás', '12.345.678/0002-71', 'Mozarlândia', 'GO');

-- Countries, with the ISO 3166-1 numeric code as CODIGO_PAIS.
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (1, 76, 'Brasil', 'BR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (2, 32, 'Argentina', 'AR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (3, 152, 'Chile', 'CL');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (4, 156, 'China', 'CN');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (5, 840, 'Estados Unidos', 'US');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (6, 276, 'Alemanha', 'DE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (7, 380, 'Itália', 'IT');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (8, 528, 'Países Baixos (Holanda)', 'NL');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (9, 826, 'Reino Unido', 'GB');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (10, 250, 'França', 'FR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (11, 724, 'Espanha', 'ES');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (12, 620, 'Portugal', 'PT');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (13, 643, 'Rússia', 'RU');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (14, 344, 'Hong Kong', 'HK');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (15, 392, 'Japão', 'JP');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (16, 410, 'Coreia do Sul', 'KR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (17, 682, 'Arábia Saudita', 'SA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (18, 818, 'Egito', 'EG');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (19, 376, 'Israel', 'IL');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (20, 364, 'Irã', 'IR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (21, 862, 'Venezuela', 'VE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (22, 858, 'Uruguai', 'UY');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (23, 600, 'Paraguai', 'PY');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (24, 68, 'Bolívia', 'BO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (25, 604, 'Peru', 'PE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (26, 170, 'Colômbia', 'CO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (27, 218, 'Equador', 'EC');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (28, 484, 'México', 'MX');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (29, 124, 'Canadá', 'CA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (30, 608, 'Filipinas', 'PH');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (31, 702, 'Singapura', 'SG');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (32, 784, 'Emirados Árabes Unidos', 'AE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (33, 414, 'Kuwait', 'KW');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (34, 634, 'Catar', 'QA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (35, 400, 'Jordânia', 'JO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (36, 422, 'Líbano', 'LB');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (37, 12, 'Argélia', 'DZ');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (38, 504, 'Marrocos', 'MA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (39, 788, 'Tunísia', 'TN');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (40, 24, 'Angola', 'AO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (41, 710, 'África do Sul', 'ZA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (42, 566, 'Nigéria', 'NG');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (43, 356, 'Índia', 'IN');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (44, 360, 'Indonésia', 'ID');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (45, 764, 'Tailândia', 'TH');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (46, 704, 'Vietnã', 'VN');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (47, 458, 'Malásia', 'MY');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (48, 36, 'Austrália', 'AU');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (49, 554, 'Nova Zelândia', 'NZ');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (50, 756, 'Suíça', 'CH');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (51, 752, 'Suécia', 'SE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (52, 578, 'Noruega', 'NO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (53, 208, 'Dinamarca', 'DK');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (54, 56, 'Bélgica', 'BE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (55, 372, 'Irlanda', 'IE');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (56, 40, 'Áustria', 'AT');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (57, 300, 'Grécia', 'GR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (58, 616, 'Polônia', 'PL');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (59, 792, 'Turquia', 'TR');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (60, 804, 'Ucrânia', 'UA');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (61, 192, 'Cuba', 'CU');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (62, 158, 'Taiwan', 'TW');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (63, 512, 'Omã', 'OM');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (64, 48, 'Bahrein', 'BH');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (65, 368, 'Iraque', 'IQ');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (66, 446, 'Macau', 'MO');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (67, 132, 'Cabo Verde', 'CV');
INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO, SIGLA_ISO)
VALUES (68, 508, 'Moçambique', 'MZ');

-- Inconsistencies of the accounting posting not yet shown to anyone (PROCESSADO = 0).
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (1, 1, '2024-04-02 00:00:00', 18342, 'Nota Fiscal de Entrada', '000045871', 'Conta contábil não parametrizada para o CFOP 1101 (compra de gado para abate).', 0);
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (2, 1, '2024-04-02 00:00:00', 18343, 'Nota Fiscal de Entrada', '000045872', 'Centro de custo inativo: 3.01.002 - Abate.', 0);
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (3, 1, '2024-04-03 00:00:00', 18401, 'Nota Fiscal de Saída', '000102334', 'Histórico padrão 215 não cadastrado para a empresa.', 0);
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (4, 1, '2024-04-03 00:00:00', 18402, 'Romaneio de Abate', 'R-2024-0412', 'Valor do débito (R$ 184.230,55) diferente do valor do crédito (R$ 184.203,55) no lote contábil.', 0);
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (5, 2, '2024-04-03 00:00:00', 9021, 'Nota Fiscal de Saída', '000008812', 'Período contábil de 03/2024 encerrado; lançamento fora do período aberto.', 0);
INSERT INTO kalvo_fis.inconsistencia_contabil_pendente (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO)
VALUES (6, 1, '2024-03-28 00:00:00', 18120, 'Nota Fiscal de Entrada', '000045790', 'Conta contábil não parametrizada para o CFOP 1101 (compra de gado para abate).', 1);
