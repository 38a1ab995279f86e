<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DestinoAbate</name>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="103"/>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="104"/>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="119"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="105"/>
        <source>Ambos</source>
        <translation>Both</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="106"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="107"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="107"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="117"/>
        <source>Sigla</source>
        <translation>Abbreviation</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="118"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="120"/>
        <source>Usuário Inativação</source>
        <translation>Deactivated By</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate.cpp" line="121"/>
        <source>Data Inativação</source>
        <translation>Deactivation Date</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/classificacao_chile.cpp" line="16"/>
        <source>Atenção! Caracter na posição %1 inválido, é necessário informar &quot;;&quot; </source>
        <translation>Attention! Invalid character at position %1, &quot;;&quot; must be entered </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/classificacao_chile.cpp" line="23"/>
        <source>Atenção! Caracter na posição %1 inválido, é necessário informar os Valores &quot;V;C;U;O;N&quot;</source>
        <translation>Attention! Invalid character at position %1, the Values &quot;V;C;U;O;N&quot; must be entered</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_gravacao.cpp" line="65"/>
        <source>Informe a Classificação Chile!</source>
        <translation>Enter the Chile Classification!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="64"/>
        <source>O Layout para etiqueta não foi informado! Por favor, verifique! </source>
        <translation>The label Layout was not entered! Please check it! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="71"/>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>The Layout (%1) is inactive! Please check it! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="83"/>
        <source>Faixa de Meses da Exigência &quot;Cronologia&quot; inválida !!!
Informe algum mês Final maior do que o Inicial.</source>
        <translation>Invalid Month Range for the &quot;Chronology&quot; Requirement !!!
