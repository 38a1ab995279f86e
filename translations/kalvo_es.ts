<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_DestinoAbate</name>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="103"/>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="104"/>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="119"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Ambos</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="106"/>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="107"/>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="107"/>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="117"/>
        <source>Sigla</source>
        <translation>Sigla</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="118"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="120"/>
        <source>Usuário Inativação</source>
        <translation>Usuario Inactivación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="121"/>
        <source>Data Inativação</source>
        <translation>Fecha Inactivación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/classificacao_chile.cpp" line="16"/>
        <source>Atenção! Caracter na posição %1 inválido, é necessário informar &quot;;&quot; </source>
        <translation>¡Atención! Carácter en la posición %1 inválido, es necesario informar &quot;;&quot; </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/classificacao_chile.cpp" line="23"/>
        <source>Atenção! Caracter na posição %1 inválido, é necessário informar os Valores &quot;V;C;U;O;N&quot;</source>
        <translation>¡Atención! Carácter en la posición %1 inválido, es necesario informar los Valores &quot;V;C;U;O;N&quot;</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_gravacao.cpp" line="65"/>
        <source>Informe a Classificação Chile!</source>
        <translation>¡Informe la Clasificación Chile!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="64"/>
        <source>O Layout para etiqueta não foi informado! Por favor, verifique! </source>
        <translation>¡El Diseño de la etiqueta no fue informado! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="71"/>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="83"/>
        <source>Faixa de Meses da Exigência &quot;Cronologia&quot; inválida !!!
Informe algum mês Final maior do que o Inicial.</source>
        <translation>¡¡¡Rango de Meses de la Exigencia &quot;Cronología&quot; inválido !!!
