-- The user's text for a technical database message: kalvo.pkg_erro_mensagem_erro, the same
-- answers the embedded database's function gives (a test holds the two side by side). Rules are
-- rows: the first pattern (case-insensitive) that matches the cleaned message gives the text, in
-- which {n} stands for group n in upper case (a name) and {rn} for group n as written (a value).

CREATE TABLE kalvo.erro_mensagem_regra (
    ordem   integer PRIMARY KEY,
    padrao  text NOT NULL,
    texto   text NOT NULL
);

INSERT INTO kalvo.erro_mensagem_regra (ordem, padrao, texto) VALUES
(5, $r$UNIQUE constraint failed:\s*DESTINO_ABATE\.CLASSIFICACAO_RASTREABILIDADE\s*$|unique constraint\s+"ux_destino_abate_classif_ativa"$r$, 'Atenção! Já possui uma Procedencia ativa com a mesma classificação.'),
(6, $r$UNIQUE constraint failed:\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_PROCEDENCIA\s*$|unique constraint\s+"uk_destino_abate_proc_par"$r$, 'Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma habilitação. Abra o registro novamente para ver o que está gravado.'),
(7, $r$UNIQUE constraint failed:\s*SIGLA_IDENT_RASTREABILIDADE\.ID_DESTINO_PROCEDENCIA\s*,\s*SIGLA_IDENT_RASTREABILIDADE\.SIGLA\s*$|unique constraint\s+"uk_sigla_ident_rastreab_sigla"$r$, 'Esta sigla de ponto de controle já existe para a procedência.'),
(8, $r$UNIQUE constraint failed:\s*DESTINO_ABATE_PAIS\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PAIS\.ID_PAIS\s*$|unique constraint\s+"uk_destino_abate_pais"$r$, 'Este país já está vinculado ao destino.'),
(10, $r$UNIQUE constraint failed:\s*index\s+'([^']+)'$r$, 'Registro duplicado: já existe um registro com os mesmos valores (índice {1}).'),
(11, $r$UNIQUE constraint failed:\s*[\w$#]+\.([\w$#]+)\s*$$r$, 'Registro duplicado: já existe um registro com o mesmo valor no campo {1} da tabela {t}.'),
(13, $r$duplicate key value violates unique constraint\s+"([^"]+)".*Key\s+\((.+?)\)=\((.*?)\)\s+already exists$r$, 'Registro duplicado: já existe um registro com {2} = {r3} (restrição {1}).'),
(14, $r$duplicate key value violates unique constraint\s+"([^"]+)"$r$, 'Registro duplicado: já existe um registro com os mesmos valores (restrição {1}).'),
(20, $r$NOT NULL constraint failed:\s*([\w$#]+)\.([\w$#]+)$r$, 'O campo {2} da tabela {1} é de preenchimento obrigatório.'),
(21, $r$null value in column\s+"([^"]+)"\s+of relation\s+"([^"]+)"\s+violates not-null constraint$r$, 'O campo {1} da tabela {2} é de preenchimento obrigatório.'),
(22, $r$null value in column\s+"([^"]+)"\s+violates not-null constraint$r$, 'O campo {1} é de preenchimento obrigatório.'),
(30, $r$FOREIGN KEY constraint failed|insert or update on table\s+"[^"]+"\s+violates foreign key constraint\s+"fk_(?:destino_abate_proc_destino|destino_abate_proc_origem|sigla_ident_rastreab_origem|destino_abate_pais_destino|class_carcaca_origem)"$r$, 'O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação de trabalho, ou ainda não foi salvo).'),
(31, $r$update or delete on table\s+"([^"]+)"\s+violates foreign key constraint\s+"([^"]+)"\s+on table\s+"([^"]+)"$r$, 'Operação não permitida: o registro da tabela {1} está sendo usado na tabela {3} (restrição {2}).'),
(32, $r$insert or update on table\s+"([^"]+)"\s+violates foreign key constraint\s+"([^"]+)"$r$, 'Operação não permitida: um valor informado na tabela {1} não existe no cadastro relacionado (restrição {2}).'),
(40, $r$CHECK constraint failed:\s*([^\n]+)$r$, 'Valor não permitido: a regra de validação {r1} não foi atendida.'),
(41, $r$new row for relation\s+"([^"]+)"\s+violates check constraint\s+"([^"]+)"$r$, 'Valor não permitido na tabela {1}: a regra de validação {2} não foi atendida.'),
(50, $r$\ysequence\s+"?([^"\s]+?)"?\s+does not exist$r$, 'A sequência {1} não existe no banco de dados.'),
(51, $r$column\s+"?([\w$#.]+)"?\s+of relation\s+"([^"]+)"\s+does not exist$r$, 'O campo {1} não existe na tabela {2}.'),
(52, $r$no such table:\s*([\w$#.]+)$r$, 'A tabela {1} não existe no banco de dados.'),
(53, $r$relation\s+"([^"]+)"\s+does not exist$r$, 'A tabela {1} não existe no banco de dados.'),
(54, $r$table\s+([\w$#.]+)\s+has no column named\s+([\w$#]+)$r$, 'O campo {2} não existe na tabela {1}.'),
(55, $r$no such column:\s*([\w$#.]+)$r$, 'O campo {1} não existe.'),
(56, $r$column\s+"?([\w$#.]+)"?\s+does not exist$r$, 'O campo {1} não existe.'),
(57, $r$no such function:\s*([\w$#.]+)$r$, 'A função {1} não existe no banco de dados.'),
(58, $r$function\s+([\w$#.]+)\s*\(.*?\)\s+does not exist$r$, 'A função {1} não existe no banco de dados.'),
(60, $r$database (?:table )?is locked|database is busy|could not obtain lock|lock timeout$r$, 'O banco de dados está em uso por outro usuário ou processo. Aguarde alguns instantes e tente novamente.'),
(61, $r$deadlock detected|could not serialize access$r$, 'A operação entrou em conflito com a de outro usuário e foi cancelada. Tente novamente.'),
(70, $r$attempt to write a readonly database|read-only transaction|readonly database$r$, 'O banco de dados está disponível somente para leitura: a alteração não pode ser gravada.'),
(71, $r$database or disk is full|no space left on device|could not extend file$r$, 'Não há espaço suficiente em disco para gravar no banco de dados.'),
(72, $r$file is (?:encrypted or is )?not a database$r$, 'O arquivo informado não é um banco de dados válido.'),
(73, $r$database disk image is malformed$r$, 'O arquivo do banco de dados está danificado.'),
(74, $r$unable to open database file$r$, 'Não foi possível abrir o arquivo do banco de dados.'),
(75, $r$disk I/O error$r$, 'Erro de leitura ou gravação em disco no banco de dados.'),
(76, $r$out of memory$r$, 'Memória insuficiente para concluir a operação no banco de dados.'),
(80, $r$near\s+"(.*?)":\s*syntax error$r$, 'Erro de sintaxe no comando SQL, próximo de "{r1}".'),
(81, $r$syntax error at or near\s+"(.*?)"$r$, 'Erro de sintaxe no comando SQL, próximo de "{r1}".'),
(82, $r$incomplete input|syntax error at end of input$r$, 'Erro de sintaxe: o comando SQL está incompleto.'),
(83, $r$datatype mismatch$r$, 'Tipo de dado incompatível com o campo.'),
(84, $r$invalid input syntax for (?:type\s+)?([\w ]+?):\s*"(.*?)"$r$, 'O valor "{r2}" não é válido para o tipo {r1}.'),
(85, $r$value too long for type\s+([\w ]+(?:\(\d+\))?)$r$, 'O valor informado é maior do que o tamanho permitido para o campo ({r1}).'),
(86, $r$division by zero$r$, 'Divisão por zero.'),
(87, $r$permission denied for (?:table|relation|schema|sequence|function|view)\s+"?([\w$#.]+)"?$r$, 'Permissão negada para acessar {1}.'),
(88, $r$\ynot authorized\y$r$, 'Operação não autorizada no banco de dados.'),
(89, $r$interrupted|canceling statement due to user request$r$, 'A operação no banco de dados foi interrompida.'),
(90, $r$server closed the connection unexpectedly|could not connect to server|connection to server .*failed|no connection to the server|terminating connection$r$, 'A conexão com o servidor de banco de dados foi perdida ou não pôde ser estabelecida.'),
(91, $r$cannot start a transaction within a transaction$r$, 'Já existe uma transação em andamento.'),
(92, $r$cannot (?:commit|rollback)(?: transaction)? - no transaction is active$r$, 'Não há transação em andamento.'),
(93, $r$current transaction is aborted$r$, 'A transação foi cancelada por um erro anterior; desfaça-a e tente novamente.'),
(94, $r$Parameter count mismatch$r$, 'O número de parâmetros não confere com o comando SQL.'),
(95, $r$Driver not loaded$r$, 'O driver do banco de dados não está disponível.');

-- The message without what drivers add around the server's text: driver prefixes and phrases,
-- severity words, error codes and the position lines under a statement.
CREATE FUNCTION kalvo.erro_mensagem_limpa(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    linha text;
    kept text[] := '{}';
    result text;
BEGIN
    FOREACH linha IN ARRAY string_to_array(p_mensagem, E'\n') LOOP
        IF linha ~* '^\s*(LINE|LINHA)\s+\d+\s*:|^\s*\^\s*$|^\s*(CONTEXT|CONTEXTO|QUERY|STATEMENT|COMANDO)\s*:' THEN
            CONTINUE;
        END IF;
        linha := regexp_replace(linha, '\yQ(SQLITE|PSQL|OCI|ODBC|MYSQL|IBASE)\d*\s*:\s*', '', 'gi');
        linha := regexp_replace(linha, '^\s*(ERROR|ERRO|FATAL|PANIC)\s*:\s*', '', 'i');
        linha := regexp_replace(linha, '\y(Unable to|Could not)\s+(fetch row|execute multiple statements at a time|execute statement|create query|prepare statement|bind parameters|bind value|begin transaction|commit transaction|rollback transaction|send query|get result)\y|\yError (opening|closing) database\y|\yNo query\y', '', 'gi');
        linha := regexp_replace(linha, '\[?\y(SQLSTATE|error code|c[oó]digo( do erro)?)\s*[:=]?\s*\[?[0-9A-Z]{1,6}\]?\]?', '', 'gi');
        linha := regexp_replace(linha, '\ySQLITE_[A-Z_]+\y', '', 'g');
        linha := regexp_replace(linha, '^\s*\(\s*[0-9A-Z]*[0-9][0-9A-Z]*\s*\)(\s|$)|\s\(\s*[0-9A-Z]*[0-9][0-9A-Z]*\s*\)\s*$', ' ', 'g');
        linha := regexp_replace(linha, '^\s*(ERROR|ERRO|FATAL|PANIC)\s*:\s*', '', 'i');
        linha := btrim(linha);
        IF linha <> '' THEN
            kept := kept || linha;
        END IF;
    END LOOP;
    result := regexp_replace(array_to_string(kept, ' '), '\s+', ' ', 'g');
    result := regexp_replace(result, '^[\s:;,.\-]+|[\s:;,\-]+$', '', 'g');
    RETURN result;
END $$;

CREATE FUNCTION kalvo.pkg_erro_mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    cleaned text;
    regra record;
    m text[];
    result text;
    i integer;
BEGIN
    IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
        RETURN NULL;
    END IF;
    cleaned := kalvo.erro_mensagem_limpa(p_mensagem);
    FOR regra IN SELECT padrao, texto FROM kalvo.erro_mensagem_regra ORDER BY ordem LOOP
        m := regexp_match(cleaned, regra.padrao, 'i');
        IF m IS NOT NULL THEN
            result := regra.texto;
            IF strpos(result, '{t}') > 0 THEN   -- SQLite's "T.COL": the table before the dot
                result := replace(result, '{t}', upper(btrim(substring(cleaned from '([\w$#]+)\.[\w$#]+\s*$'))));
            END IF;
            FOR i IN 1 .. coalesce(array_length(m, 1), 0) LOOP
                result := replace(result, '{' || i || '}', upper(btrim(coalesce(m[i], ''))));
                result := replace(result, '{r' || i || '}', btrim(coalesce(m[i], '')));
            END LOOP;
            RETURN result;
        END IF;
    END LOOP;
    IF cleaned <> '' THEN
        RETURN cleaned;
    END IF;
    IF p_mensagem ~* 'begin transaction' THEN RETURN 'Não foi possível iniciar a transação no banco de dados.'; END IF;
    IF p_mensagem ~* 'commit transaction' THEN RETURN 'Não foi possível confirmar a transação no banco de dados.'; END IF;
    IF p_mensagem ~* 'rollback transaction' THEN RETURN 'Não foi possível desfazer a transação no banco de dados.'; END IF;
    RETURN 'Não foi possível executar o comando no banco de dados.';
END $$;