Enter a Final month greater than the Initial one.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="91"/>
        <source>É Necessário informar o Motivo de Desclassificação da Cronologia.</source>
        <translation>The Chronology Disqualification Reason must be entered.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="115"/>
        <source>É Necessário informar o campo Prioridade da Procedência!</source>
        <translation>The Origin Priority field must be entered!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="121"/>
        <source>É Necessário informar o campo Classificação da Procedência!</source>
        <translation>The Origin Classification field must be entered!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="141"/>
        <source>Atenção! Já possui uma Procedencia ativa com a mesma classificação, (%1)</source>
        <translation>Attention! There is already an active Origin with the same classification, (%1)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="152"/>
        <source>Atenção! É Necessário informar o Volume Máximo (Contra Marca)</source>
        <translation>Attention! The Maximum Volume (Counter Mark) must be entered</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="158"/>
        <source>Atenção! É Necessário informar o Peso Máximo (Contra Marca)</source>
        <translation>Attention! The Maximum Weight (Counter Mark) must be entered</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="174"/>
        <source>Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Setor Responsável.</source>
        <translation>Attention! Generate Blocked Production is selected and the Responsible Sector was not entered.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="182"/>
        <source>Setor Responsável inválido ou não esta ativo no Sistema!</source>
        <translation>Responsible Sector is invalid or not active in the System!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="184"/>
        <source>Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Motivo.</source>
        <translation>Attention! Generate Blocked Production is selected and the Reason was not entered.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_validacao.cpp" line="192"/>
        <source>Motivo Bloqueio inválido ou não esta ativo no Sistema!</source>
        <translation>Block Reason is invalid or not active in the System!</translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateDetalhe</name>
    <message>
        <source>Outra estação de trabalho alterou a ligação deste destino com o país de código %1 depois que a lista foi lida. A lista mostra os países como estão gravados agora.</source>
        <translation>Another workstation changed the link of this destination to the country with code %1 after the list was read. The list shows the countries as they are stored now.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe.cpp" line="377"/>
        <source>Existem relacionamentos de Procedências para o Destino &quot;%1&quot;.<byte value="xd"/>Deseja remover esses relacionamentos para continuar?</source>
        <translation>There are Origin relationships for the Destination &quot;%1&quot;.<byte value="xd"/>Do you want to remove these relationships to continue?</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="53"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="334"/>
        <source>&amp;Log Ponto Controle</source>
        <translation>&amp;Log Control Point</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="53"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="335"/>
        <source>Log Ponto Controle 1</source>
        <translation>Control Point 1 Log</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="83"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Sigla</source>
        <translation>Abbreviation</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="93"/>
        <source>Utilizar Classificação Chile</source>
        <translation>Use Chile Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="143"/>
        <source>Atenção! &quot;%1&quot; não é uma das opções da lista! </source>
        <translation>Attention! &quot;%1&quot; is not one of the options in the list! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="152"/>
        <source>Atenção! O peso não pode ser negativo! </source>
        <translation>Attention! The weight cannot be negative! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="237"/>
        <source>Inclui Classificação de Pesagem</source>
        <translation>Adds a Weighing Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="238"/>
        <source>Altera Classificação de Pesagem</source>
        <translation>Edits the Weighing Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="239"/>
        <source>Exclui Classificação de Pesagem</source>
        <translation>Deletes the Weighing Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Idade e Sexo</source>
        <translation>Classification by Age and Sex</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Peso</source>
        <translation>Classification by Weight</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="241"/>
        <source>Classificação por Qualidade</source>
        <translation>Classification by Quality</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="85"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="243"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="88"/>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Sexo</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="242"/>
        <source>Inicial</source>
        <translation>Initial</translation>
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
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Fêmea</source>
        <translation>Female</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Inteiro</source>
        <translation>Intact Male</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Castrado</source>
        <translation>Castrated Male</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="244"/>
        <source>Macho Castrado Quimicamente</source>
        <translation>Chemically Castrated Male</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="309"/>
        <source>Atenção! Idade e Sexo já parametrizado!</source>
        <translation>Attention! Age and Sex already set up!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="350"/>
        <source>Desejá excluir o Registro Selecionado?</source>
        <translation>Do you want to delete the Selected Record?</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="406"/>
        <source>Idade não localizada no Sistema! </source>
        <translation>Age not found in the System! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_chile.cpp" line="445"/>
        <source>Qualidade não localizada no Sistema! </source>
        <translation>Quality not found in the System! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="89"/>
        <source>Prioridade</source>
        <translation>Priority</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="92"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="93"/>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="93"/>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="95"/>
        <source>Mercado Interno</source>
        <translation>Domestic Market</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="97"/>
        <source>Rastreado</source>
        <translation>Traced</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="98"/>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="104"/>
        <source>Classificar Animal quando Brinco diferente de D.I.A.</source>
        <translation>Classify Animal when Ear Tag differs from D.I.A.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="107"/>
        <source>Utiliza Cronologia</source>
        <translation>Uses Chronology</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="109"/>
        <source>Forma Classificação</source>
        <translation>Classification Method</translation>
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
        <translation>Validate Carcass Sex at the Quartering Entry</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="114"/>
        <source>Exige Conferência de Assinatura na Documentação Apresentada no Recebimento dos Animais</source>
        <translation>Requires Signature Check on the Documents Presented at the Reception of the Animals</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="117"/>
        <source>Rebaixar Procedência do Lote Automaticamente</source>
        <translation>Downgrade the Lot Origin Automatically</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="126"/>
        <source>Imprimir Etiqueta Auxiliar ao Identificar o Animal</source>
        <translation>Print Auxiliary Label when Identifying the Animal</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="128"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="252"/>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="132"/>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="141"/>
        <source>Exige o Controle de Contra Marca</source>
        <translation>Requires Counter Mark Control</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="143"/>
        <source>Volume Máximo</source>
        <translation>Maximum Volume</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="145"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="214"/>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="148"/>
        <source>Peso Máximo</source>
        <translation>Maximum Weight</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="150"/>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="164"/>
        <source>Modelo de Rastreabilidade</source>
        <translation>Traceability Model</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>SISBOV</source>
        <translation>SISBOV</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>Modelo &quot;B&quot;</source>
        <translation>Model &quot;B&quot;</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="165"/>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="170"/>
        <source>Desclassifica pH</source>
        <translation>Disqualify by pH</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="171"/>
        <source>Faixas Aceitas</source>
        <translation>Accepted Ranges</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="173"/>
        <source>Câmara Maturada</source>
        <translation>Matured Chamber</translation>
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
        <translation>Unmatured Chamber</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="188"/>
        <source>Utiliza Controle de Separação por Lote</source>
        <translation>Uses Separation Control by Lot</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="190"/>
        <source>Qtde Máxima por Lote</source>
        <translation>Max. Quantity per Lot</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="192"/>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="195"/>
        <source>Conforme Programado por O.P</source>
        <translation>As Scheduled by O.P</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="197"/>
        <source>Formatação Lote</source>
        <translation>Lot Format</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="200"/>
        <source>Tempo Parada</source>
        <translation>Stop Time</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="202"/>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="207"/>
        <source>Realiza Coleta Amostra</source>
        <translation>Collects Samples</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="209"/>
        <source>1º Caixa do Lote</source>
        <translation>1st Box of the Lot</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="211"/>
        <source>Caixas Aleatórias</source>
        <translation>Random Boxes</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="217"/>
        <source>Última Caixa do Lote</source>
        <translation>Last Box of the Lot</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="221"/>
        <source>Gerar Produção Bloqueada</source>
        <translation>Generate Blocked Production</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="223"/>
        <source>Setor Responsável</source>
        <translation>Responsible Sector</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="228"/>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="232"/>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="238"/>
        <source>Exigências</source>
        <translation>Requirements</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="241"/>
        <source>Data de Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="242"/>
        <source>PH</source>
        <translation>PH</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="245"/>
        <source>Classificado Abate</source>
        <translation>Classified at Slaughter</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="247"/>
        <source>Tempo de Maturação da Carcaça</source>
        <translation>Carcass Maturation Time</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="248"/>
        <source>Horas</source>
        <translation>Hours</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="251"/>
        <source>Imprime Etiqueta na Desossa</source>
        <translation>Prints Label at Deboning</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="256"/>
        <source>Controle de Peças Produzidas em Relação a Entrada de Matéria Prima</source>
        <translation>Control of Pieces Produced against the Raw Material Input</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="259"/>
        <source>Data Produção igual Data Abate</source>
        <translation>Production Date equals Slaughter Date</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="261"/>
        <source>Imprimir Lote Abate na Etiqueta Testeira</source>
        <translation>Print Slaughter Lot on the Front Label</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="264"/>
        <source>Exige Conferência de Etiqueta Interna na Embalagem Secundária</source>
        <translation>Requires Internal Label Check on the Secondary Packaging</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="270"/>
        <source>Cronologia (meses)</source>
        <translation>Chronology (months)</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="272"/>
        <source>Início Faixa</source>
        <translation>Range Start</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="275"/>
        <source>Fim Faixa</source>
        <translation>Range End</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="278"/>
        <source>Motivo Desclassificação</source>
        <translation>Disqualification Reason</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="283"/>
        <source>Texto Adicional Etiqueta</source>
        <translation>Additional Label Text</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="333"/>
        <source>Destino Detalhe</source>
        <translation>Destination Detail</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="336"/>
        <source>Rastreabilidade Abate</source>
        <translation>Slaughter Traceability</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="337"/>
        <source>Rastreabilidade Desossa</source>
        <translation>Deboning Traceability</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="338"/>
        <source>Habilitações Permitidas</source>
        <translation>Permitted Origins</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="339"/>
        <source>Ponto de Controle 1</source>
        <translation>Control Point 1</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="340"/>
        <source>Países</source>
        <translation>Countries</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="341"/>
        <source>Contra Marca (Shipping Mark)</source>
        <translation>Counter Mark (Shipping Mark)</translation>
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
        <translation>Chile Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="344"/>
        <source>Siglas</source>
        <translation>Abbreviations</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_layout.cpp" line="345"/>
        <source>Etiqueta Auxiliar</source>
        <translation>Auxiliary Label</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="173"/>
        <source>Motivo desclassificação inválido ou não esta ativo no Sistema!</source>
        <translation>Disqualification reason is invalid or not active in the System!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="220"/>
        <source>Setor Responsável inválido ou não esta ativo no Sistema!</source>
        <translation>Responsible Sector is invalid or not active in the System!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="226"/>
        <source>Motivo Bloqueio inválido ou não esta ativo no Sistema!</source>
        <translation>Block Reason is invalid or not active in the System!</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="234"/>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>The Layout (%1) is inactive! Please check it! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_lookups.cpp" line="271"/>
        <source>Atenção! Hora Inválida. Por favor verifique.</source>
        <translation>Attention! Invalid Time. Please check.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="172"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="71"/>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="173"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="72"/>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="174"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="73"/>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="175"/>
        <source>Habilitação</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="175"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Permitir</source>
        <translation>Allow</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Exige</source>
        <translation>Requires</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_procedencias.cpp" line="176"/>
        <source>Classificações Permitidas</source>
        <translation>Permitted Classifications</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="44"/>
        <source>Atenção! É Necessário informar a Idade! </source>
        <translation>Attention! The Age must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="46"/>
        <source>Atenção! É Necessário informar a Classificação por Idade! </source>
        <translation>Attention! The Classification by Age must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="48"/>
        <source>Atenção! É Necessário informar o Sexo! </source>
        <translation>Attention! The Sex must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="52"/>
        <source>Atenção! É Necessário informar a Qualidade! </source>
        <translation>Attention! The Quality must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="54"/>
        <source>Atenção! É Necessário informar a Classificação por Qualidade! </source>
        <translation>Attention! The Classification by Quality must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="59"/>
        <source>Atenção! Peso Inicial não pode ser Maior que o Final! </source>
        <translation>Attention! The Initial Weight cannot be Greater than the Final! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="64"/>
        <source>Atenção! Peso inválido! </source>
        <translation>Attention! Invalid weight! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="61"/>
        <source>Atenção! É Necessário informar a Classificação do grupo Peso! </source>
        <translation>Attention! The Classification of the Weight group must be entered! </translation>
    </message>
    <message>
        <location filename="../src/destino_abate/chile_regras.cpp" line="64"/>
        <source>Atenção! Para que seja possível a classificação por faixa de peso, é necessário que o local de Impressão da Etiqueta da Rastreabilidade seja na Pesagem do Abate. Verifique nos Parâmetros de  Originação - Abate - Rastreabilidade - Ponto Controle - Classificação Final</source>
        <translation>Attention! For the classification by weight range to be possible, the Traceability Label must be printed at the Slaughter Weighing. Check in the Parameters of  Origination - Slaughter - Traceability - Control Point - Final Classification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_paises.cpp" line="117"/>
        <source>O país de código %1 não está mais no cadastro de países.</source>
        <translation>The country with code %1 is no longer in the country register.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="36"/>
        <source>A identificação da sigla pode ter no máximo %1 caracteres.</source>
        <translation>The abbreviation identification can have at most %1 characters.</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Descrição Sigla</source>
        <translation>Abbreviation Description</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="66"/>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="74"/>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_siglas.cpp" line="74"/>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Change History</translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateDetalheLog</name>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="39"/>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="76"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="74"/>
        <source>Log de Alteração das Siglas do Ponto de Controle 1</source>
        <translation>Control Point 1 Abbreviation Change Log</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="75"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="82"/>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="85"/>
        <source>Data Alteração</source>
        <translation>Change Date</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="86"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="87"/>
        <source>Valores</source>
        <translation>Values</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/tf_destino_abate_detalhe_log.cpp" line="120"/>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