Informe un mes Final mayor que el Inicial.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="91"/>
        <source>É Necessário informar o Motivo de Desclassificação da Cronologia.</source>
        <translation>Es Necesario informar el Motivo de Descalificación de la Cronología.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="115"/>
        <source>É Necessário informar o campo Prioridade da Procedência!</source>
        <translation>¡Es Necesario informar el campo Prioridad de la Procedencia!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="121"/>
        <source>É Necessário informar o campo Classificação da Procedência!</source>
        <translation>¡Es Necesario informar el campo Clasificación de la Procedencia!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="141"/>
        <source>Atenção! Já possui uma Procedencia ativa com a mesma classificação, (%1)</source>
        <translation>¡Atención! Ya existe una Procedencia activa con la misma clasificación, (%1)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="152"/>
        <source>Atenção! É Necessário informar o Volume Máximo (Contra Marca)</source>
        <translation>¡Atención! Es Necesario informar el Volumen Máximo (Contramarca)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="158"/>
        <source>Atenção! É Necessário informar o Peso Máximo (Contra Marca)</source>
        <translation>¡Atención! Es Necesario informar el Peso Máximo (Contramarca)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="174"/>
        <source>Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Setor Responsável.</source>
        <translation>¡Atención! Está seleccionado Generar Producción Bloqueada y no se informó el Sector Responsable.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="182"/>
        <source>Setor Responsável inválido ou não esta ativo no Sistema!</source>
        <translation>¡Sector Responsable inválido o no está activo en el Sistema!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="184"/>
        <source>Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Motivo.</source>
        <translation>¡Atención! Está seleccionado Generar Producción Bloqueada y no se informó el Motivo.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="192"/>
        <source>Motivo Bloqueio inválido ou não esta ativo no Sistema!</source>
        <translation>¡Motivo de Bloqueo inválido o no está activo en el Sistema!</translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateDetalhe</name>
    <message>
        <source>Outra estação de trabalho alterou a ligação deste destino com o país de código %1 depois que a lista foi lida. A lista mostra os países como estão gravados agora.</source>
        <translation>Otra estación de trabajo modificó el vínculo de este destino con el país de código %1 después de que se leyó la lista. La lista muestra los países tal como están grabados ahora.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe.cpp" line="377"/>
        <source>Existem relacionamentos de Procedências para o Destino &quot;%1&quot;.<byte value="xd"/>Deseja remover esses relacionamentos para continuar?</source>
        <translation>Existen relaciones de Procedencias para el Destino &quot;%1&quot;.<byte value="xd"/>¿Desea eliminar esas relaciones para continuar?</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="53"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="334"/>
        <source>&amp;Log Ponto Controle</source>
        <translation>&amp;Log Punto Control</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="53"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="335"/>
        <source>Log Ponto Controle 1</source>
        <translation>Log Punto de Control 1</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="83"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Sigla</source>
        <translation>Sigla</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="93"/>
        <source>Utilizar Classificação Chile</source>
        <translation>Utilizar Clasificación Chile</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="143"/>
        <source>Atenção! &quot;%1&quot; não é uma das opções da lista! </source>
        <translation>¡Atención! ¡&quot;%1&quot; no es una de las opciones de la lista! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="152"/>
        <source>Atenção! O peso não pode ser negativo! </source>
        <translation>¡Atención! ¡El peso no puede ser negativo! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="237"/>
        <source>Inclui Classificação de Pesagem</source>
        <translation>Incluye Clasificación de Pesaje</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="238"/>
        <source>Altera Classificação de Pesagem</source>
        <translation>Modifica Clasificación de Pesaje</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="239"/>
        <source>Exclui Classificação de Pesagem</source>
        <translation>Borra Clasificación de Pesaje</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Idade e Sexo</source>
        <translation>Clasificación por Edad y Sexo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Peso</source>
        <translation>Clasificación por Peso</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Qualidade</source>
        <translation>Clasificación por Calidad</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="85"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="88"/>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Sexo</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="74"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Fêmea</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Inteiro</source>
        <translation>Macho Entero</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Castrado</source>
        <translation>Macho Castrado</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Castrado Quimicamente</source>
        <translation>Macho Castrado Químicamente</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="309"/>
        <source>Atenção! Idade e Sexo já parametrizado!</source>
        <translation>¡Atención! ¡Edad y Sexo ya parametrizados!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="350"/>
        <source>Desejá excluir o Registro Selecionado?</source>
        <translation>¿Desea borrar el Registro Seleccionado?</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="406"/>
        <source>Idade não localizada no Sistema! </source>
        <translation>¡Edad no localizada en el Sistema! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="445"/>
        <source>Qualidade não localizada no Sistema! </source>
        <translation>¡Calidad no localizada en el Sistema! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="89"/>
        <source>Prioridade</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="92"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="93"/>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="93"/>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="95"/>
        <source>Mercado Interno</source>
        <translation>Mercado Interno</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="97"/>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="98"/>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="104"/>
        <source>Classificar Animal quando Brinco diferente de D.I.A.</source>
        <translation>Clasificar Animal cuando Crotal diferente de D.I.A.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="107"/>
        <source>Utiliza Cronologia</source>
        <translation>Utiliza Cronología</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="109"/>
        <source>Forma Classificação</source>
        <translation>Forma Clasificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="110"/>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="110"/>
        <source>DIA</source>
        <translation>DIA</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="112"/>
        <source>Validar Sexo das Carcaças na Entrada do Quarteio</source>
        <translation>Validar Sexo de las Canales en la Entrada del Cuarteo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="114"/>
        <source>Exige Conferência de Assinatura na Documentação Apresentada no Recebimento dos Animais</source>
        <translation>Exige Verificación de Firma en la Documentación Presentada en la Recepción de los Animales</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="117"/>
        <source>Rebaixar Procedência do Lote Automaticamente</source>
        <translation>Rebajar Procedencia del Lote Automáticamente</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="126"/>
        <source>Imprimir Etiqueta Auxiliar ao Identificar o Animal</source>
        <translation>Imprimir Etiqueta Auxiliar al Identificar el Animal</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="128"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="252"/>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="132"/>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="141"/>
        <source>Exige o Controle de Contra Marca</source>
        <translation>Exige el Control de Contramarca</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="143"/>
        <source>Volume Máximo</source>
        <translation>Volumen Máximo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="145"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="214"/>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="148"/>
        <source>Peso Máximo</source>
        <translation>Peso Máximo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="150"/>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="164"/>
        <source>Modelo de Rastreabilidade</source>
        <translation>Modelo de Trazabilidad</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>SISBOV</source>
        <translation>SISBOV</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>Modelo &quot;B&quot;</source>
        <translation>Modelo &quot;B&quot;</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="170"/>
        <source>Desclassifica pH</source>
        <translation>Descalifica pH</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="171"/>
        <source>Faixas Aceitas</source>
        <translation>Rangos Aceptados</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="173"/>
        <source>Câmara Maturada</source>
        <translation>Cámara Madurada</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="175"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="181"/>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="177"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="183"/>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="179"/>
        <source>Câmara Sem Maturação</source>
        <translation>Cámara Sin Maduración</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="188"/>
        <source>Utiliza Controle de Separação por Lote</source>
        <translation>Utiliza Control de Separación por Lote</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="190"/>
        <source>Qtde Máxima por Lote</source>
        <translation>Cant. Máxima por Lote</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="192"/>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="195"/>
        <source>Conforme Programado por O.P</source>
        <translation>Según lo Programado por O.P</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="197"/>
        <source>Formatação Lote</source>
        <translation>Formato de Lote</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="200"/>
        <source>Tempo Parada</source>
        <translation>Tiempo de Parada</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="202"/>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="207"/>
        <source>Realiza Coleta Amostra</source>
        <translation>Realiza Toma de Muestra</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="209"/>
        <source>1º Caixa do Lote</source>
        <translation>1ª Caja del Lote</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="211"/>
        <source>Caixas Aleatórias</source>
        <translation>Cajas Aleatorias</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="217"/>
        <source>Última Caixa do Lote</source>
        <translation>Última Caja del Lote</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="221"/>
        <source>Gerar Produção Bloqueada</source>
        <translation>Generar Producción Bloqueada</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="223"/>
        <source>Setor Responsável</source>
        <translation>Sector Responsable</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="228"/>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="232"/>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="238"/>
        <source>Exigências</source>
        <translation>Exigencias</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="241"/>
        <source>Data de Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="242"/>
        <source>PH</source>
        <translation>PH</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="245"/>
        <source>Classificado Abate</source>
        <translation>Clasificado en Faena</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="247"/>
        <source>Tempo de Maturação da Carcaça</source>
        <translation>Tiempo de Maduración de la Canal</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="248"/>
        <source>Horas</source>
        <translation>Horas</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="251"/>
        <source>Imprime Etiqueta na Desossa</source>
        <translation>Imprime Etiqueta en Deshuesado</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="256"/>
        <source>Controle de Peças Produzidas em Relação a Entrada de Matéria Prima</source>
        <translation>Control de Piezas Producidas respecto a la Entrada de Materia Prima</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="259"/>
        <source>Data Produção igual Data Abate</source>
        <translation>Fecha Producción igual Fecha Faena</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="261"/>
        <source>Imprimir Lote Abate na Etiqueta Testeira</source>
        <translation>Imprimir Lote de Faena en la Etiqueta Frontal</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="264"/>
        <source>Exige Conferência de Etiqueta Interna na Embalagem Secundária</source>
        <translation>Exige Verificación de Etiqueta Interna en el Embalaje Secundario</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="270"/>
        <source>Cronologia (meses)</source>
        <translation>Cronología (meses)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="272"/>
        <source>Início Faixa</source>
        <translation>Inicio Rango</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="275"/>
        <source>Fim Faixa</source>
        <translation>Fin Rango</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="278"/>
        <source>Motivo Desclassificação</source>
        <translation>Motivo Descalificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="283"/>
        <source>Texto Adicional Etiqueta</source>
        <translation>Texto Adicional Etiqueta</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="333"/>
        <source>Destino Detalhe</source>
        <translation>Destino Detalle</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="336"/>
        <source>Rastreabilidade Abate</source>
        <translation>Trazabilidad Faena</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="337"/>
        <source>Rastreabilidade Desossa</source>
        <translation>Trazabilidad Deshuesado</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="338"/>
        <source>Habilitações Permitidas</source>
        <translation>Habilitaciones Permitidas</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="339"/>
        <source>Ponto de Controle 1</source>
        <translation>Punto de Control 1</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="340"/>
        <source>Países</source>
        <translation>Países</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="341"/>
        <source>Contra Marca (Shipping Mark)</source>
        <translation>Contramarca (Shipping Mark)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="342"/>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="343"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="175"/>
        <source>Classificação Chile</source>
        <translation>Clasificación Chile</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="344"/>
        <source>Siglas</source>
        <translation>Siglas</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="345"/>
        <source>Etiqueta Auxiliar</source>
        <translation>Etiqueta Auxiliar</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="173"/>
        <source>Motivo desclassificação inválido ou não esta ativo no Sistema!</source>
        <translation>¡Motivo de descalificación inválido o no está activo en el Sistema!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="220"/>
        <source>Setor Responsável inválido ou não esta ativo no Sistema!</source>
        <translation>¡Sector Responsable inválido o no está activo en el Sistema!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="226"/>
        <source>Motivo Bloqueio inválido ou não esta ativo no Sistema!</source>
        <translation>¡Motivo de Bloqueo inválido o no está activo en el Sistema!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="234"/>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="271"/>
        <source>Atenção! Hora Inválida. Por favor verifique.</source>
        <translation>¡Atención! Hora Inválida. Por favor verifique.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="172"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="71"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="173"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="72"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="174"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="73"/>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="175"/>
        <source>Habilitação</source>
        <translation>Habilitación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="175"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Permitir</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Exige</source>
        <translation>Exige</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Classificações Permitidas</source>
        <translation>Clasificaciones Permitidas</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="44"/>
        <source>Atenção! É Necessário informar a Idade! </source>
        <translation>¡Atención! ¡Es Necesario informar la Edad! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="46"/>
        <source>Atenção! É Necessário informar a Classificação por Idade! </source>
        <translation>¡Atención! ¡Es Necesario informar la Clasificación por Edad! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="48"/>
        <source>Atenção! É Necessário informar o Sexo! </source>
        <translation>¡Atención! ¡Es Necesario informar el Sexo! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="52"/>
        <source>Atenção! É Necessário informar a Qualidade! </source>
        <translation>¡Atención! ¡Es Necesario informar la Calidad! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="54"/>
        <source>Atenção! É Necessário informar a Classificação por Qualidade! </source>
        <translation>¡Atención! ¡Es Necesario informar la Clasificación por Calidad! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="59"/>
        <source>Atenção! Peso Inicial não pode ser Maior que o Final! </source>
        <translation>¡Atención! ¡El Peso Inicial no puede ser Mayor que el Final! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="64"/>
        <source>Atenção! Peso inválido! </source>
        <translation>¡Atención! ¡Peso inválido! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="61"/>
        <source>Atenção! É Necessário informar a Classificação do grupo Peso! </source>
        <translation>¡Atención! ¡Es Necesario informar la Clasificación del grupo Peso! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="64"/>
        <source>Atenção! Para que seja possível a classificação por faixa de peso, é necessário que o local de Impressão da Etiqueta da Rastreabilidade seja na Pesagem do Abate. Verifique nos Parâmetros de  Originação - Abate - Rastreabilidade - Ponto Controle - Classificação Final</source>
        <translation>¡Atención! Para que sea posible la clasificación por rango de peso, es necesario que el lugar de Impresión de la Etiqueta de Trazabilidad sea en el Pesaje de Faena. Verifique en los Parámetros de  Originación - Faena - Trazabilidad - Punto Control - Clasificación Final</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_paises.cpp" line="117"/>
        <source>O país de código %1 não está mais no cadastro de países.</source>
        <translation>El país de código %1 ya no está en el registro de países.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="36"/>
        <source>A identificação da sigla pode ter no máximo %1 caracteres.</source>
        <translation>La identificación de la sigla puede tener como máximo %1 caracteres.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Descrição Sigla</source>
        <translation>Descripción Sigla</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="74"/>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="74"/>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Historial de Cambios</translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateDetalheLog</name>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="39"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="76"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="74"/>
        <source>Log de Alteração das Siglas do Ponto de Controle 1</source>
        <translation>Log de Cambios de Siglas del Punto de Control 1</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="75"/>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="82"/>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="85"/>
        <source>Data Alteração</source>
        <translation>Fecha Modificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="86"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="87"/>
        <source>Valores</source>
        <translation>Valores</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="120"/>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateHistorico</name>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Historial de Cambios</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Campo:</source>
        <translation>&amp;Campo:</translation>
    </message>
    <message>
        <source>&amp;Período</source>
        <translation>&amp;Período</translation>
    </message>
    <message>
        <source>D&amp;e:</source>
        <translation>D&amp;esde:</translation>
    </message>
    <message>
        <source>A&amp;té:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Período: data inicial</source>
        <translation>Período: fecha inicial</translation>
    </message>
    <message>
        <source>Período: data final</source>
        <translation>Período: fecha final</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(Todos)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Campo: %1</source>
        <translation>Campo: %1</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Período: %1 a %2</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>País</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Destino / Procedência</source>
        <translation>Destino / Procedencia</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="117"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="118"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="119"/>
        <source>Copiar informações técnicas</source>
        <translation>Copiar informaciones técnicas</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="120"/>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="109"/>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="110"/>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="111"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="112"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="113"/>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="203"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>kalvo::db::DatabaseMessages</name>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>versão de registro, chaves únicas e chaves estrangeiras com exclusão em cascata no cadastro de destinos e procedências</source>
        <translation>versión de registro, claves únicas y claves foráneas con eliminación en cascada en el registro de destinos y procedencias</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>relatório de inconsistências contábeis próprio de cada sessão</source>
        <translation>informe de inconsistencias contables propio de cada sesión</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>histórico das alterações do cadastro</source>
        <translation>historial de los cambios del registro</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>registros de alteração escritos só pelo banco de dados, com data e hora absolutas, e permissões mínimas do papel do sistema no servidor</source>
        <translation>registros de cambios escritos solo por la base de datos, con fecha y hora absolutas, y permisos mínimos del rol del sistema en el servidor</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>O banco de dados em %1 é da versão %2 e será atualizado para a versão %3, numa única transação (tudo ou nada; se algo falhar, fica como está):</source>
        <translation>La base de datos en %1 es de la versión %2 y se actualizará a la versión %3, en una única transacción (todo o nada; si algo falla, queda como está):</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>versão %1: %2</source>
        <translation>versión %1: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>sem o destino ou a procedência, que já tinha sido excluído</source>
        <translation>sin el destino o la procedencia, que ya había sido eliminado</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>repetida(s) (ficou a de menor %1)</source>
        <translation>repetida(s) (quedó la de menor %1)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>kalvo_pec.%1: %2 linha(s) guardada(s) em %3 em vez de recusadas pelas novas chaves: %4</source>
        <translation>kalvo_pec.%1: %2 fila(s) guardada(s) en %3 en lugar de rechazadas por las nuevas claves: %4</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível criar o banco de dados em &quot;%1&quot;: %2</source>
        <translation>No se pudo crear la base de datos en &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível abrir o banco de dados em &quot;%1&quot;: %2</source>
        <translation>No se pudo abrir la base de datos en &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 não pertence a um banco de dados deste sistema</source>
        <translation>el archivo %1 no pertenece a una base de datos de este sistema</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 foi criado por uma versão mais nova do sistema (versão %2, esperada %3)</source>
        <translation>el archivo %1 fue creado por una versión más nueva del sistema (versión %2, esperada %3)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 é de uma versão antiga do banco de dados (versão %2, esperada %3)</source>
        <translation>el archivo %1 es de una versión antigua de la base de datos (versión %2, esperada %3)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a atualização deixaria a tabela %1.%2 com uma referência a um registro que não existe</source>
        <translation>la actualización dejaría la tabla %1.%2 con una referencia a un registro que no existe</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Banco de dados atualizado para a versão %1.</source>
        <translation>Base de datos actualizada a la versión %1.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o driver QSQLITE não forneceu a conexão nativa</source>
        <translation>el controlador QSQLITE no proporcionó la conexión nativa</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>não foi possível usar o diário de transações (journal) no esquema %1</source>
        <translation>no se pudo usar el diario de transacciones (journal) en el esquema %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>outro programa está criando o banco de dados nesta pasta; tente novamente em instantes</source>
        <translation>otro programa está creando la base de datos en esta carpeta; intente nuevamente en unos instantes</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o script %1 não foi encontrado nos recursos da biblioteca</source>
        <translation>el script %1 no se encontró en los recursos de la biblioteca</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>já existe uma conexão com o nome &quot;%1&quot;</source>
        <translation>ya existe una conexión con el nombre &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não existe</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o caminho existe, mas não é uma pasta</source>
        <translation>la ruta existe, pero no es una carpeta</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não pode ser lida (verifique as permissões)</source>
        <translation>la carpeta no se puede leer (verifique los permisos)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta está vazia</source>
        <translation>la carpeta está vacía</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não está vazia e não contém um banco de dados (falta o arquivo %1)</source>
        <translation>la carpeta no está vacía y no contiene una base de datos (falta el archivo %1)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>falta o arquivo %1 do banco de dados</source>
        <translation>falta el archivo %1 de la base de datos</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 não pode ser lido</source>
        <translation>el archivo %1 no se puede leer</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não pôde ser criada</source>
        <translation>no se pudo crear la carpeta</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>os arquivos do banco de dados são de versões diferentes (%1); restaure a pasta inteira de uma mesma cópia de segurança</source>
        <translation>los archivos de la base de datos son de versiones diferentes (%1); restaure la carpeta entera de una misma copia de seguridad</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível abrir o banco de dados: a pasta do banco de dados não foi informada.</source>
        <translation>No se pudo abrir la base de datos: no se indicó la carpeta de la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível criar o banco de dados no servidor (%1): %2</source>
        <translation>No se pudo crear la base de datos en el servidor (%1): %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível atualizar o banco de dados no servidor (%1): %2</source>
        <translation>No se pudo actualizar la base de datos en el servidor (%1): %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível consultar o servidor: %1</source>
        <translation>No se pudo consultar el servidor: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível criar o banco de dados no servidor (papel): %1</source>
        <translation>No se pudo crear la base de datos en el servidor (rol): %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível atualizar o banco de dados no servidor: %1</source>
        <translation>No se pudo actualizar la base de datos en el servidor: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível confirmar a atualização: %1</source>
        <translation>No se pudo confirmar la actualización: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>A senha do papel KALVO_USER não pode ser vazia</source>
        <translation>La contraseña del rol KALVO_USER no puede estar vacía</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível confirmar a criação: %1</source>
        <translation>No se pudo confirmar la creación: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>A conexão %1 já existe</source>
        <translation>La conexión %1 ya existe</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O driver QPSQL do PostgreSQL não está instalado (pacote libqt6sql6-psql)</source>
        <translation>El controlador QPSQL de PostgreSQL no está instalado (paquete libqt6sql6-psql)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível conectar ao servidor PostgreSQL: %1</source>
        <translation>No se pudo conectar al servidor PostgreSQL: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível iniciar a transação: %1</source>
        <translation>No se pudo iniciar la transacción: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados do servidor é de uma versão mais nova do sistema (versão %1, esperada %2): use a versão do programa que o atualizou.</source>
        <translation>La base de datos del servidor es de una versión más nueva del sistema (versión %1, esperada %2): use la versión del programa que la actualizó.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O papel kalvo_user não existe no servidor. O administrador deve criá-lo (CREATE ROLE kalvo_user NOLOGIN) e torná-lo papel dos usuários do sistema (GRANT kalvo_user TO &lt;usuário&gt;).</source>
        <translation>El rol kalvo_user no existe en el servidor. El administrador debe crearlo (CREATE ROLE kalvo_user NOLOGIN) y otorgarlo a los usuarios del sistema (GRANT kalvo_user TO &lt;usuario&gt;).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados do servidor não contém as tabelas do sistema (esquema kalvo_pec)</source>
        <translation>La base de datos del servidor no contiene las tablas del sistema (esquema kalvo_pec)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados %1 do servidor não contém as tabelas do sistema e não está vazio (guarda objetos de outra aplicação): as tabelas do sistema só são criadas nele quando isso é pedido expressamente.</source>
        <translation>La base de datos %1 del servidor no contiene las tablas del sistema y no está vacía (guarda objetos de otra aplicación): las tablas del sistema solo se crean en ella cuando se pide expresamente.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>a versão %1 do banco de dados é antiga demais para ser atualizada (a mais antiga que este programa atualiza é a %2)</source>
        <translation>la versión %1 de la base de datos es demasiado antigua para actualizarla (la más antigua que este programa actualiza es la %2)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>este programa não sabe atualizar o banco de dados para a versão %1</source>
        <translation>este programa no sabe actualizar la base de datos a la versión %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/conninfo.cpp"/>
        <source>A cadeia de conexão do PostgreSQL não é válida (use &quot;host=... dbname=... user=...&quot; ou &quot;postgresql://usuário@servidor:porta/banco&quot;)</source>
        <translation>La cadena de conexión de PostgreSQL no es válida (use &quot;host=... dbname=... user=...&quot; o &quot;postgresql://usuario@servidor:puerto/base&quot;)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/conninfo.cpp"/>
        <source>(cadeia de conexão inválida)</source>
        <translation>(cadena de conexión no válida)</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/grid_localizer.cpp"/>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>No se pudo leer el archivo de traducción &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="62"/>
        <source>Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma habilitação. Abra o registro novamente para ver o que está gravado.</source>
        <translation>Esta procedencia ya está habilitada para el destino: otra estación de trabajo grabó la misma habilitación. Abra el registro nuevamente para ver lo que está grabado.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="66"/>
        <source>Esta sigla de ponto de controle já existe para a procedência.</source>
        <translation>Esta sigla de punto de control ya existe para la procedencia.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="68"/>
        <source>Este país já está vinculado ao destino.</source>
        <translation>Este país ya está vinculado al destino.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="72"/>
        <source>O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação de trabalho, ou ainda não foi salvo).</source>
        <translation>El destino o la procedencia a que se refiere el registro no está grabado (fue eliminado por otra estación de trabajo, o aún no fue guardado).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O banco de dados está em uso por outro usuário ou processo. Aguarde alguns instantes e tente novamente.</source>
        <translation>La base de datos está en uso por otro usuario o proceso. Espere unos instantes e inténtelo de nuevo.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Atenção! Já possui uma Procedencia ativa com a mesma classificação.</source>
        <translation>¡Atención! Ya existe una procedencia activa con la misma clasificación.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com os mesmos valores (índice %1).</source>
        <translation>Registro duplicado: ya existe un registro con los mismos valores (índice %1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com o mesmo valor no campo %1 da tabela %2.</source>
        <translation>Registro duplicado: ya existe un registro con el mismo valor en el campo %1 de la tabla %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com a mesma combinação de valores nos campos %1 da tabela %2.</source>
        <translation>Registro duplicado: ya existe un registro con la misma combinación de valores en los campos %1 de la tabla %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com %1 = %2 (restrição %3).</source>
        <translation>Registro duplicado: ya existe un registro con %1 = %2 (restricción %3).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com os mesmos valores (restrição %1).</source>
        <translation>Registro duplicado: ya existe un registro con los mismos valores (restricción %1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 da tabela %2 é de preenchimento obrigatório.</source>
        <translation>El campo %1 de la tabla %2 es obligatorio.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 é de preenchimento obrigatório.</source>
        <translation>El campo %1 es obligatorio.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não permitida: o registro da tabela %1 está sendo usado na tabela %2 (restrição %3).</source>
        <translation>Operación no permitida: el registro de la tabla %1 está siendo usado en la tabla %2 (restricción %3).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não permitida: um valor informado na tabela %1 não existe no cadastro relacionado (restrição %2).</source>
        <translation>Operación no permitida: un valor informado en la tabla %1 no existe en el registro relacionado (restricción %2).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Valor não permitido: a regra de validação %1 não foi atendida.</source>
        <translation>Valor no permitido: no se cumplió la regla de validación %1.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Valor não permitido na tabela %1: a regra de validação %2 não foi atendida.</source>
        <translation>Valor no permitido en la tabla %1: no se cumplió la regla de validación %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A sequência %1 não existe no banco de dados.</source>
        <translation>La secuencia %1 no existe en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 não existe na tabela %2.</source>
        <translation>El campo %1 no existe en la tabla %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A tabela %1 não existe no banco de dados.</source>
        <translation>La tabla %1 no existe en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 não existe.</source>
        <translation>El campo %1 no existe.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A função %1 não existe no banco de dados.</source>
        <translation>La función %1 no existe en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A operação entrou em conflito com a de outro usuário e foi cancelada. Tente novamente.</source>
        <translation>La operación entró en conflicto con la de otro usuario y fue cancelada. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O banco de dados está disponível somente para leitura: a alteração não pode ser gravada.</source>
        <translation>La base de datos está disponible solo para lectura: el cambio no se puede guardar.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não há espaço suficiente em disco para gravar no banco de dados.</source>
        <translation>No hay espacio suficiente en disco para escribir en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O arquivo informado não é um banco de dados válido.</source>
        <translation>El archivo indicado no es una base de datos válida.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O arquivo do banco de dados está danificado.</source>
        <translation>El archivo de la base de datos está dañado.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível abrir o arquivo do banco de dados.</source>
        <translation>No se pudo abrir el archivo de la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de leitura ou gravação em disco no banco de dados.</source>
        <translation>Error de lectura o escritura en disco en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Memória insuficiente para concluir a operação no banco de dados.</source>
        <translation>Memoria insuficiente para concluir la operación en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de sintaxe no comando SQL, próximo de &quot;%1&quot;.</source>
        <translation>Error de sintaxis en el comando SQL, cerca de &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de sintaxe: o comando SQL está incompleto.</source>
        <translation>Error de sintaxis: el comando SQL está incompleto.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Tipo de dado incompatível com o campo.</source>
        <translation>Tipo de dato incompatible con el campo.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O valor &quot;%1&quot; não é válido para o tipo %2.</source>
        <translation>El valor &quot;%1&quot; no es válido para el tipo %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O valor informado é maior do que o tamanho permitido para o campo (%1).</source>
        <translation>El valor informado es mayor que el tamaño permitido para el campo (%1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Divisão por zero.</source>
        <translation>División por cero.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Permissão negada para acessar %1.</source>
        <translation>Permiso denegado para acceder a %1.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não autorizada no banco de dados.</source>
        <translation>Operación no autorizada en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A operação no banco de dados foi interrompida.</source>
        <translation>La operación en la base de datos fue interrumpida.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A conexão com o servidor de banco de dados foi perdida ou não pôde ser estabelecida.</source>
        <translation>La conexión con el servidor de base de datos se perdió o no se pudo establecer.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Já existe uma transação em andamento.</source>
        <translation>Ya existe una transacción en curso.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não há transação em andamento.</source>
        <translation>No hay ninguna transacción en curso.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A transação foi cancelada por um erro anterior; desfaça-a e tente novamente.</source>
        <translation>La transacción fue cancelada por un error anterior; deshágala e inténtelo de nuevo.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O número de parâmetros não confere com o comando SQL.</source>
        <translation>El número de parámetros no coincide con el comando SQL.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O driver do banco de dados não está disponível.</source>
        <translation>El controlador de la base de datos no está disponible.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível iniciar a transação no banco de dados.</source>
        <translation>No se pudo iniciar la transacción en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível confirmar a transação no banco de dados.</source>
        <translation>No se pudo confirmar la transacción en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível desfazer a transação no banco de dados.</source>
        <translation>No se pudo deshacer la transacción en la base de datos.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível executar o comando no banco de dados.</source>
        <translation>No se pudo ejecutar el comando en la base de datos.</translation>
    </message>
</context>
<context>
    <name>kalvo::destino_abate::DestinoAbateLogReport</name>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="31"/>
        <source>Data Alteração</source>
        <translation>Fecha Modificación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="32"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="33"/>
        <source>Valores</source>
        <translation>Valores</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="34"/>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="105"/>
        <source>Log de Alteração das Siglas do Ponto de Controle 1</source>
        <translation>Log de Cambios de Siglas del Punto de Control 1</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="107"/>
        <source>Procedência:</source>
        <translation>Procedencia:</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="110"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="111"/>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>kalvo::destino_abate::DestinoAbateHistoricoReport</name>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Historial de Cambios</translation>
    </message>
    <message>
        <source>Destino/Procedência:</source>
        <translation>Destino/Procedencia:</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::LookupDialog</name>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="190"/>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="191"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="192"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="193"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="199"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="204"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="194"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="195"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="196"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="197"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="198"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="199"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="201"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="202"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="203"/>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="204"/>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::ReportBanner</name>
    <message>
        <location filename="../src/framework/report_banner.cpp" line="9"/>
        <source>Kalvo — Destinos de Abate</source>
        <translation>Kalvo — Destinos de Faena</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_DetailGrid5</name>
    <message>
        <source>Outra estação de trabalho alterou ou excluiu este registro depois que ele foi aberto, e nada foi gravado.

Deseja recarregar o registro como está gravado agora? O que foi digitado nesta tela será descartado.</source>
        <translation>Otra estación de trabajo modificó o eliminó este registro después de que fue abierto, y no se grabó nada.

¿Desea recargar el registro tal como está grabado ahora? Lo que se digitó en esta pantalla será descartado.</translation>
    </message>
    <message>
        <source>Outra estação de trabalho alterou ou excluiu este registro depois que ele foi lido, e nada foi excluído. Consulte o registro novamente antes de excluí-lo.</source>
        <translation>Otra estación de trabajo modificó o eliminó este registro después de que fue leído, y no se eliminó nada. Consulte el registro nuevamente antes de eliminarlo.</translation>
    </message>
    <message>
        <source>Este registro foi excluído por outra estação de trabalho depois que a lista foi lida.</source>
        <translation>Este registro fue eliminado por otra estación de trabajo después de que se leyó la lista.</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="117"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="123"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="118"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="125"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="119"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="127"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="120"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="121"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="122"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="124"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="126"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="128"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="210"/>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="377"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="118"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="118"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="119"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="119"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="120"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="120"/>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="121"/>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="121"/>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="122"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="122"/>
        <source>&amp;Pesquisa</source>
        <translation>B&amp;usca</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="123"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="123"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="124"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="124"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de verificación</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="125"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="125"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="275"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="126"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="127"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="128"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="129"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="130"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="131"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="132"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="133"/>
        <source>Inserir registro</source>
        <translation>Insertar registro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="134"/>
        <source>Excluir registro</source>
        <translation>Borrar registro</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="235"/>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="235"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="245"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Global_Form5</name>
    <message>
        <location filename="../src/framework/tf_global_form5.cpp" line="13"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Preview</name>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="280"/>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="281"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="282"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="283"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="284"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="285"/>
        <source>Salvar PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="103"/>
        <location filename="../src/framework/tf_preview.cpp" line="286"/>
        <source>Salvar o relatório em PDF</source>
        <translation>Guardar el informe en PDF</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="106"/>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="287"/>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="288"/>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="289"/>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="290"/>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="291"/>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="292"/>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="293"/>
        <location filename="../src/framework/tf_preview.cpp" line="294"/>
        <location filename="../src/framework/tf_preview.cpp" line="306"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="78"/>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="79"/>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="80"/>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="304"/>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="305"/>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="307"/>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Relatorio_Default5</name>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="41"/>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="49"/>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="59"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="65"/>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/tf_single_form5.cpp" line="44"/>
        <location filename="../src/framework/tf_single_form5.cpp" line="46"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_single_form5.cpp" line="45"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>kalvo::relatorios::InconsistenciaReport</name>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="32"/>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="48"/>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="51"/>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="53"/>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="64"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="65"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="66"/>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="67"/>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="68"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="69"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="111"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="114"/>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="107"/>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="45"/>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="108"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="45"/>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="109"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="117"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="118"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="119"/>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="120"/>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="121"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="122"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>kalvo::report::PageViewer</name>
    <message>
        <location filename="../src/platform/report/page_viewer.cpp" line="74"/>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <location filename="../src/platform/report/page_viewer.cpp" line="74"/>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::AccessibleNames</name>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="16"/>
        <source>F3 abre a pesquisa</source>
        <translation>F3 abre la búsqueda</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="17"/>
        <source>Pesquisar %1</source>
        <translation>Buscar %1</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="18"/>
        <source>Lista: %1</source>
        <translation>Lista: %1</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::DatasetModel</name>
    <message>
        <location filename="../src/platform/ui/dataset_model.cpp" line="215"/>
        <source>Selecionado</source>
        <translation>Seleccionado</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::DBMaskEdit</name>
    <message>
        <location filename="../src/platform/ui/db_mask_edit.cpp" line="76"/>
        <source>Valor de entrada inválido: &quot;%1&quot;. Tecle Esc para desfazer a alteração.</source>
        <translation>Valor de entrada inválido: &quot;%1&quot;. Pulse Esc para deshacer el cambio.</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::TypedNumber</name>
    <message>
        <location filename="../src/platform/ui/typed_number.cpp" line="135"/>
        <source>&quot;%1&quot; não é um número válido. Digite-o no formato %2.</source>
        <translation>&quot;%1&quot; no es un número válido. Escríbalo en el formato %2.</translation>
    </message>
</context>
<context>
    <name>kalvo::data::Field</name>
    <message>
        <location filename="../src/platform/data/field.cpp" line="24"/>
        <source>O campo %1 não pode receber &quot;%2&quot;: não é um número.</source>
        <translation>El campo %1 no puede recibir &quot;%2&quot;: no es un número.</translation>
    </message>
    <message>
        <location filename="../src/platform/data/field.cpp" line="52"/>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <location filename="../src/platform/data/field.cpp" line="61"/>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::MessageService</name>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="25"/>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="27"/>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="29"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="31"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="34"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="36"/>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmación ::.</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="56"/>
        <location filename="../src/platform/ui/message_service.cpp" line="60"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="57"/>
        <location filename="../src/platform/ui/message_service.cpp" line="61"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="62"/>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="66"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kalvo::ConflictError</name>
    <message>
        <source>Outra estação de trabalho alterou ou excluiu este registro depois que ele foi lido, e nada foi gravado (%1).</source>
        <translation>Otra estación de trabajo modificó o eliminó este registro después de que fue leído, y no se grabó nada (%1).</translation>
    </message>
</context>
<context>
    <name>kalvo::plugin::LibraryApplication</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la de la computadora local.</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::GridExport</name>
    <message>
        <source>Exportar para CSV...</source>
        <translation>Exportar a CSV...</translation>
    </message>
    <message>
        <source>Exportar para Excel (XLSX)...</source>
        <translation>Exportar a Excel (XLSX)...</translation>
    </message>
    <message>
        <source>Exportar para CSV</source>
        <translation>Exportar a CSV</translation>
    </message>
    <message>
        <source>Exportar para Excel (XLSX)</source>
        <translation>Exportar a Excel (XLSX)</translation>
    </message>
    <message>
        <source>Texto separado por vírgulas (*.csv)</source>
        <translation>Valores separados por comas (*.csv)</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Lendo as linhas da grade...</source>
        <translation>Leyendo las filas de la cuadrícula...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Gravando o arquivo %1...</source>
        <translation>Grabando el archivo %1...</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: a pasta não existe (ou foi removida durante a gravação).</source>
        <translation>No se pudo grabar el archivo &quot;%1&quot;: la carpeta no existe (o fue eliminada durante la grabación).</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: não há permissão para gravar nessa pasta (ou ela é somente leitura).</source>
        <translation>No se pudo grabar el archivo &quot;%1&quot;: no hay permiso para grabar en esa carpeta (o es de solo lectura).</translation>
    </message>
    <message>
        <source>Planilha1</source>
        <translation>Hoja1</translation>
    </message>
    <message>
        <source>VERDADEIRO</source>
        <translation>VERDADERO</translation>
    </message>
    <message>
        <source>FALSO</source>
        <translation>FALSO</translation>
    </message>
    <message>
        <source>Não há espaço em disco para gravar o arquivo &quot;%1&quot;.</source>
        <translation>No hay espacio en disco para grabar el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: está aberto em outro programa ou não é um arquivo comum.</source>
        <translation>El archivo &quot;%1&quot; no puede ser reemplazado: está abierto en otro programa o no es un archivo común.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nenhum arquivo foi gravado.</source>
        <translation>No se grabó ningún archivo.</translation>
    </message>
</context>
</TS>