</context>
<context>
    <name>TF_DestinoAbateHistorico</name>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Change History</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Campo:</source>
        <translation>&amp;Field:</translation>
    </message>
    <message>
        <source>&amp;Período</source>
        <translation>P&amp;eriod</translation>
    </message>
    <message>
        <source>D&amp;e:</source>
        <translation>Fro&amp;m:</translation>
    </message>
    <message>
        <source>A&amp;té:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Período: data inicial</source>
        <translation>Period: start date</translation>
    </message>
    <message>
        <source>Período: data final</source>
        <translation>Period: end date</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(All)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Previous Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>Campo: %1</source>
        <translation>Field: %1</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Period: %1 to %2</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>País</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Destino / Procedência</source>
        <translation>Destination / Origin</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="117"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="118"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="119"/>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_erro.cpp" line="120"/>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="109"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="110"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="111"/>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="112"/>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="113"/>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_pesquisa_global5_report.cpp" line="203"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the situations, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>kalvo::db::DatabaseMessages</name>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>versão de registro, chaves únicas e chaves estrangeiras com exclusão em cascata no cadastro de destinos e procedências</source>
        <translation>record versions, unique keys and foreign keys with cascading deletion in the registry of destinations and origins</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>relatório de inconsistências contábeis próprio de cada sessão</source>
        <translation>each session&apos;s own accounting inconsistency report</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>histórico das alterações do cadastro</source>
        <translation>history of the registry&apos;s changes</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>registros de alteração escritos só pelo banco de dados, com data e hora absolutas, e permissões mínimas do papel do sistema no servidor</source>
        <translation>change logs written by the database alone, with absolute dates and times, and least rights for the system&apos;s role on the server</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>O banco de dados em %1 é da versão %2 e será atualizado para a versão %3, numa única transação (tudo ou nada; se algo falhar, fica como está):</source>
        <translation>The database in %1 is at version %2 and will be upgraded to version %3, in a single transaction (all or nothing; if anything fails, it stays as it is):</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>versão %1: %2</source>
        <translation>version %1: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>sem o destino ou a procedência, que já tinha sido excluído</source>
        <translation>without the destination or origin, which had already been deleted</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>repetida(s) (ficou a de menor %1)</source>
        <translation>repeated (the one with the lowest %1 was kept)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>kalvo_pec.%1: %2 linha(s) guardada(s) em %3 em vez de recusadas pelas novas chaves: %4</source>
        <translation>kalvo_pec.%1: %2 row(s) kept in %3 instead of being refused by the new keys: %4</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível criar o banco de dados em &quot;%1&quot;: %2</source>
        <translation>Could not create the database in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível abrir o banco de dados em &quot;%1&quot;: %2</source>
        <translation>Could not open the database in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 não pertence a um banco de dados deste sistema</source>
        <translation>the file %1 does not belong to a database of this system</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 foi criado por uma versão mais nova do sistema (versão %2, esperada %3)</source>
        <translation>the file %1 was created by a newer version of the system (version %2, expected %3)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 é de uma versão antiga do banco de dados (versão %2, esperada %3)</source>
        <translation>the file %1 is from an old version of the database (version %2, expected %3)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a atualização deixaria a tabela %1.%2 com uma referência a um registro que não existe</source>
        <translation>the upgrade would leave the table %1.%2 with a reference to a record that does not exist</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Banco de dados atualizado para a versão %1.</source>
        <translation>Database upgraded to version %1.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o driver QSQLITE não forneceu a conexão nativa</source>
        <translation>the QSQLITE driver did not provide the native connection</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>não foi possível usar o diário de transações (journal) no esquema %1</source>
        <translation>the transaction journal could not be used in the schema %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>outro programa está criando o banco de dados nesta pasta; tente novamente em instantes</source>
        <translation>another program is creating the database in this folder; try again in a moment</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o script %1 não foi encontrado nos recursos da biblioteca</source>
        <translation>the script %1 was not found in the library&apos;s resources</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>já existe uma conexão com o nome &quot;%1&quot;</source>
        <translation>a connection named &quot;%1&quot; already exists</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não existe</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o caminho existe, mas não é uma pasta</source>
        <translation>the path exists but is not a folder</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não pode ser lida (verifique as permissões)</source>
        <translation>the folder cannot be read (check the permissions)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta está vazia</source>
        <translation>the folder is empty</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não está vazia e não contém um banco de dados (falta o arquivo %1)</source>
        <translation>the folder is not empty and does not hold a database (the file %1 is missing)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>falta o arquivo %1 do banco de dados</source>
        <translation>the database file %1 is missing</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>o arquivo %1 não pode ser lido</source>
        <translation>the file %1 cannot be read</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>a pasta não pôde ser criada</source>
        <translation>the folder could not be created</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>os arquivos do banco de dados são de versões diferentes (%1); restaure a pasta inteira de uma mesma cópia de segurança</source>
        <translation>the database files are of different versions (%1); restore the whole folder from one backup</translation>
    </message>
    <message>
        <location filename="../src/platform/db/embedded_database.cpp"/>
        <source>Não foi possível abrir o banco de dados: a pasta do banco de dados não foi informada.</source>
        <translation>Could not open the database: the database folder was not given.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível criar o banco de dados no servidor (%1): %2</source>
        <translation>Could not create the database on the server (%1): %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível atualizar o banco de dados no servidor (%1): %2</source>
        <translation>Could not upgrade the database on the server (%1): %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível consultar o servidor: %1</source>
        <translation>Could not query the server: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível criar o banco de dados no servidor (papel): %1</source>
        <translation>Could not create the database on the server (role): %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível atualizar o banco de dados no servidor: %1</source>
        <translation>Could not upgrade the database on the server: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível confirmar a atualização: %1</source>
        <translation>Could not commit the upgrade: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>A senha do papel KALVO_USER não pode ser vazia</source>
        <translation>The password of the KALVO_USER role cannot be empty</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível confirmar a criação: %1</source>
        <translation>Could not commit the creation: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>A conexão %1 já existe</source>
        <translation>The connection %1 already exists</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O driver QPSQL do PostgreSQL não está instalado (pacote libqt6sql6-psql)</source>
        <translation>PostgreSQL&apos;s QPSQL driver is not installed (package libqt6sql6-psql)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível conectar ao servidor PostgreSQL: %1</source>
        <translation>Could not connect to the PostgreSQL server: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>Não foi possível iniciar a transação: %1</source>
        <translation>Could not start the transaction: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados do servidor é de uma versão mais nova do sistema (versão %1, esperada %2): use a versão do programa que o atualizou.</source>
        <translation>The server&apos;s database is from a newer version of the system (version %1, expected %2): use the version of the program that upgraded it.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O papel kalvo_user não existe no servidor. O administrador deve criá-lo (CREATE ROLE kalvo_user NOLOGIN) e torná-lo papel dos usuários do sistema (GRANT kalvo_user TO &lt;usuário&gt;).</source>
        <translation>The role kalvo_user does not exist on the server. The administrator must create it (CREATE ROLE kalvo_user NOLOGIN) and grant it to the system&apos;s users (GRANT kalvo_user TO &lt;user&gt;).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados do servidor não contém as tabelas do sistema (esquema kalvo_pec)</source>
        <translation>The server&apos;s database does not hold the system&apos;s tables (schema kalvo_pec)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/postgres_database.cpp"/>
        <source>O banco de dados %1 do servidor não contém as tabelas do sistema e não está vazio (guarda objetos de outra aplicação): as tabelas do sistema só são criadas nele quando isso é pedido expressamente.</source>
        <translation>The server&apos;s database %1 does not hold the system&apos;s tables and is not empty (it keeps another application&apos;s objects): the system&apos;s tables are created in it only when that is asked for explicitly.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>a versão %1 do banco de dados é antiga demais para ser atualizada (a mais antiga que este programa atualiza é a %2)</source>
        <translation>version %1 of the database is too old to be upgraded (the oldest this program upgrades is %2)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/schema_upgrade.cpp"/>
        <source>este programa não sabe atualizar o banco de dados para a versão %1</source>
        <translation>this program does not know how to upgrade the database to version %1</translation>
    </message>
    <message>
        <location filename="../src/platform/db/conninfo.cpp"/>
        <source>A cadeia de conexão do PostgreSQL não é válida (use &quot;host=... dbname=... user=...&quot; ou &quot;postgresql://usuário@servidor:porta/banco&quot;)</source>
        <translation>The PostgreSQL connection string is not valid (use &quot;host=... dbname=... user=...&quot; or &quot;postgresql://user@server:port/database&quot;)</translation>
    </message>
    <message>
        <location filename="../src/platform/db/conninfo.cpp"/>
        <source>(cadeia de conexão inválida)</source>
        <translation>(invalid connection string)</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/grid_localizer.cpp"/>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>Could not read the translation file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="62"/>
        <source>Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma habilitação. Abra o registro novamente para ver o que está gravado.</source>
        <translation>This origin is already permitted for the destination: another workstation saved the same pair. Open the record again to see what is stored.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="66"/>
        <source>Esta sigla de ponto de controle já existe para a procedência.</source>
        <translation>This control-point abbreviation already exists for the origin.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="68"/>
        <source>Este país já está vinculado ao destino.</source>
        <translation>This country is already linked to the destination.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp" line="72"/>
        <source>O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação de trabalho, ou ainda não foi salvo).</source>
        <translation>The destination or origin this record refers to is not stored (another workstation deleted it, or it has not been saved yet).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O banco de dados está em uso por outro usuário ou processo. Aguarde alguns instantes e tente novamente.</source>
        <translation>The database is in use by another user or process. Wait a moment and try again.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Atenção! Já possui uma Procedencia ativa com a mesma classificação.</source>
        <translation>Attention! There is already an active origin with the same classification.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com os mesmos valores (índice %1).</source>
        <translation>Duplicate record: a record with the same values already exists (index %1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com o mesmo valor no campo %1 da tabela %2.</source>
        <translation>Duplicate record: a record with the same value in the field %1 of the table %2 already exists.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com a mesma combinação de valores nos campos %1 da tabela %2.</source>
        <translation>Duplicate record: a record with the same combination of values in the fields %1 of the table %2 already exists.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com %1 = %2 (restrição %3).</source>
        <translation>Duplicate record: a record with %1 = %2 already exists (constraint %3).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Registro duplicado: já existe um registro com os mesmos valores (restrição %1).</source>
        <translation>Duplicate record: a record with the same values already exists (constraint %1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 da tabela %2 é de preenchimento obrigatório.</source>
        <translation>The field %1 of the table %2 is required.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 é de preenchimento obrigatório.</source>
        <translation>The field %1 is required.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não permitida: o registro da tabela %1 está sendo usado na tabela %2 (restrição %3).</source>
        <translation>Operation not allowed: the record of the table %1 is in use in the table %2 (constraint %3).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não permitida: um valor informado na tabela %1 não existe no cadastro relacionado (restrição %2).</source>
        <translation>Operation not allowed: a value given in the table %1 does not exist in the related register (constraint %2).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Valor não permitido: a regra de validação %1 não foi atendida.</source>
        <translation>Value not allowed: the validation rule %1 was not met.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Valor não permitido na tabela %1: a regra de validação %2 não foi atendida.</source>
        <translation>Value not allowed in the table %1: the validation rule %2 was not met.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A sequência %1 não existe no banco de dados.</source>
        <translation>The sequence %1 does not exist in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 não existe na tabela %2.</source>
        <translation>The field %1 does not exist in the table %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A tabela %1 não existe no banco de dados.</source>
        <translation>The table %1 does not exist in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O campo %1 não existe.</source>
        <translation>The field %1 does not exist.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A função %1 não existe no banco de dados.</source>
        <translation>The function %1 does not exist in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A operação entrou em conflito com a de outro usuário e foi cancelada. Tente novamente.</source>
        <translation>The operation conflicted with another user's and was cancelled. Try again.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O banco de dados está disponível somente para leitura: a alteração não pode ser gravada.</source>
        <translation>The database is available for reading only: the change cannot be saved.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não há espaço suficiente em disco para gravar no banco de dados.</source>
        <translation>There is not enough disk space to write to the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O arquivo informado não é um banco de dados válido.</source>
        <translation>The file given is not a valid database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O arquivo do banco de dados está danificado.</source>
        <translation>The database file is damaged.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível abrir o arquivo do banco de dados.</source>
        <translation>The database file could not be opened.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de leitura ou gravação em disco no banco de dados.</source>
        <translation>Disk read or write error in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Memória insuficiente para concluir a operação no banco de dados.</source>
        <translation>Not enough memory to finish the operation in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de sintaxe no comando SQL, próximo de &quot;%1&quot;.</source>
        <translation>Syntax error in the SQL command, near &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Erro de sintaxe: o comando SQL está incompleto.</source>
        <translation>Syntax error: the SQL command is incomplete.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Tipo de dado incompatível com o campo.</source>
        <translation>Data type incompatible with the field.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O valor &quot;%1&quot; não é válido para o tipo %2.</source>
        <translation>The value &quot;%1&quot; is not valid for the type %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O valor informado é maior do que o tamanho permitido para o campo (%1).</source>
        <translation>The value given is longer than the field allows (%1).</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Divisão por zero.</source>
        <translation>Division by zero.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Permissão negada para acessar %1.</source>
        <translation>Permission denied to access %1.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Operação não autorizada no banco de dados.</source>
        <translation>Operation not authorised in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A operação no banco de dados foi interrompida.</source>
        <translation>The operation in the database was interrupted.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A conexão com o servidor de banco de dados foi perdida ou não pôde ser estabelecida.</source>
        <translation>The connection to the database server was lost or could not be made.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Já existe uma transação em andamento.</source>
        <translation>A transaction is already in progress.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não há transação em andamento.</source>
        <translation>There is no transaction in progress.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>A transação foi cancelada por um erro anterior; desfaça-a e tente novamente.</source>
        <translation>The transaction was cancelled by an earlier error; roll it back and try again.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O número de parâmetros não confere com o comando SQL.</source>
        <translation>The number of parameters does not match the SQL command.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>O driver do banco de dados não está disponível.</source>
        <translation>The database driver is not available.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível iniciar a transação no banco de dados.</source>
        <translation>The transaction could not be started in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível confirmar a transação no banco de dados.</source>
        <translation>The transaction could not be committed in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível desfazer a transação no banco de dados.</source>
        <translation>The transaction could not be rolled back in the database.</translation>
    </message>
    <message>
        <location filename="../src/platform/db/message_translation.cpp"/>
        <source>Não foi possível executar o comando no banco de dados.</source>
        <translation>The command could not be run in the database.</translation>
    </message>
</context>
<context>
    <name>kalvo::destino_abate::DestinoAbateLogReport</name>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="31"/>
        <source>Data Alteração</source>
        <translation>Change Date</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="32"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="33"/>
        <source>Valores</source>
        <translation>Values</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="34"/>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="105"/>
        <source>Log de Alteração das Siglas do Ponto de Controle 1</source>
        <translation>Control Point 1 Abbreviation Change Log</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="107"/>
        <source>Procedência:</source>
        <translation>Origin:</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="110"/>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../src/destino_abate/destino_abate_log_report.cpp" line="111"/>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>kalvo::destino_abate::DestinoAbateHistoricoReport</name>
    <message>
        <source>Histórico de Alterações</source>
        <translation>Change History</translation>
    </message>
    <message>
        <source>Destino/Procedência:</source>
        <translation>Destination/Origin:</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Previous Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::LookupDialog</name>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="190"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="191"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="192"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="193"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="199"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="204"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="194"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="195"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="196"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="197"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="198"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="199"/>
        <location filename="../src/framework/lookup_dialog.cpp" line="201"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="202"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="203"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/lookup_dialog.cpp" line="204"/>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::ReportBanner</name>
    <message>
        <location filename="../src/framework/report_banner.cpp" line="9"/>
        <source>Kalvo — Destinos de Abate</source>
        <translation>Kalvo — Slaughter Destinations</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_DetailGrid5</name>
    <message>
        <source>Outra estação de trabalho alterou ou excluiu este registro depois que ele foi aberto, e nada foi gravado.

Deseja recarregar o registro como está gravado agora? O que foi digitado nesta tela será descartado.</source>
        <translation>Another workstation changed or deleted this record after it was opened, and nothing was saved.

Do you want to reload the record as it is stored now? What was typed in this window will be discarded.</translation>
    </message>
    <message>
        <source>Outra estação de trabalho alterou ou excluiu este registro depois que ele foi lido, e nada foi excluído. Consulte o registro novamente antes de excluí-lo.</source>
        <translation>Another workstation changed or deleted this record after it was read, and nothing was deleted. Look at the record again before deleting it.</translation>
    </message>
    <message>
        <source>Este registro foi excluído por outra estação de trabalho depois que a lista foi lida.</source>
        <translation>This record was deleted by another workstation after the list was read.</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="117"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="123"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="118"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="125"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="119"/>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="127"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="120"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="121"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="122"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="124"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="126"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="128"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="210"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_detail_grid5.cpp" line="377"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="118"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="118"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="119"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="119"/>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="120"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="120"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="121"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="121"/>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="122"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="122"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="123"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="123"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="124"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="124"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the verification report</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="125"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="125"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_entry_grid5.cpp" line="275"/>
        <source>Listagem </source>
        <translation>Report </translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="126"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="127"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="128"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="129"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="130"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="131"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="132"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="133"/>
        <source>Inserir registro</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="134"/>
        <source>Excluir registro</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="235"/>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="235"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_filtro_global2.cpp" line="245"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Global_Form5</name>
    <message>
        <location filename="../src/framework/tf_global_form5.cpp" line="13"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Preview</name>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="280"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="281"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="282"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="283"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="284"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="285"/>
        <source>Salvar PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="103"/>
        <location filename="../src/framework/tf_preview.cpp" line="286"/>
        <source>Salvar o relatório em PDF</source>
        <translation>Save the report as PDF</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="106"/>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="287"/>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="288"/>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="289"/>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="290"/>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="291"/>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="292"/>
        <source>Última página</source>
        <translation>Last page</translation>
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
        <translation>Page Width</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="79"/>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="80"/>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="304"/>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="305"/>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_preview.cpp" line="307"/>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Relatorio_Default5</name>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="41"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="49"/>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="59"/>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_relatorio_default5.cpp" line="65"/>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>kalvo::framework::TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/tf_single_form5.cpp" line="44"/>
        <location filename="../src/framework/tf_single_form5.cpp" line="46"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/tf_single_form5.cpp" line="45"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>kalvo::relatorios::InconsistenciaReport</name>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="32"/>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="48"/>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="51"/>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="53"/>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="64"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="65"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="66"/>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="67"/>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="68"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="69"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="111"/>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../src/relatorios/inconsistencia_report.cpp" line="114"/>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="107"/>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="45"/>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="108"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="45"/>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="109"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="117"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="118"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="119"/>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="120"/>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="121"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../src/relatorios/tf_processar_contabilizacao_inconsistencia.cpp" line="122"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>kalvo::report::PageViewer</name>
    <message>
        <location filename="../src/platform/report/page_viewer.cpp" line="74"/>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location filename="../src/platform/report/page_viewer.cpp" line="74"/>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::AccessibleNames</name>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="16"/>
        <source>F3 abre a pesquisa</source>
        <translation>F3 opens the lookup</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="17"/>
        <source>Pesquisar %1</source>
        <translation>Look up %1</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/accessible_names.cpp" line="18"/>
        <source>Lista: %1</source>
        <translation>List: %1</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::DatasetModel</name>
    <message>
        <location filename="../src/platform/ui/dataset_model.cpp" line="215"/>
        <source>Selecionado</source>
        <translation>Selected</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::DBMaskEdit</name>
    <message>
        <location filename="../src/platform/ui/db_mask_edit.cpp" line="76"/>
        <source>Valor de entrada inválido: &quot;%1&quot;. Tecle Esc para desfazer a alteração.</source>
        <translation>Invalid input value: &quot;%1&quot;. Press Esc to undo the change.</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::TypedNumber</name>
    <message>
        <location filename="../src/platform/ui/typed_number.cpp" line="135"/>
        <source>&quot;%1&quot; não é um número válido. Digite-o no formato %2.</source>
        <translation>&quot;%1&quot; is not a valid number. Type it in the format %2.</translation>
    </message>
</context>
<context>
    <name>kalvo::data::Field</name>
    <message>
        <location filename="../src/platform/data/field.cpp" line="24"/>
        <source>O campo %1 não pode receber &quot;%2&quot;: não é um número.</source>
        <translation>The field %1 cannot take &quot;%2&quot;: it is not a number.</translation>
    </message>
    <message>
        <location filename="../src/platform/data/field.cpp" line="52"/>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid numeric value</translation>
    </message>
    <message>
        <location filename="../src/platform/data/field.cpp" line="61"/>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::MessageService</name>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="25"/>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="27"/>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="29"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="31"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="34"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="36"/>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmation ::.</translation>
    </message>
    <message>
        <location filename="../src/platform/ui/message_service.cpp" line="56"/>
        <location filename="../src/platform/ui/message_service.cpp" line="60"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Cancel</translation>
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
        <translation>Another workstation changed or deleted this record after it was read, and nothing was saved (%1).</translation>
    </message>
</context>
<context>
    <name>kalvo::plugin::LibraryApplication</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>kalvo::ui::GridExport</name>
    <message>
        <source>Exportar para CSV...</source>
        <translation>Export to CSV...</translation>
    </message>
    <message>
        <source>Exportar para Excel (XLSX)...</source>
        <translation>Export to Excel (XLSX)...</translation>
    </message>
    <message>
        <source>Exportar para CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Exportar para Excel (XLSX)</source>
        <translation>Export to Excel (XLSX)</translation>
    </message>
    <message>
        <source>Texto separado por vírgulas (*.csv)</source>
        <translation>Comma-separated values (*.csv)</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Lendo as linhas da grade...</source>
        <translation>Reading the rows of the grid...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Gravando o arquivo %1...</source>
        <translation>Writing the file %1...</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: a pasta não existe (ou foi removida durante a gravação).</source>
        <translation>The file &quot;%1&quot; could not be written: the folder does not exist (or was removed while writing).</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: não há permissão para gravar nessa pasta (ou ela é somente leitura).</source>
        <translation>The file &quot;%1&quot; could not be written: there is no permission to write in that folder (or it is read-only).</translation>
    </message>
    <message>
        <source>Planilha1</source>
        <translation>Sheet1</translation>
    </message>
    <message>
        <source>VERDADEIRO</source>
        <translation>TRUE</translation>
    </message>
    <message>
        <source>FALSO</source>
        <translation>FALSE</translation>
    </message>
    <message>
        <source>Não há espaço em disco para gravar o arquivo &quot;%1&quot;.</source>
        <translation>There is no disk space left to write the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: está aberto em outro programa ou não é um arquivo comum.</source>
        <translation>The file &quot;%1&quot; cannot be replaced: it is open in another program or is not an ordinary file.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>Nenhum arquivo foi gravado.</source>
        <translation>No file was written.</translation>
    </message>
</context>
</TS>
